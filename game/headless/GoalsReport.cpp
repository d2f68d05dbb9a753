// GoalsReport.cpp -- the goal bar's state for the headless report.
#include "game/goals/RequirementController.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/headless/HeadlessSession.hpp"

namespace game {

// Reads the live goal bar through RequirementController::Instance, not through the engine passed
// in. Without a bar the array is empty; otherwise it has one entry per slot, with hatCount written
// as "remaining".
nlohmann::ordered_json GoalsReport(const engine::Engine& /*engine*/) {
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    if (const RequirementController* bar = RequirementController::Instance.get())
        for (const SingleRequirementSlot* slot : bar->RequirementSlots())
            goals.push_back({{"hatLevel", slot->GetLevelRequirement().hatLevel}, {"remaining", slot->GetLevelRequirement().hatCount}});
    return goals;
}

}  // namespace game
