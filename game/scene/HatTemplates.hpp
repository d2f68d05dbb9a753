// HatTemplates.hpp -- the hat and hat group templates the pools clone, and the smoke puff of a
// merge.
#pragma once

#include "engine/core/Prefab.hpp"

namespace game {

class GameContent;
class HatGroup;
class SingleHat;

// A hat with one model per level, all hidden until SetHat picks one.
engine::Prefab<SingleHat> SingleHatTemplate();
// An empty stack: the group, its press area on the "Draggable" layer and its smoke effect.
engine::Prefab<HatGroup> HatGroupTemplate(GameContent& content);

}  // namespace game
