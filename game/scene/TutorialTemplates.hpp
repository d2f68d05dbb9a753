// TutorialTemplates.hpp -- the drag-and-drop tutorial overlay as a template: a screen-filling
// layer with the caption and the pointing hand, built in code as a prefab asset would hold it.
#pragma once

#include "engine/core/Prefab.hpp"

namespace game {

class DragDropTutorial;
class GameContent;

// Made under a canvas. The whole layer starts invisible and lets the pointer through.
engine::Prefab<DragDropTutorial> DragDropTutorialTemplate(GameContent& content);

}  // namespace game
