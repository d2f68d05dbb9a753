// Sequence.hpp -- a timeline of tweens, intervals and callbacks played as one tween.
//
// Placement: Append at the current end; Join at the start of the last tween or interval added
// (callbacks do not count); Insert at a time; Prepend and PrependInterval shift everything
// already in it; PrependCallback adds a callback at 0 and shifts nothing. The duration is the
// latest end. A tween in a sequence reads its start values when the playhead first reaches it;
// within one advance, tweens and callbacks play in the order of their start times.
// A callback at p fires when the playhead first gets to p in a loop (at 0: on the first advance).
// SetEase remaps the clock: the playhead is duration * ease(time / duration), and every tween in
// it applies its own ease on top. SetLoops(-1): at each wrap the tweens in it go back to the start
// values they recorded (latest first, so the earliest wins on a shared target) and the callbacks
// fire again; OnComplete never fires.
//
// Inner callbacks (callbacks placed on the timeline, and OnStart, OnUpdate and OnComplete of the
// tweens in it) run only as the sequence plays: Kill and Complete run only the sequence's own.
// A tween in it whose target is destroyed drops out; the sequence plays on. Items can only be
// added before the sequence starts playing and before it is itself placed in another sequence.
#pragma once

#include <functional>

#include "engine/tween/TweenHandle.hpp"

namespace engine {

class Sequence : public TweenSetters<Sequence> {
public:
    Sequence() = default;

    Sequence& Append(const TweenHandle& t);
    Sequence& Join(const TweenHandle& t);
    Sequence& Insert(float at, const TweenHandle& t);
    Sequence& Prepend(const TweenHandle& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);
    Sequence& PrependCallback(std::function<void()> f);

private:
    friend class TweenManager;
    using TweenSetters<Sequence>::TweenSetters;
};

}  // namespace engine
