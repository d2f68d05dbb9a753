// BoardFraming.cpp -- backing the camera away from a board that does not fit.
#include "game/presentation/BoardFraming.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/board/GridController.hpp"
#include "game/board/SingleGrid.hpp"
#include "game/data/LevelEventSo.hpp"

namespace game {

void BoardFraming::Start() { levelEventSo->OnLevelGenerated.Subscribe(this, &BoardFraming::LevelEventSo_OnLevelGenerated); }

void BoardFraming::OnDestroy() {
    levelEventSo->OnLevelGenerated.Unsubscribe(this, &BoardFraming::LevelEventSo_OnLevelGenerated);
}

bool BoardFraming::BoardFits() const {
    const auto* camera = GetComponent<engine::Camera>();
    const GridController* board = scene().FindObjectOfType<GridController>();
    if (!camera || !board) return true;
    const engine::Screen& screen = engine().screen;
    const engine::Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto inside = [&](const engine::Vec3& world, engine::Vec2 lo, engine::Vec2 hi) {
        const engine::Vec3 p = camera->WorldToScreenPoint(world);
        const engine::Vec2 f{p.x / size.x, p.y / size.y};
        return p.z > 0.0f && f.x >= lo.x && f.x <= hi.x && f.y >= lo.y && f.y <= hi.y;
    };
    for (const SingleGrid* cell : board->AllGridsList()) {
        const engine::Vec3 base = cell->transform().position();
        for (float dx : {-cellHalfWidth, cellHalfWidth})
            for (float dz : {-cellHalfWidth, cellHalfWidth})
                for (float dy : {0.0f, stackHeight})
                    if (!inside(base + engine::Vec3(dx, dy, dz), areaMin, areaMax)) return false;
    }
    if (tray)
        for (const engine::Transform* slot : tray->children())
            if (!inside(slot->position(), {areaMin.x, trayAreaMinY}, areaMax)) return false;
    return true;
}

void BoardFraming::KeepTrayInFront() {
    const GridController* board = scene().FindObjectOfType<GridController>();
    if (!tray || !board || board->AllGridsList().empty()) return;
    float front = board->AllGridsList().front()->transform().position().z;
    for (const SingleGrid* cell : board->AllGridsList()) front = std::min(front, cell->transform().position().z);
    engine::Vec3 p = tray->position();
    if (p.z > front - trayGap) {
        p.z = front - trayGap;
        tray->SetPosition(p);
    }
}

void BoardFraming::LevelEventSo_OnLevelGenerated(LevelDataSo* /*levelDataSo*/) {
    KeepTrayInFront();
    // Small steps back along the view axis keep the board centred where it was.
    constexpr float kStep = 0.25f;
    constexpr int kMaxSteps = 200;
    for (int i = 0; i < kMaxSteps && !BoardFits(); ++i)
        transform().SetPosition(transform().position() - transform().forward() * kStep);
}

}  // namespace game
