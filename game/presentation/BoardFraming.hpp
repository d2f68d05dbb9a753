// BoardFraming.hpp -- frames the level's board for the real screen: the camera looks down
// steeply and stands as near as lets the board's tiles fill most of a portrait screen's width,
// with every stack up to the merge threshold below the goal bar, and the tray's row just in
// front of the board, above a strip kept for the tutorial caption and the banner strip. Done
// when the level's board is built and again whenever the screen changes shape or safe area.
//
// The camera draws the whole screen, so the ground reaches under a notch and a home bar; the
// board and the tray are framed inside the HUD's safe area with the rest of what the finger
// plays on, since a drag that starts on a home bar is the phone's, not the game's.
//
// A steep look keeps a held stack close over the cell under the finger (it is drawn lifted, so
// a low camera would show it rows further back) and keeps a stack from hiding the cell behind.
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Rect.hpp"
#include "game/presentation/BoxProjector.hpp"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class LevelEventSo;
class SlotController;
struct LevelDataSo;

class BoardFraming : public engine::Component {
public:
    LevelEventSo* levelEventSo = nullptr;  // set in the scene
    // What the board keeps clear of, set in the scene. Lengths on the HUD are canvas units.
    const engine::Canvas* canvas = nullptr;             // the HUD canvas, whose units these are
    float goalBarBottom = 416.0f;                        // from the top edge: the goal cards' resting bottom
    const engine::RectTransform* bannerStrip = nullptr;  // along the bottom edge
    engine::Ref<engine::RectTransform> caption;          // the tutorial caption, when there is one
    float captionStripHeight = 140.0f;                   // the caption's strip, under the tray
    float margin = 20.0f;                                // between the strips and the board or tray
    SlotController* tray = nullptr;                      // the tray, whose row and slots are placed

    // The board's tiles take at most this share of the screen's width (portrait phones).
    float boardWidthFill = 0.88f;
    float cellHalfWidth = 0.7f;
    float hatOffsetY = 0.35f;         // stack spacing
    float hatOffsetZ = -0.083f;       // depth shift per hat on a cell
    float hatAnchorHeight = 1.48f;    // a cell's hat anchor above its base
    float tallestHat = 0.86f;         // of the hat models
    float widestHatRadius = 0.66f;
    float padRadius = 0.55f;          // a tray slot's pad
    float trayGap = 2.1f;             // world units from the nearest cells' centres to the tray's row
    float traySpacingMax = 1.9f;      // slot spacing: as wide as this, as narrow as the board asks
    float traySpacingMin = 1.45f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Frames the current board now (the level's board built, or the screen changed).
    void Frame();

    // Screen rectangles in pixels, origin bottom left. The band the board and tray share:
    // between the caption strip and the goal bar, and inside the side margins, all of them
    // within the HUD's area (the safe area on a phone with a notch or a home bar).
    engine::Rect PlayArea() const;
    // The board's tiles as the camera shows them.
    engine::Rect BoardBounds() const;
    // The tiles, every cell's stack up to the merge threshold, and the tray's pads.
    engine::Rect BlockBounds() const;
    // The caption strip's rectangle, above the banner strip; empty when there is no caption.
    engine::Rect CaptionStrip() const;

private:
    struct Boxes {
        std::vector<UprightBox> tiles;  // the board's tiles
        std::vector<UprightBox> block;  // the tiles, the stacks on them up to the merge threshold, the tray's pads
    };
    static void AddBox(std::vector<UprightBox>& boxes, const engine::Vec3& centre, float halfX, float halfZ, float y0, float y1);
    Boxes FramedBoxes() const;
    // The boxes' screen rectangle as the camera stands now, and its centre along x (0) or y (1).
    engine::Rect Project(const std::vector<UprightBox>& boxes) const;
    float ProjectedCentre(const std::vector<UprightBox>& boxes, int axis) const;

    void LevelEventSo_OnLevelGenerated(LevelDataSo* levelDataSo);
    void LayOutTray();
    void PlaceCaption();
    void AimAt(float distance, engine::Rect area);
    // How far the block and tiles overflow what they may take, as the camera stands now: the
    // largest of their size over the room for it, so 1 or less fits.
    float Oversize(engine::Rect area) const;
    float Scale() const;
    engine::Rect HudArea() const;  // the HUD canvas's part of the screen
    int MergeThreshold() const;

    engine::Vec2 _framedScreen{0.0f};
    engine::ScreenInsets _framedInsets;
    Boxes _boxes;  // of the frame being solved
    // The search's state while a frame is solved: the aim on the ground (x, z) each axis last
    // settled on, and how fast the block's screen centre moved with it there.
    engine::Vec2 _aim{0.0f};
    engine::Vec2 _aimSlope{0.0f};
    // A block centred to a thousandth of a pixel is centred.
    static constexpr float kCentreTolerance = 1e-3f;
    engine::Vec3 _boardCentre{0.0f};
    int _threshold = 0;  // the merge threshold as of the last framing
};

}  // namespace game
