// RemoteManager.cpp -- registration and the tuning look-ups.
#include "game/flow/RemoteManager.hpp"

#include "engine/core/Scene.hpp"
#include "game/flow/SingleInstance.hpp"
#include "game/services/PublisherServices.hpp"

namespace game {

engine::Ref<RemoteManager> RemoteManager::Instance;

void RemoteManager::Awake() { RegisterSingleInstance(Instance, *this); }

// The keys are made into strings once: the threshold is asked for every frame.
int RemoteManager::GetStackCountForMergeRemote() const {
    static const std::string key = STACK_COUNT_FOR_MERGE;
    return Ask(key, kStackCountForMergeDefault);
}

int RemoteManager::GetRequirementIncreaseAmountPerLoopRemote() const {
    static const std::string key = REQUIREMENT_INCREASE_AMOUNT_PER_LOOP;
    return Ask(key, kRequirementIncreaseAmountPerLoopDefault);
}

int RemoteManager::Ask(const std::string& key, int defaultValue) const {
    return publisherServices ? publisherServices->GetRemoteInt(key, defaultValue) : defaultValue;
}

}  // namespace game
