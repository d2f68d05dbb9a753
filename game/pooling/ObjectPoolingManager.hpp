// ObjectPoolingManager.hpp -- the two pools of ready-made, deactivated hats and hat groups.
//
// Every hat and group in play comes from here and goes back here; nothing is made or destroyed
// during play except when a take finds a pool empty and it grows by a fixed step. Free lists
// are first in, first out, so the object idle longest is reused first.
#pragma once

#include <deque>

#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class PlaySnapshot;

class HatGroup;
class SingleHat;

class ObjectPoolingManager : public engine::Component {
public:
    // The look-ahead's snapshot copies this state verbatim and puts it back.
    friend class PlaySnapshot;

    static engine::Ref<ObjectPoolingManager> Instance;

    // Set in the scene.
    engine::Prefab<SingleHat> hatPrefab;
    int hatPoolSize = 50;
    int hatPoolExpandSize = 10;
    engine::Prefab<HatGroup> hatGroupPrefab;
    int hatGroupPoolSize = 25;
    int hatGroupPoolExpandSize = 5;

    void Awake() override;

    // An active hat, placed and levelled as it was last used.
    SingleHat& GetHat();
    void ReturnHat(SingleHat& hat);
    // A group, still inactive.
    HatGroup& GetHatGroup();
    void ReturnHatGroup(HatGroup& hatGroup);

    const std::deque<SingleHat*>& FreeHats() const { return _hatPoolList; }
    const std::deque<HatGroup*>& FreeHatGroups() const { return _hatGroupPoolList; }

private:
    void GenerateHat(int count);
    void GenerateHatGroups(int count);

    std::deque<SingleHat*> _hatPoolList;
    std::deque<HatGroup*> _hatGroupPoolList;
};

}  // namespace game
