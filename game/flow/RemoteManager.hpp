// RemoteManager.hpp -- the two tuning integers of the remote configuration, asked afresh on
// every call. Single instance: the first live one in a scene registers itself; a second one
// destroys its own object.
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class PublisherServices;

class RemoteManager : public engine::Component {
public:
    static constexpr const char* STACK_COUNT_FOR_MERGE = "stack_count_for_merge";
    static constexpr const char* REQUIREMENT_INCREASE_AMOUNT_PER_LOOP = "requirement_increase_amount_per_loop";
    static constexpr int kStackCountForMergeDefault = 5;
    static constexpr int kRequirementIncreaseAmountPerLoopDefault = 5;

    // The live remote manager, or a dead handle: a registered instance destroyed with its scene
    // counts as absent, so the next scene's manager takes over.
    static engine::Ref<RemoteManager> Instance;

    PublisherServices* publisherServices = nullptr;  // set by the scene

    void Awake() override;

    int GetStackCountForMergeRemote() const;
    int GetRequirementIncreaseAmountPerLoopRemote() const;

private:
    int Ask(const std::string& key, int defaultValue) const;
};

}  // namespace game
