// HatRun.hpp -- the hats taken off a stack together (a top run): kept in place up to a length
// no merge or transfer reaches in play, so handing a run on does not allocate.
#pragma once

#include "engine/core/SmallVector.hpp"

namespace game {

class SingleHat;

using HatRun = engine::SmallVector<SingleHat*, 16>;

}  // namespace game
