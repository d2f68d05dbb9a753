// ObjectPoolingManager.cpp -- filling, growing, taking and returning.
#include "game/pooling/ObjectPoolingManager.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/flow/SingleInstance.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"

namespace game {

engine::Ref<ObjectPoolingManager> ObjectPoolingManager::Instance;

void ObjectPoolingManager::Awake() {
    // A duplicate still fills its pools before it goes, as the first one did.
    RegisterSingleInstance(Instance, *this);
    GenerateHat(hatPoolSize);
    GenerateHatGroups(hatGroupPoolSize);
}

void ObjectPoolingManager::GenerateHat(int count) {
    for (int i = 0; i < count; ++i) {
        SingleHat& hat = scene().Instantiate(hatPrefab, &transform());
        hat.gameObject().SetActive(false);
        _hatPoolList.push_back(&hat);
    }
}

void ObjectPoolingManager::GenerateHatGroups(int count) {
    // The threshold is read at the moment groups are made, so growth picks up a changed value.
    const int threshold = RemoteManager::Instance->GetStackCountForMergeRemote();
    for (int i = 0; i < count; ++i) {
        HatGroup& group = scene().Instantiate(hatGroupPrefab, &transform());
        group.gameObject().SetActive(false);
        group.InitHatGroup(threshold);
        _hatGroupPoolList.push_back(&group);
    }
}

SingleHat& ObjectPoolingManager::GetHat() {
    // An expansion size below 1 would leave the list empty: always grow by at least one.
    if (_hatPoolList.empty()) GenerateHat(std::max(1, hatPoolExpandSize));
    SingleHat* hat = _hatPoolList.front();
    hat->gameObject().SetActive(true);
    _hatPoolList.pop_front();
    return *hat;
}

HatGroup& ObjectPoolingManager::GetHatGroup() {
    if (_hatGroupPoolList.empty()) GenerateHatGroups(std::max(1, hatGroupPoolExpandSize));
    HatGroup* group = _hatGroupPoolList.front();
    _hatGroupPoolList.pop_front();
    return *group;
}

void ObjectPoolingManager::ReturnHat(SingleHat& hat) {
    assert(std::find(_hatPoolList.begin(), _hatPoolList.end(), &hat) == _hatPoolList.end() && "ReturnHat: hat returned twice");
    hat.transform().SetParent(&transform(), true);
    hat.gameObject().SetActive(false);
    _hatPoolList.push_back(&hat);
}

void ObjectPoolingManager::ReturnHatGroup(HatGroup& hatGroup) {
    assert(std::find(_hatGroupPoolList.begin(), _hatGroupPoolList.end(), &hatGroup) == _hatGroupPoolList.end() &&
           "ReturnHatGroup: group returned twice");
    hatGroup.transform().SetParent(&transform(), true);
    hatGroup.gameObject().SetActive(false);
    _hatGroupPoolList.push_back(&hatGroup);
}

}  // namespace game
