// IPlaceable.hpp -- a drop target for a dragged hat group. A dragged group calls, on every drag
// step, OnExitGrid/OnEnterGrid when the available cell below it changes, OnStayGrid while it
// stays, and OnPlace when released over it.
#pragma once

namespace game {

class HatGroup;

class IPlaceable {
public:
    virtual ~IPlaceable() = default;
    virtual void OnEnterGrid() = 0;
    virtual void OnExitGrid() = 0;
    virtual void OnStayGrid() = 0;
    virtual void OnPlace(HatGroup* hatGroup) = 0;
    virtual bool IsAvailable() const = 0;
};

}  // namespace game
