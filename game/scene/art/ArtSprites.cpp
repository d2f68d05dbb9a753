// ArtSprites.cpp -- the icon drawings and the hat photographs.
#include "game/scene/art/ArtSprites.hpp"

#include <memory>
#include <string>

#include "engine/core/Assets.hpp"
#include "engine/render/TextureLibrary.hpp"
#include "game/scene/art/ArtPalette.hpp"
#include "game/scene/art/IconPainter.hpp"

namespace game {

// Draws the interface icons from simple shapes and registers them, the rounded panels and the hat
// pictures as sprites. The shape functions work in a unit square with y pointing down, and Icons
// fills them into pixels. ArtSprites::Of runs Build once per asset database and stores the result
// there; Build hands the texture library a callback for each icon, so registering one paints
// nothing. The painted icons are shared by the whole process, while the sprites belong to one
// database. Find maps a text name to a sprite of a finished set.
IconPainter::Shape GearShape() {
    using P = IconPainter;
    P::Shape gear = P::Circle({0.5f, 0.5f}, 0.3f);
    // One tooth above the centre is repeated in turns of 45 degrees, from 0 to 315, and each copy
    // overlaps the disc so the outline stays in one piece.
    for (int i = 0; i < 8; ++i)
        gear = P::Union(gear, P::Rotated(P::RoundedBox({0.5f, 0.16f}, {0.07f, 0.1f}, 0.02f), {0.5f, 0.5f}, 45.0f * static_cast<float>(i)));
    return P::Subtract(gear, P::Circle({0.5f, 0.5f}, 0.12f));
}

namespace {

using engine::Vec2;
using P = IconPainter;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kInk = Rgb(0x23262E);

struct Icons;
const Icons& PaintedIcons();

// Sets no size, unlike Register, so these sprites keep the Sprite default.
engine::Sprite Rounded(engine::TextureLibrary& lib, const std::string& name, float radius) {
    engine::Sprite s;
    s.name = name;
    s.textureId = lib.AddRounded(name, radius);
    return s;
}

P::Shape TickShape() {
    return P::Union(P::Segment({0.22f, 0.52f}, {0.42f, 0.72f}, 0.13f), P::Segment({0.42f, 0.72f}, {0.8f, 0.3f}, 0.13f));
}

P::Shape SpeakerShape() {
    return P::Union(P::RoundedBox({0.24f, 0.5f}, {0.08f, 0.11f}, 0.02f),
                    P::Polygon({{0.26f, 0.39f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.26f, 0.61f}}));
}

// Two full rings round the centre, cut to the part right of x = 0.56, leave two arcs clear of the
// speaker, which ends at x = 0.5.
P::Shape SoundWaves() {
    const P::Shape right = P::Polygon({{0.56f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.56f, 1.0f}});
    return P::Intersect(P::Union(P::Ring({0.5f, 0.5f}, 0.17f, 0.07f), P::Ring({0.5f, 0.5f}, 0.31f, 0.07f)), right);
}

P::Shape Cross(Vec2 c, float r) {
    return P::Union(P::Segment(c + Vec2(-r, -r), c + Vec2(r, r), 0.08f), P::Segment(c + Vec2(-r, r), c + Vec2(r, -r), 0.08f));
}

// The screen cut-out is centred at 0.48, slightly above the body's 0.5, which leaves a thicker
// edge at the bottom.
P::Shape PhoneShape() {
    return P::Subtract(P::RoundedBox({0.5f, 0.5f}, {0.17f, 0.3f}, 0.06f), P::RoundedBox({0.5f, 0.48f}, {0.11f, 0.22f}, 0.02f));
}

P::Shape BuzzLines() {
    P::Shape s = P::Segment({0.2f, 0.38f}, {0.2f, 0.62f}, 0.06f);
    s = P::Union(s, P::Segment({0.8f, 0.38f}, {0.8f, 0.62f}, 0.06f));
    s = P::Union(s, P::Segment({0.09f, 0.44f}, {0.09f, 0.56f}, 0.05f));
    return P::Union(s, P::Segment({0.91f, 0.44f}, {0.91f, 0.56f}, 0.05f));
}

P::Shape ShieldShape() {
    return P::Polygon({{0.5f, 0.12f}, {0.8f, 0.24f}, {0.78f, 0.52f}, {0.66f, 0.74f}, {0.5f, 0.88f}, {0.34f, 0.74f}, {0.22f, 0.52f}, {0.2f, 0.24f}});
}

P::Shape HandShape() {
    // Index finger up, the other fingers curled into the palm, the thumb to the left.
    P::Shape s = P::Segment({0.46f, 0.14f}, {0.46f, 0.55f}, 0.15f);
    s = P::Union(s, P::RoundedBox({0.55f, 0.66f}, {0.17f, 0.16f}, 0.08f));
    s = P::Union(s, P::Segment({0.6f, 0.5f}, {0.6f, 0.56f}, 0.14f));
    s = P::Union(s, P::Segment({0.72f, 0.53f}, {0.72f, 0.6f}, 0.13f));
    return P::Union(s, P::Segment({0.38f, 0.66f}, {0.27f, 0.52f}, 0.13f));
}

P::Shape NextArrow() {
    return P::Union(P::Segment({0.22f, 0.5f}, {0.72f, 0.5f}, 0.13f),
                    P::Union(P::Segment({0.5f, 0.26f}, {0.76f, 0.5f}, 0.13f), P::Segment({0.5f, 0.74f}, {0.76f, 0.5f}, 0.13f)));
}

// A wedge from the ring's centre to the upper right is cut away first, and the triangle added
// afterwards forms the arrow head at that gap. Added before the cut, it would lose part of itself.
P::Shape RestartArrow() {
    const P::Shape arc = P::Subtract(P::Ring({0.5f, 0.52f}, 0.26f, 0.11f), P::Polygon({{0.5f, 0.52f}, {0.62f, 0.0f}, {0.95f, 0.0f}, {0.95f, 0.3f}}));
    return P::Union(arc, P::Polygon({{0.6f, 0.1f}, {0.86f, 0.3f}, {0.58f, 0.42f}}));
}

// Plain white lets an image's own colour tint the icon, as the showcase does with the circle.
IconPainter White(const P::Shape& shape) {
    IconPainter icon(ArtSprites::kIconSize);
    icon.Fill(shape, kWhite);
    return icon;
}

// The icons as painted pixels, once per process: every engine registers the same pictures.
struct Icons {
    IconPainter circle = White(P::Circle({0.5f, 0.5f}, 0.48f));
    IconPainter tick = White(TickShape());
    // Starts blank, like the hand, because it needs two colours; the constructor fills both once
    // the members exist.
    IconPainter tickBadge = IconPainter(ArtSprites::kIconSize);
    IconPainter gear = White(GearShape());
    IconPainter soundOn = White(P::Union(SpeakerShape(), SoundWaves()));
    IconPainter soundOff = White(P::Union(SpeakerShape(), Cross({0.75f, 0.5f}, 0.11f)));
    IconPainter vibrationOn = White(P::Union(PhoneShape(), BuzzLines()));
    IconPainter vibrationOff = White(P::Union(PhoneShape(), P::Segment({0.22f, 0.2f}, {0.78f, 0.8f}, 0.07f)));
    IconPainter privacy = White(P::Subtract(ShieldShape(), P::Union(P::Circle({0.5f, 0.45f}, 0.07f), P::Segment({0.5f, 0.45f}, {0.5f, 0.62f}, 0.06f))));
    IconPainter hand = IconPainter(ArtSprites::kIconSize);
    IconPainter next = White(NextArrow());
    IconPainter restart = White(RestartArrow());
    Icons() {
        // Later fills cover earlier ones, so the disc goes before the tick.
        tickBadge.Fill(P::Circle({0.5f, 0.5f}, 0.47f), palette::kBluishGreen).Fill(TickShape(), kWhite);
        // The same shape is filled twice: the ink with an extra 0.025, then white on top, which
        // leaves the ink as an outline. In the other order the ink would hide the white.
        hand.Fill(HandShape(), kInk, 0.025f).Fill(HandShape(), kWhite);
    }
};

// Painted the first time a renderer needs one of them; a headless run never does.
const Icons& PaintedIcons() {
    // A local static is built on the first call, even with several threads calling, so the first
    // icon asked for paints all twelve.
    static const Icons icons;
    return icons;
}

engine::Sprite Register(engine::TextureLibrary& lib, const std::string& name, IconPainter Icons::*icon) {
    engine::Sprite s;
    s.name = name;
    const int size = ArtSprites::kIconSize;
    // The callback holds just a pointer to a member of Icons, so it owns no pixels and stays valid
    // after this function returns.
    s.textureId = lib.AddPainted(name, size, size, [icon] { return (PaintedIcons().*icon).rgba(); });
    s.size = {static_cast<float>(size), static_cast<float>(size)};
    return s;
}

ArtSprites Build(engine::Assets& assets) {
    engine::TextureLibrary& lib = engine::TextureLibrary::Of(assets);
    ArtSprites out;
    for (int level = 0; level < kHatLevelCount; ++level) {
        engine::ModelPicture picture;
        picture.mesh = HatMesh(level);
        picture.materials = HatMaterials(level);
        const std::string name = std::string("hat picture ") + std::to_string(level);
        engine::Sprite& s = out.hats[static_cast<std::size_t>(level)];
        s.name = name;
        // The library gets the mesh and materials, not pixels. The name must differ for each
        // level, as in "hat picture 3".
        s.textureId = lib.AddModelPicture(name, ArtSprites::kHatPictureSize, ArtSprites::kHatPictureSize, picture);
        s.size = {static_cast<float>(ArtSprites::kHatPictureSize), static_cast<float>(ArtSprites::kHatPictureSize)};
    }
    out.panel = Rounded(lib, "panel", 36.0f);
    out.smallPanel = Rounded(lib, "small panel", 18.0f);
    out.pill = Rounded(lib, "pill", -1.0f);
    out.circle = Register(lib, "circle", &Icons::circle);
    out.tick = Register(lib, "tick", &Icons::tick);
    out.tickBadge = Register(lib, "tick badge", &Icons::tickBadge);
    out.gear = Register(lib, "gear", &Icons::gear);
    out.soundOn = Register(lib, "sound on", &Icons::soundOn);
    out.soundOff = Register(lib, "sound off", &Icons::soundOff);
    out.vibrationOn = Register(lib, "vibration on", &Icons::vibrationOn);
    out.vibrationOff = Register(lib, "vibration off", &Icons::vibrationOff);
    out.privacy = Register(lib, "privacy", &Icons::privacy);
    out.hand = Register(lib, "hand", &Icons::hand);
    out.next = Register(lib, "next", &Icons::next);
    out.restart = Register(lib, "restart", &Icons::restart);
    return out;
}

}  // namespace

// Returns a pointer into this set, or null for an unknown name, so the result lives only as long
// as the set does.
const engine::Sprite* ArtSprites::Find(const std::string& name) const {
    // A name that starts with "hat_" is settled in this branch and never reaches the table below.
    if (name.rfind("hat_", 0) == 0) {
        const std::string digits = name.substr(4);
        // Allowing one or two digits and nothing else keeps std::stoi from throwing and the level
        // from being negative. "hat_7" and "hat_07" both give level 7; "hat_", "hat_x" and
        // "hat_123" give null.
        if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return nullptr;
        const int level = std::stoi(digits);
        // Two digits can still exceed the last level, so "hat_11" gives null with eleven hats.
        return level < kHatLevelCount ? &hats[static_cast<std::size_t>(level)] : nullptr;
    }
    // These keys use underscores where the texture names in Build use spaces. A new icon needs a
    // member in Icons, a Register call in Build and a row here.
    const std::pair<const char*, const engine::Sprite*> named[] = {
        {"panel", &panel},           {"small_panel", &smallPanel},     {"pill", &pill},
        {"circle", &circle},         {"tick", &tick},                  {"tick_badge", &tickBadge},
        {"gear", &gear},             {"sound_on", &soundOn},           {"sound_off", &soundOff},
        {"vibration_on", &vibrationOn}, {"vibration_off", &vibrationOff}, {"privacy", &privacy},
        {"hand", &hand},             {"next", &next},                  {"restart", &restart},
    };
    for (const auto& [key, sprite] : named)
        if (name == key) return sprite;
    return nullptr;
}

const ArtSprites& ArtSprites::Of(engine::Assets& assets) {
    constexpr const char* kName = "art sprites";
    // Later calls return the stored set, so references and sprite pointers taken from it stay the
    // same for that database.
    if (const ArtSprites* made = assets.Find<ArtSprites>(kName)) return *made;
    // Build's result is moved into its own allocation here, so nothing in Build may keep a pointer
    // to its local set.
    return assets.Add<ArtSprites>(kName, std::make_unique<ArtSprites>(Build(assets)));
}

}  // namespace game
