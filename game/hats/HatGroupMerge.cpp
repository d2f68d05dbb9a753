// HatGroupMerge.cpp -- a stack holding enough hats of its top level sends its top run off the
// board: into a goal that still asks for that level, or away in a puff of smoke.
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/HatAnimationsSo.hpp"
#include "game/data/HatEventSo.hpp"
#include "game/goals/RequirementController.hpp"
#include "game/goals/SingleRequirementSlot.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/pooling/ObjectPoolingManager.hpp"
#include "game/presentation/AudioManager.hpp"
#include "game/presentation/HapticManager.hpp"

namespace game {

using engine::Vec3;

namespace {
void PlayPopAndLightHaptic() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPopSound();
    PlayHaptic(engine::HapticPreset::LightImpact);
}

// The console line for a failure passing through a merge routine; the caller gets it again.
void ReportMergeFailure(engine::Log& log, const char* routine, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        log.Console(std::string("HatGroup: ") + routine + " failed: " + e.what());
    } catch (...) {
        log.Console(std::string("HatGroup: ") + routine + " failed");
    }
}
}  // namespace

bool HatGroup::CheckHatGroupForMerge() const { return GetHatCount(TopLevel()) >= _hatCountForMerge; }

engine::Task<bool> HatGroup::CheckForMerge() {
    if (!CheckHatGroupForMerge()) co_return false;
    RequirementController* goals = RequirementController::Instance.get();
    SingleRequirementSlot* slot = goals ? goals->CheckForRequirement(this) : nullptr;
    if (slot) {
        co_await MergeHatsWithTransferToReqSlot(slot);
    } else {
        co_await MergeHatsWithScale();
    }
    co_return true;
}

engine::Task<void> HatGroup::MergeHatsWithScale() {
    SingleGrid* cell = _currentGrid;
    SetLockStatus(true);
    cell->SetGridLock(true, false);
    std::exception_ptr failure;
    try {
        co_await MergeHatsWithScaleAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ReleaseMergeLocks(cell);
        std::rethrow_exception(failure);
    }
    if (CheckForDestroyHatGroup()) co_return;
    SetLockStatus(false);
    cell->SetGridLock(false, false);
    hatEventSo->InvokeOnHatGroupMerged(cell);
}

void HatGroup::ReleaseMergeLocks(SingleGrid* cell) {
    // A failed merge must not keep its cell out of play for the rest of the level.
    SetLockStatus(false);
    if (cell) cell->SetGridLock(false, false);
}

engine::Task<void> HatGroup::MergeHatsWithScaleAsync() {
    std::exception_ptr failure;
    try {
        co_await Delay(100);
        HatRun run;
        GetHatsFromLevel(TopLevel(), run);
        const engine::Sequence vanish = HatMergeSequence(run);
        co_await vanish;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ReportMergeFailure(engine().log, "MergeHatsWithScaleAsync", failure);
        std::rethrow_exception(failure);
    }
}

engine::Task<void> HatGroup::MergeHatsWithTransferToReqSlot(SingleRequirementSlot* singleRequirementSlot) {
    std::exception_ptr failure;
    SingleGrid* cell = _currentGrid;
    try {
        SetLockStatus(true);
        cell->SetGridLock(true, false);
        HatRun run;
        GetHatsFromLevel(TopLevel(), run);
        co_await singleRequirementSlot->TakeHatsForMergeAsync(run);
        if (!CheckForDestroyHatGroup()) {
            SetLockStatus(false);
            cell->SetGridLock(false, false);
            hatEventSo->InvokeOnHatGroupMerged(cell);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ReportMergeFailure(engine().log, "MergeHatsWithTransferToReqSlot", failure);
        ReleaseMergeLocks(cell);
        std::rethrow_exception(failure);
    }
}

engine::Sequence HatGroup::HatMergeSequence(const HatRun& hats) {
    engine::TweenManager& tweens = engine().tweens;
    engine::Sequence seq = tweens.CreateSequence();
    const int k = static_cast<int>(hats.size());
    const float d = hatAnimationsSo->hatMergeWithScaleDelayPerHat;
    for (int i = 0; i < k; ++i) {
        SingleHat* hat = hats[static_cast<std::size_t>(i)];
        const bool last = i == k - 1;
        // Every hat but the lowest of the run vanishes at once; that one shrinks under the smoke.
        engine::Tween shrink = tweens.Scale(hat->transform(), Vec3(0.0f), last ? hatAnimationsSo->hatMergeWithScaleDuration : 0.0f);
        shrink.SetEase(engine::Ease::Linear);
        if (last) {
            engine::ParticleSystem* smoke = smokeParticle;
            shrink.OnStart([smoke, hat] {
                if (smoke) {
                    // The puff outlives the stack: a group emptied by this merge goes back to the
                    // pool, inactive, before the smoke has cleared. Out in the scene it plays to
                    // its end, and the group is taken again without it.
                    smoke->transform().SetParent(nullptr, true);
                    smoke->transform().SetPosition(hat->transform().position() + Vec3(0.0f, 1.0f, 0.0f));
                    smoke->Play();
                }
                PlayPopAndLightHaptic();
            });
        } else {
            shrink.OnStart(&PlayPopAndLightHaptic);
        }
        seq.Insert(static_cast<float>(i + 1) * d, shrink);
    }
    // The group stays locked until the run has gone, so one run at a time is kept here.
    _vanishingHats = hats;
    seq.OnComplete([this] {
        for (SingleHat* hat : _vanishingHats) ObjectPoolingManager::Instance->ReturnHat(*hat);
        _vanishingHats.clear();
    });
    return seq;
}

}  // namespace game
