// ChannelEvent.hpp -- one event of an event channel: an ordered list of owned callbacks.
//
// Subscribe appends; Unsubscribe removes the most recently added equal callback (same owner,
// same handler). Invoke holds on to the list it started with, so callbacks that subscribe or
// unsubscribe during a raise change only later raises: a change while a raise holds the list
// builds a new list and swaps it in, any other change edits the list in place. Channels outlive
// scenes, so a scene that unsubscribes on its way out leaves room for the next one's
// subscriptions, and a reload does not go to the heap for them. Member-function callbacks are
// called through their member pointer, with no std::function (and no heap block) of their own.
// A callback that throws ends the raise and the exception reaches the raiser.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/HandlerId.hpp"

namespace game {

template <class... Args>
class ChannelEvent {
public:
    using Handler = std::function<void(Args...)>;

    struct Callback {
        const void* owner;
        HandlerId id;
        void (*member)(const Callback&, Args...);  // set for member functions, which `id` holds
        Handler call;                               // otherwise

        void operator()(Args... args) const {
            if (member) {
                member(*this, args...);
            } else {
                call(args...);
            }
        }
    };

    // Member-function form: `event.Subscribe(this, &Listener::Channel_OnSomething)`.
    template <class Owner, class Base>
    void Subscribe(Owner* owner, void (Base::*handler)(Args...)) {
        static_assert(std::is_base_of_v<Base, Owner>, "ChannelEvent: handler is not a member of the owner");
        Add(Callback{owner, HandlerId::Of(handler), &CallMember<Owner, Base>, nullptr});
    }
    template <class Owner, class Base>
    void Unsubscribe(Owner* owner, void (Base::*handler)(Args...)) {
        Unsubscribe(owner, HandlerId::Of(handler));
    }

    // General form, for callables that are not member functions.
    void Subscribe(const void* owner, HandlerId id, Handler call) { Add(Callback{owner, id, nullptr, std::move(call)}); }
    void Unsubscribe(const void* owner, HandlerId id) {
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            const Callback& c = (*_list)[i];
            if (c.owner != owner || !(c.id == id)) continue;
            List& list = Editable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }

    // Calls every callback of the list as it stands now, in list order.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = _list;
        if (!list) return;
        for (const Callback& c : *list) c(args...);
    }

    std::size_t Count() const { return _list ? _list->size() : 0; }

private:
    using List = std::vector<Callback>;

    template <class Owner, class Base>
    static void CallMember(const Callback& c, Args... args) {
        // The owner was given as a mutable Owner*; it is kept untyped only to compare it.
        Owner* owner = static_cast<Owner*>(const_cast<void*>(c.owner));
        (owner->*c.id.template As<void (Base::*)(Args...)>())(args...);
    }

    void Add(Callback callback) { Editable().push_back(std::move(callback)); }

    // The list to change: this one when nothing else holds it, else a copy swapped in, so that
    // a raise under way keeps the list it began with.
    List& Editable() {
        if (!_list) {
            _list = std::make_shared<List>();
        } else if (_list.use_count() > 1) {
            _list = std::make_shared<List>(*_list);
        }
        return *_list;
    }

    // Not shared with other threads: the use count is exact.
    std::shared_ptr<List> _list;
};

}  // namespace game
