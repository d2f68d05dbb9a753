// Sequence.cpp -- placing tweens, intervals and callbacks on a sequence's timeline.
#include "engine/tween/Sequence.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"

namespace engine {

// A default-constructed sequence has no manager, so the call adds nothing and still returns the
// same object, which keeps a chain valid. The 0.0f is only a filler: the position comes from the
// timeline's end.
Sequence& Sequence::Append(const TweenHandle& t) {
    if (_manager) _manager->Add(*this, t, TweenManager::Placement::Append, 0.0f);
    return *this;
}

// After Append(a) of 1 s and Join(b) of 2 s, both start at 0, and a following Append starts at 2,
// the latest end.
Sequence& Sequence::Join(const TweenHandle& t) {
    if (_manager) _manager->Add(*this, t, TweenManager::Placement::Join, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& t) {
    if (_manager) _manager->Add(*this, t, TweenManager::Placement::Insert, at);
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& t) {
    if (_manager) _manager->Add(*this, t, TweenManager::Placement::Prepend, 0.0f);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_manager) _manager->AddInterval(*this, seconds, false);
    return *this;
}

// The flag picks the front: with PrependInterval(2), an item at 0.5 moves to 2.5. SetDelay on a
// sequence ends in the same AddInterval call.
Sequence& Sequence::PrependInterval(float seconds) {
    if (_manager) _manager->AddInterval(*this, seconds, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    if (_manager) _manager->AddCallback(*this, std::move(f), TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    if (_manager) _manager->AddCallback(*this, std::move(f), TweenManager::Placement::Insert, at);
    return *this;
}

// Unlike Prepend, this leaves the times of the other items as they are.
Sequence& Sequence::PrependCallback(std::function<void()> f) {
    if (_manager) _manager->AddCallback(*this, std::move(f), TweenManager::Placement::Prepend, 0.0f);
    return *this;
}

}  // namespace engine
