// BoardFraming.cpp -- solving for the camera's distance and aim, and laying out the tray.
#include "game/presentation/BoardFraming.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/flow/RemoteManager.hpp"
#include "game/tray/SingleSlot.hpp"
#include "game/tray/SlotController.hpp"

namespace game {

namespace {

// Screen bounds of projected points.
struct Bounds {
    engine::Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    void Add(const engine::Vec3& p) {
        lo = glm::min(lo, engine::Vec2(p));
        hi = glm::max(hi, engine::Vec2(p));
    }
    engine::Rect rect() const { return lo.x > hi.x ? engine::Rect{} : engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// The same float to the bit (a zero's sign included), as a search's state must be to repeat.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Camera::WorldToScreenPoint, step for step, with the camera's matrices worked out once for
// every point of a box list rather than once a point: the framing projects thousands of them.
class Projector {
public:
    Projector(const engine::Camera& camera, const engine::Screen& screen)
        : _view(camera.ViewMatrix()), _projection(camera.ProjectionMatrix()), _width(static_cast<float>(screen.width)),
          _height(static_cast<float>(screen.height)) {}
    engine::Vec3 operator()(const engine::Vec3& world) const {
        const engine::Vec4 view = Times(_view, engine::Vec4(world, 1.0f));
        const engine::Vec4 clip = Times(_projection, view);
        const float w = clip.w != 0.0f ? clip.w : 1e-6f;
        const float nx = clip.x / w, ny = clip.y / w;
        return {(nx * 0.5f + 0.5f) * _width, (ny * 0.5f + 0.5f) * _height, view.z};
    }

    // The eight corners of a box, in the order dx, then dz, then y, added to `b` where
    // operator() would place them, to the last bit, for a fraction of the work: the products
    // a corner shares with the other corners of its box are made once, and what the
    // perspective matrix's zeros and its one add nothing but a zero's sign is left out (a
    // zero's sign cannot move a point: its coordinate is then the screen's middle either way).
    // Only for a perspective matrix, a view matrix whose bottom row is (0, 0, 0, 1) and finite
    // boxes; SharesFast says whether the camera is one.
    void AddCorners(float cx, float cz, float halfX, float halfZ, float y0, float y1, Bounds& b) const {
        const float xs[2] = {cx + -halfX, cx + halfX}, zs[2] = {cz + -halfZ, cz + halfZ}, ys[2] = {y0, y1};
        float ax[3][2], by[3][2], cw[3][2];  // per view row: m[0]·x, m[1]·y, and m[2]·z + m[3]·1
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) {
                ax[i][k] = _view[0][i] * xs[k];
                by[i][k] = _view[1][i] * ys[k];
                cw[i][k] = _view[2][i] * zs[k] + _view[3][i];
            }
        for (int dx = 0; dx < 2; ++dx)
            for (int dz = 0; dz < 2; ++dz)
                for (int y = 0; y < 2; ++y) {
                    const float vx = (ax[0][dx] + by[0][y]) + cw[0][dz];
                    const float vy = (ax[1][dx] + by[1][y]) + cw[1][dz];
                    const float vz = (ax[2][dx] + by[2][y]) + cw[2][dz];
                    const float w = vz != 0.0f ? vz : 1e-6f;
                    const float nx = (_projection[0][0] * vx) / w, ny = (_projection[1][1] * vy) / w;
                    b.Add({(nx * 0.5f + 0.5f) * _width, (ny * 0.5f + 0.5f) * _height, 0.0f});
                }
    }
    bool SharesFast() const {
        const engine::Mat4& p = _projection;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                const bool kept = (col == row && col < 3) || (col == 3 && row == 2) || (col == 2 && row == 3);
                if (!kept && p[col][row] != 0.0f) return false;
            }
        return p[2][3] == 1.0f && _view[0][3] == 0.0f && _view[1][3] == 0.0f && _view[2][3] == 0.0f && _view[3][3] == 1.0f &&
               Finite(_view) && Finite(_projection);
    }

private:
    // glm's matrix times vector, in its order of operations (so the result is the same to the
    // last bit), written out so that it inlines.
    static engine::Vec4 Times(const engine::Mat4& m, const engine::Vec4& v) {
        engine::Vec4 r;
        for (int i = 0; i < 4; ++i) r[i] = (m[0][i] * v.x + m[1][i] * v.y) + (m[2][i] * v.z + m[3][i] * v.w);
        return r;
    }
    static bool Finite(const engine::Mat4& m) {
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                if (!std::isfinite(m[col][row])) return false;
        return true;
    }

    engine::Mat4 _view, _projection;
    float _width, _height;
};

}  // namespace

void BoardFraming::AddBox(std::vector<Box>& boxes, const engine::Vec3& centre, float halfX, float halfZ, float y0, float y1) {
    boxes.push_back({centre, halfX, halfZ, y0, y1});
}

engine::Rect BoardFraming::Project(const std::vector<Box>& boxes, bool finite) const {
    const auto* camera = GetComponent<engine::Camera>();
    Bounds b;
    if (!camera) return b.rect();
    const Projector project(*camera, engine().screen);
    if (finite && project.SharesFast()) {
        for (const Box& box : boxes) project.AddCorners(box.centre.x, box.centre.z, box.halfX, box.halfZ, box.y0, box.y1, b);
        return b.rect();
    }
    for (const Box& box : boxes)
        for (float dx : {-box.halfX, box.halfX})
            for (float dz : {-box.halfZ, box.halfZ})
                for (float y : {box.y0, box.y1}) b.Add(project({box.centre.x + dx, y, box.centre.z + dz}));
    return b.rect();
}

bool BoardFraming::Finite(const std::vector<Box>& boxes) {
    for (const Box& box : boxes)
        for (float v : {box.centre.x, box.centre.z, box.halfX, box.halfZ, box.y0, box.y1})
            if (!std::isfinite(v)) return false;
    return true;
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
    boxes.finite = Finite(boxes.tiles) && Finite(boxes.block);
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

engine::Rect BoardFraming::BoardBounds() const {
    const Boxes boxes = FramedBoxes();
    return Project(boxes.tiles, boxes.finite);
}

engine::Rect BoardFraming::BlockBounds() const {
    const Boxes boxes = FramedBoxes();
    return Project(boxes.block, boxes.finite);
}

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
                const engine::Vec2 centre = Project(_boxes.block, _boxes.finite).center();
                if ((axis == 1 ? centre.y : centre.x) > want) lo = aim[axis];
                else hi = aim[axis];
                // Halved down to neighbouring floats: every later step would aim and decide
                // the same again.
                if (Same(lo, wasLo) && Same(hi, wasHi)) break;
            }
        }
}

bool BoardFraming::Fits(engine::Rect area) const {
    const engine::Rect block = Project(_boxes.block, _boxes.finite);
    const engine::Rect tiles = Project(_boxes.tiles, _boxes.finite);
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
