// BoardFraming.cpp -- solving for the camera's distance and aim, and laying out the tray.
#include "game/presentation/BoardFraming.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

namespace {

// The same float to the bit (a zero's sign included), as a search's state must be to repeat.
bool Same(float a, float b) {
    std::uint32_t x = 0, y = 0;  // std::bit_cast is missing from the web toolchain's library
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

}  // namespace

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
    if (_framedScreen.x > 0.0f && size != _framedScreen && s.width > 0 && s.height > 0) Frame();
}

float BoardFraming::Scale() const {
    const engine::Screen& s = engine().screen;
    const engine::Vec2 reference = canvas ? canvas->referenceResolution : engine::Vec2(1080.0f, 1920.0f);
    return engine::Canvas::ExpandScaleFor({static_cast<float>(s.width), static_cast<float>(s.height)}, reference);
}

int BoardFraming::MergeThreshold() const {
    if (_threshold > 0) return _threshold;  // asked once per framing: the remote answer is a look-up
    const RemoteManager* remote = RemoteManager::Instance.get();
    return std::max(1, remote ? remote->GetStackCountForMergeRemote() : RemoteManager::kStackCountForMergeDefault);
}

engine::Rect BoardFraming::CaptionStrip() const {
    // Kept only while there is a caption to show: the tutorial is over on every later level.
    const float k = Scale();
    const float banner = bannerStrip ? bannerStrip->sizeDelta().y : 0.0f;
    const float width = static_cast<float>(engine().screen.width);
    return {0.0f, banner * k, width, caption.alive() ? (captionStripHeight + 2.0f * margin) * k : 0.0f};
}

engine::Rect BoardFraming::PlayArea() const {
    const float k = Scale();
    const engine::Rect strip = CaptionStrip();
    const float w = static_cast<float>(engine().screen.width), h = static_cast<float>(engine().screen.height);
    const float bottom = strip.y + strip.height + margin * k;  // the strip holds its own margins
    const float top = h - (goalBarBottom + margin) * k;
    return {margin * k, bottom, w - 2.0f * margin * k, std::max(0.0f, top - bottom)};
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
    // of uneven shape is centred by what the camera shows, not by its cells' spread.
    const engine::Vec3 forward = transform().forward();
    engine::Vec2 aim{_boardCentre.x, _boardCentre.z};
    for (int pass = 0; pass < 2; ++pass)
        for (int axis : {1, 0}) {
            float lo = aim[axis] - 40.0f, hi = aim[axis] + 40.0f;
            const float want = axis == 1 ? area.center().y : area.center().x;
            for (int i = 0; i < 32; ++i) {
                const float wasLo = lo, wasHi = hi;
                aim[axis] = 0.5f * (lo + hi);
                transform().SetPosition(engine::Vec3(aim.x, 0.0f, aim.y) - forward * distance);
                // Aiming along z moves the block's screen y, along x its screen x: only that one decides.
                if (ProjectedCentre(_boxes.block, axis) > want) lo = aim[axis];
                else hi = aim[axis];
                // Halved down to neighbouring floats: every later step would aim and decide
                // the same again.
                if (Same(lo, wasLo) && Same(hi, wasHi)) break;
            }
        }
}

bool BoardFraming::Fits(engine::Rect area) const {
    const engine::Rect block = Project(_boxes.block);
    const engine::Rect tiles = Project(_boxes.tiles);
    const float width = static_cast<float>(engine().screen.width);
    return block.height <= area.height && block.width <= area.width && tiles.width <= boardWidthFill * width;
}

void BoardFraming::Frame() {
    const GridController* board = scene().FindObjectOfType<GridController>();
    const engine::Screen& s = engine().screen;
    if (!board || board->AllGridsList().empty() || s.width <= 0 || s.height <= 0) return;
    _framedScreen = {static_cast<float>(s.width), static_cast<float>(s.height)};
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
    // The nearest distance at which the block fits: nearer shows everything larger.
    const engine::Rect area = PlayArea();
    float nearD = 2.0f, farD = 400.0f, aimed = 0.0f;
    for (int i = 0; i < 40; ++i) {
        const float wasNear = nearD, wasFar = farD;
        const float d = 0.5f * (nearD + farD);
        AimAt(d, area);
        aimed = d;
        if (Fits(area)) farD = d;
        else nearD = d;
        if (Same(nearD, wasNear) && Same(farD, wasFar)) break;  // as in AimAt
    }
    // Aiming depends on the distance alone: the camera may already stand where it would put it.
    if (!Same(aimed, farD)) AimAt(farD, area);
}

}  // namespace game
