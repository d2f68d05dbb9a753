// RemoteManager.cpp -- registration and the tuning look-ups.
#include "game/flow/RemoteManager.hpp"

#include "engine/core/Scene.hpp"
#include "game/flow/SingleInstance.hpp"
#include "game/services/PublisherServices.hpp"

namespace game {

engine::Ref<RemoteManager> RemoteManager::Instance;

void RemoteManager::Awake() { RegisterSingleInstance(Instance, *this); }

int RemoteManager::GetStackCountForMergeRemote() const { return Ask(STACK_COUNT_FOR_MERGE, kStackCountForMergeDefault); }

int RemoteManager::GetRequirementIncreaseAmountPerLoopRemote() const {
    return Ask(REQUIREMENT_INCREASE_AMOUNT_PER_LOOP, kRequirementIncreaseAmountPerLoopDefault);
}

int RemoteManager::Ask(const char* key, int defaultValue) const {
    return publisherServices ? publisherServices->GetRemoteInt(key, defaultValue) : defaultValue;
}

}  // namespace game
