// TransformTest.cpp -- Euler round trips and re-parenting that keeps the world placement.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Compares two Euler triples as angles (so 359.9999 equals 0).
void ExpectSameAngles(const Vec3& a, const Vec3& b) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::abs(DeltaAngle(a[i], b[i])), 0.0f, 1e-2f) << "axis " << i;
}

struct EulerCase {
    Vec3 in;
    Vec3 readBack;
};

}  // namespace

TEST(Transform, EulerReadBackIsInZeroTo360) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{10, 20, 30}, {10, 20, 30}},     {{-90, 0, 0}, {270, 0, 0}},
        {{0, -45, 0}, {0, 315, 0}},      {{0, 0, 370}, {0, 0, 10}},        {{0, 720, 0}, {0, 0, 0}},
        {{30, -200, 725}, {30, 160, 5}}, {{45, 90, 0}, {45, 90, 0}},       {{80, 10, 350}, {80, 10, 350}},
    };
    for (const auto& c : cases) {
        const Vec3 back = QuatToEuler(EulerToQuat(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectSameAngles(back, c.readBack);
    }
}

TEST(Transform, EulerOrderIsZThenXThenY) {
    // Z by 90 turns +X into +Y; X by 90 then turns +Y into +Z; Y by 90 then turns +Z into +X.
    const Quat q = EulerToQuat({90, 90, 90});
    ExpectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
    // And a single axis: Y by 90 turns forward (+Z) to the right (+X).
    ExpectNear(EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1), Vec3(1, 0, 0));
}

TEST(Transform, SetParentKeepsWorldPlacementUnderRotatedScaledParent) {
    Engine engine;
    engine.scenes.Register(0, [](Scene&) {});
    engine.scenes.LoadSceneNow(0);
    Scene& s = engine.scene();
    auto& parent = s.CreateObject("parent").transform();
    parent.SetLocalPosition({3, -1, 2});
    parent.SetLocalEulerAngles({0, 90, 30});
    parent.SetLocalScale({2, 2, 2});
    auto& child = s.CreateObject("child").transform();
    child.SetLocalPosition({1, 2, 3});
    child.SetLocalEulerAngles({10, 20, 0});
    child.SetLocalScale({1, 1, 1});

    const Vec3 worldBefore = child.position();
    const Quat rotBefore = child.rotation();
    child.SetParent(&parent, true);
    ExpectNear(child.position(), worldBefore);
    EXPECT_NEAR(std::abs(glm::dot(child.rotation(), rotBefore)), 1.0f, 1e-5f);
    ExpectNear(child.lossyScale(), {1, 1, 1});
    ExpectNear(child.localScale(), {0.5f, 0.5f, 0.5f});

    // Without keeping: the local values stay and the world placement moves with the parent.
    auto& other = s.CreateObject("other").transform();
    other.SetLocalPosition({1, 0, 0});
    other.SetParent(&parent, false);
    ExpectNear(other.localPosition(), {1, 0, 0});
    ExpectNear(other.position(), parent.TransformPoint({1, 0, 0}));

    // Back to the root keeps the world placement too.
    child.SetParent(nullptr, true);
    ExpectNear(child.position(), worldBefore);
    EXPECT_EQ(parent.childCount(), 1);
}

namespace {
// The world matrix worked out afresh from the local ones, as no kept matrix would.
Mat4 FreshWorld(const Transform& t) { return t.parent() ? FreshWorld(*t.parent()) * t.LocalMatrix() : t.LocalMatrix(); }
}  // namespace

// The kept world matrices follow every change that moves a transform: its own, one above it,
// and a change of parent; each change is made with the matrices of the whole chain kept.
TEST(Transform, KeptWorldMatricesFollowEveryMoveUpTheChain) {
    Engine engine;
    engine.scenes.Register(0, [](Scene&) {});
    engine.scenes.LoadSceneNow(0);
    Scene& s = engine.scene();
    Transform& top = s.CreateObject("top").transform();
    Transform& middle = s.CreateObject("middle", &top).transform();
    Transform& leaf = s.CreateObject("leaf", &middle).transform();
    Transform& aside = s.CreateObject("aside").transform();
    aside.SetLocalPosition({-4, 0, 1});
    leaf.SetLocalPosition({0, 1, 0});

    struct Move {
        const char* name;
        void (*apply)(Transform& top, Transform& middle, Transform& leaf, Transform& aside);
    };
    const Move moves[] = {
        {"top's local position", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalPosition({1, 2, 3}); }},
        {"middle's local rotation", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalEulerAngles({0, 45, 10}); }},
        {"middle's local scale", [](Transform&, Transform& m, Transform&, Transform&) { m.SetLocalScale({2, 1, 2}); }},
        {"leaf's world position", [](Transform&, Transform&, Transform& l, Transform&) { l.SetPosition({5, 5, 5}); }},
        {"top's world rotation", [](Transform& t, Transform&, Transform&, Transform&) { t.SetRotation(EulerToQuat({30, 0, 0})); }},
        {"leaf under another parent", [](Transform&, Transform&, Transform& l, Transform& a) { l.SetParent(&a, true); }},
        {"the new parent moved", [](Transform&, Transform&, Transform&, Transform& a) { a.SetLocalPosition({0, -3, 0}); }},
        {"top's position written again, unchanged", [](Transform& t, Transform&, Transform&, Transform&) { t.SetLocalPosition(t.localPosition()); }},
        {"middle's scale written again, then changed", [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalScale(m.localScale());
             m.SetLocalScale({1, 3, 1});
         }},
        {"leaf back, local values kept", [](Transform&, Transform& m, Transform& l, Transform&) { l.SetParent(&m, false); }},
        {"leaf to the root", [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr, true); }},
        {"middle's sibling order", [](Transform& t, Transform& m, Transform& l, Transform&) {
             l.SetParent(&t, false);
             m.SetAsLastSibling();
         }},
    };
    for (const Move& move : moves) {
        for (Transform* t : {&top, &middle, &leaf, &aside}) t->worldToLocalMatrix();  // kept, with the forward ones
        move.apply(top, middle, leaf, aside);
        for (const Transform* t : {&top, &middle, &leaf, &aside}) {
            const Mat4 fresh = FreshWorld(*t);
            EXPECT_EQ(t->localToWorldMatrix(), fresh) << move.name << ": " << t->gameObject().name();
            EXPECT_EQ(t->worldToLocalMatrix(), glm::inverse(fresh)) << move.name << ": " << t->gameObject().name();
            ExpectNear(t->position(), Vec3(fresh[3]));
        }
    }
}

// A write that only flips the sign of a zero is a new value: whoever reads it back can tell.
TEST(Transform, AZeroOfTheOtherSignIsStored) {
    Engine engine;
    engine.scenes.Register(0, [](Scene&) {});
    engine.scenes.LoadSceneNow(0);
    Transform& t = engine.scene().CreateObject("t").transform();
    struct Write {
        const char* name;
        void (*apply)(Transform& t, float zero);
        float (*read)(const Transform& t);
    };
    const Write writes[] = {
        {"position", [](Transform& t, float z) { t.SetLocalPosition({1, z, 2}); }, [](const Transform& t) { return t.localPosition().y; }},
        {"rotation", [](Transform& t, float z) { t.SetLocalRotation(Quat(1, z, 0, 0)); }, [](const Transform& t) { return t.localRotation().x; }},
        {"scale", [](Transform& t, float z) { t.SetLocalScale({1, 1, z}); }, [](const Transform& t) { return t.localScale().z; }},
    };
    for (const Write& w : writes) {
        w.apply(t, 0.0f);
        w.apply(t, -0.0f);
        EXPECT_TRUE(std::signbit(w.read(t))) << w.name;
        w.apply(t, 0.0f);
        EXPECT_FALSE(std::signbit(w.read(t))) << w.name;
    }
}

// Whoever placed a transform tells by its count of edits whether anyone has since: every real
// change counts, a write of the value already held does not.
TEST(Transform, EditsCountRealChangesOnly) {
    Engine engine;
    engine.scenes.Register(0, [](Scene&) {});
    engine.scenes.LoadSceneNow(0);
    Scene& s = engine.scene();
    auto& rt = static_cast<RectTransform&>(s.CreateObject<RectTransform>("rect").transform());
    Transform& other = s.CreateObject("other").transform();
    rt.SetLocalPosition({1, 2, 3});
    rt.SetSizeDelta({10, 20});
    struct Edit {
        const char* name;
        void (*apply)(RectTransform& rt, Transform& other);
        bool counts;
    };
    const Edit edits[] = {
        {"the same position", [](RectTransform& r, Transform&) { r.SetLocalPosition({1, 2, 3}); }, false},
        {"the same scale", [](RectTransform& r, Transform&) { r.SetLocalScale(Vec3(1.0f)); }, false},
        {"the same rotation", [](RectTransform& r, Transform&) { r.SetLocalRotation(kIdentityQuat); }, false},
        {"the same parent", [](RectTransform& r, Transform&) { r.SetParent(nullptr); }, false},
        {"a new position", [](RectTransform& r, Transform&) { r.SetLocalPosition({1, 2, 4}); }, true},
        {"a new scale", [](RectTransform& r, Transform&) { r.SetLocalScale(Vec3(2.0f)); }, true},
        {"a new rotation", [](RectTransform& r, Transform&) { r.SetLocalEulerAngles({0, 0, 90}); }, true},
        {"a new parent", [](RectTransform& r, Transform& o) { r.SetParent(&o); }, true},
        {"back to the root", [](RectTransform& r, Transform&) { r.SetParent(nullptr); }, true},
        {"a new size", [](RectTransform& r, Transform&) { r.SetSizeDelta({30, 20}); }, true},
        {"new anchors", [](RectTransform& r, Transform&) { r.SetAnchors({0, 0}, {1, 1}); }, true},
        {"a new pivot", [](RectTransform& r, Transform&) { r.SetPivot({0, 0}); }, true},
        {"a moved sibling", [](RectTransform&, Transform& o) { o.SetLocalPosition({9, 9, 9}); }, false},
    };
    for (const Edit& e : edits) {
        const std::uint64_t before = rt.edits();
        e.apply(rt, other);
        EXPECT_EQ(rt.edits() != before, e.counts) << e.name;
    }
}
