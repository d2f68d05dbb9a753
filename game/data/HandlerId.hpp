// HandlerId.hpp -- the "which handler" half of a callback's identity on an event channel.
//
// A callback is equal to another when owner and handler match. For member functions the
// handler is the member pointer itself: its type and its bytes, which are the same every time
// `&Class::Method` is written. Lambdas have no such identity, so they carry a tag chosen by the
// subscriber (usually the address of something it owns).
#pragma once

#include <array>
#include <cassert>
#include <cstring>
#include <typeindex>
#include <typeinfo>

namespace game {

class HandlerId {
public:
    template <class MemberPointer>
    static HandlerId Of(MemberPointer handler) {
        static_assert(sizeof(MemberPointer) <= kBytes, "HandlerId: member pointer larger than expected");
        HandlerId id(typeid(MemberPointer));
        std::memcpy(id._bytes.data(), &handler, sizeof(MemberPointer));
        return id;
    }
    // The member pointer back, for calling it; MemberPointer is the type it was made from.
    template <class MemberPointer>
    MemberPointer As() const {
        assert(_type == typeid(MemberPointer) && "HandlerId: made from another type of handler");
        MemberPointer handler;
        std::memcpy(&handler, _bytes.data(), sizeof(MemberPointer));
        return handler;
    }
    static HandlerId Tag(const void* tag) {
        HandlerId id(typeid(const void*));
        std::memcpy(id._bytes.data(), &tag, sizeof(tag));
        return id;
    }

    friend bool operator==(const HandlerId& a, const HandlerId& b) { return a._type == b._type && a._bytes == b._bytes; }

private:
    static constexpr std::size_t kBytes = 2 * sizeof(void*);
    explicit HandlerId(const std::type_info& type) : _type(type) {}

    std::type_index _type;
    std::array<unsigned char, kBytes> _bytes{};
};

}  // namespace game
