// BoardFraming.cpp -- solving for the camera's distance and aim, and laying out the tray.
#include "game/presentation/BoardFraming.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/presentation/BoxProjector.hpp"
#include "game/presentation/RisingRoot.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

void BoardFraming::AddBox(std::vector<UprightBox>& boxes, const engine::Vec3& centre, float halfX, float halfZ, float y0, float y1) {
    boxes.push_back({centre, halfX, halfZ, y0, y1});
}

engine::Rect BoardFraming::Project(const std::vector<UprightBox>& boxes) const {
    const auto* camera = GetComponent<engine::Camera>();
    return camera ? BoxProjector(*camera, engine().screen).Bounds(boxes) : engine::Rect{};
}

float BoardFraming::ProjectedCentre(const std::vector<UprightBox>& boxes, int axis) const {
    const auto* camera = GetComponent<engine::Camera>();
    return camera ? BoxProjector(*camera, engine().screen).Centre(boxes, axis) : engine::Rect{}.center()[axis];
}

BoardFraming::Boxes BoardFraming::FramedBoxes() const {
    Boxes boxes;
    const GridController* board = scene().FindObjectOfType<GridController>();
    if (!board) return boxes;
    const int hats = MergeThreshold();
    const float top = hatAnchorHeight + static_cast<float>(hats - 1) * hatOffsetY + tallestHat;
    const float shift = static_cast<float>(hats - 1) * hatOffsetZ;
    for (const SingleGrid* cell : board->AllGridsList()) {
        const engine::Vec3 p = cell->transform().position();
        AddBox(boxes.tiles, p, cellHalfWidth, cellHalfWidth, 0.0f, 0.2f);
        AddBox(boxes.block, p, cellHalfWidth, cellHalfWidth, 0.0f, 0.2f);
        AddBox(boxes.block, p + engine::Vec3(0.0f, 0.0f, shift), widestHatRadius, widestHatRadius, 0.0f, p.y + top);
    }
    // The tray's pads; the stacks on them rise into the gap in front of the board.
    if (tray)
        for (const SingleSlot* slot : tray->_slotList) AddBox(boxes.block, slot->transform().position(), padRadius, padRadius, -0.12f, 0.0f);
    return boxes;
}

void BoardFraming::Start() { levelEventSo->OnLevelGenerated.Subscribe(this, &BoardFraming::LevelEventSo_OnLevelGenerated); }

void BoardFraming::OnDestroy() {
    levelEventSo->OnLevelGenerated.Unsubscribe(this, &BoardFraming::LevelEventSo_OnLevelGenerated);
}

void BoardFraming::LevelEventSo_OnLevelGenerated(LevelDataSo* /*levelDataSo*/) { Frame(); }

void BoardFraming::Update() {
    const engine::Screen& s = engine().screen;
    const engine::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
    const bool changed = size != _framedScreen || s.safeInsets != _framedInsets;
    if (_framedScreen.x > 0.0f && changed && s.width > 0 && s.height > 0) Frame();
}

float BoardFraming::Scale() const {
    const engine::Screen& s = engine().screen;
    if (canvas) return canvas->ScaleOn(s);
    return engine::Canvas::ExpandScaleFor({static_cast<float>(s.width), static_cast<float>(s.height)}, {1080.0f, 1920.0f});
}

engine::Rect BoardFraming::HudArea() const {
    const engine::Screen& s = engine().screen;
    if (canvas) return canvas->AreaOn(s);
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

int BoardFraming::MergeThreshold() const {
    if (_threshold > 0) return _threshold;  // asked once per framing: the remote answer is a look-up
    const RemoteManager* remote = RemoteManager::Instance.get();
    return std::max(1, remote ? remote->GetStackCountForMergeRemote() : RemoteManager::kStackCountForMergeDefault);
}

engine::Rect BoardFraming::CaptionStrip() const {
    // Kept only while there is a caption to show: the tutorial is over on every later level.
    const float k = Scale();
    const engine::Rect hud = HudArea();
    const float banner = bannerStrip ? bannerStrip->sizeDelta().y : 0.0f;
    return {hud.x, hud.y + banner * k, hud.width, caption.alive() ? (captionStripHeight + 2.0f * margin) * k : 0.0f};
}

engine::Rect BoardFraming::PlayArea() const {
    const float k = Scale();
    const engine::Rect hud = HudArea();
    const engine::Rect strip = CaptionStrip();
    const float bottom = strip.y + strip.height + margin * k;  // the strip holds its own margins
    const float top = (hud.y + hud.height) - (goalBarBottom + margin) * k;
    return {hud.x + margin * k, bottom, hud.width - 2.0f * margin * k, std::max(0.0f, top - bottom)};
}

engine::Rect BoardFraming::BoardBounds() const { return Project(FramedBoxes().tiles); }

engine::Rect BoardFraming::BlockBounds() const { return Project(FramedBoxes().block); }

void BoardFraming::LayOutTray() {
    const GridController* board = scene().FindObjectOfType<GridController>();
    if (!tray || !board) return;
    float front = _boardCentre.z, left = _boardCentre.x, right = _boardCentre.x;
    for (const SingleGrid* cell : board->AllGridsList()) {
        const engine::Vec3 p = cell->transform().position();
        front = std::min(front, p.z);
        left = std::min(left, p.x - cellHalfWidth);
        right = std::max(right, p.x + cellHalfWidth);
    }
    // The tray's row is no wider than the board, so the board's width sets the picture's scale.
    const auto& slots = tray->_slotList;
    const float count = static_cast<float>(slots.size());
    const float spacing = count > 1 ? std::clamp((right - left - 2.0f * padRadius) / (count - 1.0f), traySpacingMin, traySpacingMax) : 0.0f;
    engine::Transform& row = tray->transform();
    row.SetPosition({_boardCentre.x, row.position().y, front - trayGap});
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::Transform& slot = slots[i]->transform();
        engine::Vec3 local = slot.localPosition();
        local.x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * spacing;
        slot.SetLocalPosition(local);
    }
}

void BoardFraming::PlaceCaption() {
    engine::RectTransform* rt = caption.get();
    if (!rt) return;
    // Under the tray, where neither a cell nor a dragged stack ever is.
    const float banner = bannerStrip ? bannerStrip->sizeDelta().y : 0.0f;
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({rt->sizeDelta().x, captionStripHeight});
    rt->SetAnchoredPosition({0.0f, banner + margin + captionStripHeight * 0.5f});
}

void BoardFraming::AimAt(float distance, engine::Rect area) {
    // Slides the camera's aim over the ground until the block sits in the middle of the area:
    // aiming further moves everything down the screen, aiming right moves it left. A board
    // of uneven shape is centred by what the camera shows, not by its cells' spread. Each
    // axis starts from where it was last aimed, a step the last slope says away.
    const engine::Vec3 forward = transform().forward();
    const auto place = [&] { transform().SetPosition(engine::Vec3(_aim.x, 0.0f, _aim.y) - forward * distance); };
    for (int pass = 0; pass < 2; ++pass)
        for (int axis : {1, 0}) {
            const float want = axis == 1 ? area.center().y : area.center().x;
            float lastX = NAN, lastF = NAN, prevX = NAN, prevF = NAN;  // the two latest samples
            // Aiming along z moves the block's screen y, along x its screen x: only that one decides.
            const auto offCentre = [&](float at) {
                _aim[axis] = at;
                place();
                prevX = lastX, prevF = lastF;
                lastX = at;
                lastF = want - ProjectedCentre(_boxes.block, axis);
                return lastF;
            };
            const float from = _aim[axis];
            const float f0 = offCentre(from);
            if (std::fabs(f0) <= kCentreTolerance) continue;
            const float slope = _aimSlope[axis];
            const float step = std::isfinite(slope) && slope > 0.0f ? -f0 / slope : (f0 < 0.0f ? 1.0f : -1.0f);
            RootSearch search;
            search.lo = from - 40.0f;
            search.hi = from + 40.0f;
            search.below = search.above = kCentreTolerance;
            search.width = 1e-5f;
            const float aimed = RisingRoot(offCentre, from, f0, from + step, search);
            const float newSlope = (lastF - prevF) / (lastX - prevX);
            if (std::isfinite(newSlope) && newSlope > 0.0f) _aimSlope[axis] = newSlope;
            if (!engine::SameBits(lastX, aimed)) {
                _aim[axis] = aimed;
                place();
            }
        }
}

float BoardFraming::Oversize(engine::Rect area) const {
    const engine::Rect block = Project(_boxes.block);
    const engine::Rect tiles = Project(_boxes.tiles);
    const float width = static_cast<float>(engine().screen.width);
    return std::max({block.height / area.height, block.width / area.width, tiles.width / (boardWidthFill * width)});
}

void BoardFraming::Frame() {
    const GridController* board = scene().FindObjectOfType<GridController>();
    const engine::Screen& s = engine().screen;
    if (!board || board->AllGridsList().empty() || s.width <= 0 || s.height <= 0) return;
    _framedScreen = {static_cast<float>(s.width), static_cast<float>(s.height)};
    _framedInsets = s.safeInsets;
    engine::Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const SingleGrid* cell : board->AllGridsList()) {
        const engine::Vec3 p = cell->transform().position();
        lo = glm::min(lo, engine::Vec2(p.x, p.z));
        hi = glm::max(hi, engine::Vec2(p.x, p.z));
    }
    _boardCentre = {0.5f * (lo.x + hi.x), 0.0f, 0.5f * (lo.y + hi.y)};
    _threshold = 0;
    _threshold = MergeThreshold();
    LayOutTray();
    PlaceCaption();
    // Only the camera moves from here on: the boxes stay where they are.
    _boxes = FramedBoxes();
    // The nearest distance at which the block fits: nearer shows everything larger. The
    // block's size on the screen goes nearly as one over the distance, so from one distance's
    // size the next guess is where that size would be the largest that fits.
    const engine::Rect area = PlayArea();
    _aim = {_boardCentre.x, _boardCentre.z};
    _aimSlope = engine::Vec2(NAN);
    float aimedAt = NAN;
    const auto slack = [&](float d) {
        AimAt(d, area);
        aimedAt = d;
        return 1.0f - Oversize(area);
    };
    constexpr float kFirstGuess = 20.0f;
    const float firstSlack = slack(kFirstGuess);
    RootSearch search;
    search.lo = 2.0f;
    search.hi = 400.0f;
    search.above = 1e-5f;  // fits, less than a hundred-thousandth short of filling the area
    search.width = 1e-4f;
    const float guess = kFirstGuess * (1.0f - firstSlack);
    const float distance = RisingRoot(slack, kFirstGuess, firstSlack, std::isfinite(guess) ? guess : search.hi, search);
    // The camera may already stand where the chosen distance puts it.
    if (!engine::SameBits(aimedAt, distance)) AimAt(distance, area);
}

}  // namespace game
