// HatGroupTransfer.cpp -- the pair rule between neighbouring stacks and the flight of a top run
// from one stack onto the other.
#include <exception>
#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "game/data/HatAnimationsSo.hpp"
#include "game/hats/HatGroup.hpp"
#include "game/hats/SingleHat.hpp"
#include "game/presentation/AudioManager.hpp"
#include "game/presentation/HapticManager.hpp"

namespace game {

using engine::Vec3;

namespace {
void PlayPop() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPopSound();
}
}  // namespace

// --- measures of a stack -------------------------------------------------------------------------

int HatGroup::TopLevel() const {
    if (_hatList.empty()) throw std::logic_error("HatGroup: an empty stack has no top level");
    return _hatList.back()->Level();
}

bool HatGroup::IsIncludeDifferentHat() const {
    const int bottom = _hatList.at(0)->Level();
    for (const SingleHat* hat : _hatList)
        if (hat->Level() != bottom) return true;
    return false;
}

int HatGroup::GetHatCount(int hatLevel) const {
    int count = 0;
    for (const SingleHat* hat : _hatList)
        if (hat->Level() == hatLevel) ++count;
    return count;
}

// --- the pair rule -------------------------------------------------------------------------------

HatGroupTransferResult HatGroup::CheckForTransfer(HatGroup* hatGroup) const {
    using R = HatGroupTransferResult;
    if (hatGroup->IsLocked()) return R::Negative;
    if (hatGroup->_hatList.empty() || _hatList.empty()) return R::Negative;
    const int level = TopLevel();
    if (hatGroup->TopLevel() != level) return R::Negative;

    const bool aMixed = IsIncludeDifferentHat();
    const bool bMixed = hatGroup->IsIncludeDifferentHat();
    const int countA = GetHatCount(level);
    const int countB = hatGroup->GetHatCount(level);
    if (!aMixed && bMixed) return R::Take;
    if (aMixed && !bMixed) return R::GiveForPurity;
    // Pure pairs gather on the taller stack; mixed pairs on the one holding more of the level.
    if (!aMixed) return countA > countB ? R::GiveForCount : R::Take;
    return countA < countB ? R::GiveForCount : R::Take;
}

// --- the transfer --------------------------------------------------------------------------------

engine::Task<void> HatGroup::TransferHatToOtherHatGroupAsync(HatGroup* gridPlacedHatGroup) {
    SetLockStatus(true);
    gridPlacedHatGroup->SetLockStatus(true);
    // A failure unlocks both groups before it passes on, so the board can go on without them.
    std::exception_ptr failure;
    try {
        HatRun taken;
        GetHatsFromLevel(TopLevel(), taken);
        const engine::Sequence flight = gridPlacedHatGroup->HatTransferSequence(taken);
        co_await flight;
        CheckForDestroyHatGroup();
    } catch (...) {
        failure = std::current_exception();
    }
    SetLockStatus(false);
    gridPlacedHatGroup->SetLockStatus(false);
    if (failure) std::rethrow_exception(failure);
}

float HatGroup::SpinForDraw(float r) { return r <= 5.0f ? 360.0f : -360.0f; }

engine::Sequence HatGroup::HatTransferSequence(const HatRun& hatsForTransfer) {
    engine::Sequence seq = engine().tweens.CreateSequence();
    const float spin = SpinForDraw(engine().random.Range(0.0f, 10.0f));
    const int n = static_cast<int>(_hatList.size());
    const int m = static_cast<int>(hatsForTransfer.size());
    // The whole run belongs to this stack before any hat moves.
    _hatList.insert(_hatList.end(), hatsForTransfer.begin(), hatsForTransfer.end());
    const float d = hatAnimationsSo->transferDelayPerHat;
    for (int j = m - 1; j >= 0; --j) {
        SingleHat* hat = hatsForTransfer[static_cast<std::size_t>(j)];
        const Vec3 target = SetParentHatAndGetPosition(hat, n + j, true);
        seq.Insert(static_cast<float>(j + 1) * d, SingleHatTransferTween(hat->transform(), Vec3(0.0f, 0.0f, spin), target));
    }
    return seq;
}

engine::Sequence HatGroup::SingleHatTransferTween(engine::Transform& hatTransform, Vec3 targetRotation, Vec3 targetPos) {
    engine::TweenManager& tweens = engine().tweens;
    const float duration = hatAnimationsSo->transferDurationPerHat;
    // Jump and spin run linearly inside; transferEase shapes the flight as a whole.
    engine::Sequence flight = tweens.CreateSequence();
    flight.Append(tweens.LocalJump(hatTransform, targetPos, hatAnimationsSo->hatTransferJumpForce, duration).SetEase(engine::Ease::Linear));
    flight.Join(tweens.LocalRotate(hatTransform, targetRotation, duration, engine::RotateMode::LocalAxisAdd).SetEase(engine::Ease::Linear));
    flight.SetEase(hatAnimationsSo->transferEase);
    flight.OnStart([] {
        PlayPop();
        PlayHaptic(engine::HapticPreset::SoftImpact);
    });
    engine::Transform* hat = &hatTransform;
    flight.OnComplete([&tweens, hat] { tweens.PunchScale(*hat, Vec3(0.15f), 0.1f, 10, 1.0f); });
    return flight;
}

}  // namespace game
