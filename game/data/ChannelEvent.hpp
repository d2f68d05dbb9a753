// ChannelEvent.hpp -- one event of an event channel: an ordered list of owned callbacks.
//
// Subscribe appends; Unsubscribe removes the most recently added equal callback (same owner,
// same handler). The list is never edited in place: each change builds a new list and swaps it
// in, and Invoke holds on to the list it started with, so callbacks that subscribe or
// unsubscribe during a raise change only later raises. A callback that throws ends the raise
// and the exception reaches the raiser.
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
        Handler call;
    };

    // Member-function form: `event.Subscribe(this, &Listener::Channel_OnSomething)`.
    template <class Owner, class Base>
    void Subscribe(Owner* owner, void (Base::*handler)(Args...)) {
        static_assert(std::is_base_of_v<Base, Owner>, "ChannelEvent: handler is not a member of the owner");
        Subscribe(owner, HandlerId::Of(handler), [owner, handler](Args... args) { (owner->*handler)(args...); });
    }
    template <class Owner, class Base>
    void Unsubscribe(Owner* owner, void (Base::*handler)(Args...)) {
        Unsubscribe(owner, HandlerId::Of(handler));
    }

    // General form, for callables that are not member functions.
    void Subscribe(const void* owner, HandlerId id, Handler call) {
        auto next = std::make_shared<List>(_list ? *_list : List{});
        next->push_back(Callback{owner, id, std::move(call)});
        _list = std::move(next);
    }
    void Unsubscribe(const void* owner, HandlerId id) {
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            const Callback& c = (*_list)[i];
            if (c.owner != owner || !(c.id == id)) continue;
            auto next = std::make_shared<List>(*_list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            _list = std::move(next);
            return;
        }
    }

    // Calls every callback of the list as it stands now, in list order.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = _list;
        if (!list) return;
        for (const Callback& c : *list) c.call(args...);
    }

    std::size_t Count() const { return _list ? _list->size() : 0; }

private:
    using List = std::vector<Callback>;
    std::shared_ptr<const List> _list;
};

}  // namespace game
