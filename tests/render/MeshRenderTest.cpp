// MeshRenderTest.cpp -- what the 3D pass puts on screen: material slots, the camera's axes,
// what is skipped, light, translucency and the mesh upload cache.
#include "RenderFixture.hpp"

#include "engine/render/Light.hpp"

using namespace engine;
using namespace rendertest;

namespace {

// Builds small scenes of flat quads, draws each through the fixture and judges the result by its
// pixels: single samples where a colour is expected, counts over the whole picture where something
// must be absent, and a mean at the centre for light. Black stands for bare background in these
// checks. The last test looks at the renderer's statistics instead, and depends on the order in
// which the engine, the mesh and the cache entry are let go.
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
// Models are given the addresses of these materials, and the fixture's engine can be drawn again
// after Draw returns, so they must outlive any one scene.
const Material kRedM = Unlit({1, 0, 0, 1}), kGreenM = Unlit({0, 1, 0, 1}), kBlueM = Unlit({0, 0, 1, 1});

// Mean brightness of a picture's centre pixel row span.
double CentreBrightness(const Picture& p) {
    double sum = 0;
    int n = 0;
    for (int x = p.width / 2 - 5; x < p.width / 2 + 5; ++x) {
        const Rgba c = p.At(x, p.height / 2);
        // Averages red, green and blue and leaves alpha out, so the result runs from 0 to 255;
        // pure red counts as 85.
        sum += (c.r + c.g + c.b) / 3.0;
        ++n;
    }
    return sum / n;
}

}  // namespace

TEST_F(RenderTest, EachMaterialSlotIsDrawnWithItsOwnMaterialAndEmptySlotsAreSkipped) {
    const Picture p = Draw([](Scene& s) {
        AddCamera(s, {0, 0, -5});
        AddModel(s, StripedQuad(3.0f, 3), {&kRedM, &kGreenM, nullptr}, {0, 0, 0});
    });
    // Strips of one unit, centred at x = -1, 0, +1; the picture spans about 3.2 units.
    const int y = p.height / 2;
    EXPECT_TRUE(ColourIs(p.At(p.width / 2 - 28, y), kRed));
    EXPECT_TRUE(ColourIs(p.At(p.width / 2, y), kGreen));
    EXPECT_TRUE(ColourIs(p.At(p.width / 2 + 28, y), kBlack)) << "a null material slot must draw nothing";
}

TEST_F(RenderTest, WorldRightAndUpAreThePictureRightAndTopAndNothingBehindTheCameraShows) {
    const Picture p = Draw([](Scene& s) {
        AddCamera(s, {0, 0, -5});
        // Spans x from 0.7 to 1.3, wholly right of the centre, so a mirrored axis would put red
        // pixels in a half that must have none.
        AddModel(s, StripedQuad(0.6f, 1), {&kRedM}, {1.0f, 1.5f, 0});
        // The camera looks along +Z from z = -5, which leaves this quad 3 units behind it.
        AddModel(s, StripedQuad(40.0f, 1), {&kBlueM}, {0, 0, -8});  // behind the camera, filling its back
    });
    double right = 0, left = 0, top = 0, bottom = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (Near(p.At(x, y), kRed)) {
                (x > p.width / 2 ? right : left) += 1;
                (y < p.height / 2 ? top : bottom) += 1;
            }
    EXPECT_GT(right, 20);
    EXPECT_EQ(left, 0);
    EXPECT_GT(top, 20) << "the picture's first row must be the top of the view";
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(p.Coverage(kBlue), 0.0);
}

TEST_F(RenderTest, HiddenModelsAreNotDrawn) {
    enum class Hide { InactiveParent, DisabledRenderer, ScaledToZero, NoMesh };
    for (const Hide hide : {Hide::InactiveParent, Hide::DisabledRenderer, Hide::ScaledToZero, Hide::NoMesh}) {
        const Picture p = Draw([hide](Scene& s) {
            AddCamera(s, {0, 0, -5});
            auto& parent = s.CreateObject("parent");
            MeshRenderer& r = AddModel(s, StripedQuad(2.0f, 1), {&kRedM}, {0, 0, 0}, &parent.transform());
            // Only the parent is switched off; the model's own object stays active, so the
            // renderer has to respect the state of its ancestors.
            if (hide == Hide::InactiveParent) parent.SetActive(false);
            if (hide == Hide::DisabledRenderer) r.SetEnabled(false);
            if (hide == Hide::ScaledToZero) parent.transform().SetLocalScale({0, 0, 0});
            if (hide == Hide::NoMesh) r.mesh = nullptr;
        });
        // With no tolerance and full coverage required, a single stray pixel fails the case.
        EXPECT_EQ(p.Coverage(kBlack, 0), 1.0) << "case " << static_cast<int>(hide);
    }
}

TEST_F(RenderTest, SurfacesFacingTheLightAreBrighterAndTheFarSideKeepsTheAmbient) {
    static const Material white = [] {
        Material m;
        m.color = {1, 1, 1, 1};
        m.smoothness = 0.0f;
        return m;
    }();
    auto scene = [](float lightYaw) {
        // The yaw is captured by value because the outer call has returned by the time Draw runs
        // this builder.
        return [lightYaw](Scene& s) {
            AddCamera(s, {0, 0, -5});
            AddModel(s, StripedQuad(3.0f, 1), {&white}, {0, 0, 0});
            auto& light = s.CreateObject("light");
            light.transform().SetLocalEulerAngles({0, lightYaw, 0});  // yaw 0 shines along +Z, onto the quad's face
            light.AddComponent<Light>();
        };
    };
    const double lit = CentreBrightness(Draw(scene(0.0f)));
    // Turned by 180 degrees the light shines along -Z, onto the quad's back, so the face the
    // camera sees gets no direct light.
    const double away = CentreBrightness(Draw(scene(180.0f)));
    EXPECT_GT(lit, away + 60);
    EXPECT_GT(away, 40) << "the ambient term keeps the unlit side visible";
}

TEST_F(RenderTest, TranslucentMaterialsBlendOverOpaqueOnesWhateverTheOrder) {
    static const Material halfRed = Unlit({1, 0, 0, 0.5f});
    static const Material white = Unlit({1, 1, 1, 1});
    const Picture p = Draw([](Scene& s) {
        AddCamera(s, {0, 0, -5});
        // Drawn simply in creation order, this quad would blend with the black background before
        // the white one existed in the picture.
        AddModel(s, StripedQuad(1.0f, 1), {&halfRed}, {0, 0, 0});   // made first, in front
        AddModel(s, StripedQuad(3.0f, 1), {&white}, {0, 0, 1.0f});  // behind it
    });
    // Half red over white gives red 127.5 + 127.5 = 255 and green and blue 0 + 127.5, about 128.
    // Blended over black it would be about (128, 0, 0).
    EXPECT_TRUE(ColourIs(p.At(p.width / 2, p.height / 2), {255, 128, 128, 255}, 10));
    EXPECT_TRUE(ColourIs(p.At(p.width / 2 + 30, p.height / 2), {255, 255, 255, 255}));
}

TEST_F(RenderTest, AMeshIsUploadedOnceWhileItLivesAndFreedAfterItDies) {
    // The fixture's engine may still hold a scene whose meshes are alive; it has to go before the
    // eviction, or the baseline below would count them.
    _engine.reset();
    renderer().EvictDeadMeshes();  // what earlier cases left behind
    const auto before = renderer().stats();
    auto shared = StripedQuad(1.0f, 1);
    static const Material blue = Unlit({0, 0, 1, 1});
    Draw([shared](Scene& s) {
        AddCamera(s, {0, 0, -5});
        AddModel(s, shared, {&kRedM}, {-1, 0, 0});
        AddModel(s, shared, {&kRedM}, {1, 0, 0});
        AddModel(s, shared, {&blue}, {0, 1, 0});
    });
    // Draws the same scene a second time, so the single upload expected below covers three models
    // over two frames.
    Draw(*_engine, 90, 160);
    EXPECT_EQ(renderer().stats().meshUploads, before.meshUploads + 1);
    // One draw per kind of thing: the two red quads together, the blue one on its own.
    EXPECT_EQ(renderer().stats().drawCalls, 2);

    _engine.reset();
    // The scene and this pointer both keep the mesh alive; both must be released before the
    // eviction can drop its cache entry and bring the count back to the baseline.
    shared.reset();
    renderer().EvictDeadMeshes();
    EXPECT_EQ(renderer().stats().meshesCached, before.meshesCached);
}
