// PlaySnapshot.hpp -- a still game, taken and put back in place: the look-ahead's way back to the
// position it tries its moves from.
//
// It holds what a move can change: every scene object's activity and placement; the stacks, the
// cells and their locks; the tray, its waiting groups and the pools; the goals; the random
// generator and the clock. Only a still game can be taken (no routine waiting, no tween
// playing, the level playing), because what is in flight cannot be copied; and it is put back
// only into a still game of the same scene. The rules themselves are never copied: a restored
// game plays on by its own code.
#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/data/LevelRequirement.hpp"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GridController;
class HatGroup;
class HatSprite2D;
class IPlaceable;
class ObjectPoolingManager;
class RequirementController;
class SingleGrid;
class SingleHat;
class SingleRequirementSlot;
class SingleSlot;
class SlotController;

class PlaySnapshot {
public:
    // Nothing when the game is not still or has no board, tray, pools and goals to take.
    static std::optional<PlaySnapshot> Take(engine::Engine& engine);
    // Puts the position back; false (and the game left as it is) when the game is not still or
    // an object of the position is gone.
    bool Restore(engine::Engine& engine) const;

private:
    struct Placement {
        engine::GameObject* object = nullptr;
        engine::Transform* parent = nullptr;
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vec3 scale{1.0f};
        bool active = false;
    };
    struct Group {
        HatGroup* group = nullptr;
        SingleSlot* slot = nullptr;
        SingleGrid* grid = nullptr;
        IPlaceable* placeable = nullptr;
        bool locked = false;
        int hatCountForMerge = 0;
        std::vector<SingleHat*> hats;
    };
    struct Cell {
        SingleGrid* cell = nullptr;
        HatGroup* group = nullptr;
        bool locked = false;
        bool transfering = false;
        int transferCount = 0;
    };
    struct Goal {
        SingleRequirementSlot* slot = nullptr;
        LevelRequirement requirement;
    };

    static bool Still(const engine::Engine& engine);

    engine::Time _time;
    engine::Random _random;
    std::vector<Placement> _objects;  // in the scene's order
    std::vector<std::pair<SingleHat*, int>> _hats;
    std::vector<Group> _groups;
    std::vector<Cell> _cells;
    std::vector<std::pair<SingleSlot*, HatGroup*>> _slots;

    GridController* _board = nullptr;
    std::vector<std::pair<const SingleGrid*, int>> _checksWithoutProgress;
    SlotController* _tray = nullptr;
    std::vector<HatGroup*> _waitingGroups;
    ObjectPoolingManager* _pools = nullptr;
    std::deque<SingleHat*> _freeHats;
    std::deque<HatGroup*> _freeGroups;
    RequirementController* _goals = nullptr;
    std::vector<Goal> _goalSlots;
    std::vector<SingleRequirementSlot*> _metGoals;
    std::vector<HatSprite2D*> _freeSprites;
};

}  // namespace game
