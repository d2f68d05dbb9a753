// TransitionData.hpp -- which way the next scene wipe goes. A process-wide flag: it outlives
// scene reloads, so the wipe that covers the old scene and the one that uncovers the new scene
// alternate even though each scene brings its own transition manager.
#pragma once

namespace game {

struct TransitionData {
    TransitionData() = delete;

    // True: the next wipe uncovers the screen; false: it covers it. Each wipe flips it first.
    static inline bool isTransitionIn = true;
};

}  // namespace game
