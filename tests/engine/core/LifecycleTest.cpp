// LifecycleTest.cpp -- the order of Awake, Start, Update and OnDestroy across builds,
// instantiation, activation and destruction.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Ref.hpp"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<call>@<frame>" for each lifecycle call.
class Recorder : public Component {
public:
    Journal* journal = nullptr;
    int value = 0;        // a field "an editor would set", checked in Awake
    int valueInAwake = -1;
    std::function<void(Recorder&)> onUpdate;

    void Awake() override {
        valueInAwake = value;
        Note("Awake");
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }
    // Out of the update pass and back, as an effect with nothing to do sleeps.
    void Sleep(bool asleep) { SetUpdating(!asleep); }

private:
    void Note(const char* what) {
        journal->push_back(gameObject().name() + "." + what + "@" + std::to_string(engine().time.frameCount));
    }
};

// A component with no Update of its own, as most are.
class Quiet : public Component {};

Recorder& MakeRecorder(Scene& s, Journal& j, const std::string& name, Transform* parent = nullptr, int value = 0) {
    auto& r = s.CreateObject(name, parent).AddComponent<Recorder>();
    r.journal = &j;
    r.value = value;
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    void Load(SceneManager::Builder builder) {
        engine.scenes.Register(0, std::move(builder));
        engine.scenes.LoadSceneNow(0);
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    Journal j;  // before the engine: its unload still writes here
    Engine engine;
};

}  // namespace

TEST_F(Lifecycle, SceneBuildAwakesInCreationOrderAfterConstructionThenStartsNextFrame) {
    Load([this](Scene& s) {
        auto& a = MakeRecorder(s, j, "A", nullptr, 7);
        MakeRecorder(s, j, "B", &a.transform(), 8);
        j.push_back("built");
    });
    EXPECT_EQ(j, (Journal{"built", "A.Awake@0", "B.Awake@0"}));
    auto* a = engine.scene().Find("A")->GetComponent<Recorder>();
    EXPECT_EQ(a->valueInAwake, 7);  // fields set before Awake

    j.clear();
    Tick(2);
    EXPECT_EQ(j, (Journal{"A.Start@1", "B.Start@1", "A.Update@1", "B.Update@1", "A.Update@2", "B.Update@2"}));
}

TEST_F(Lifecycle, InstantiateDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    Prefab<Recorder> prefab{[this](Scene& s, Transform* parent) -> Recorder& {
        auto& root = MakeRecorder(s, j, "P", parent, 3);
        MakeRecorder(s, j, "P.child", &root.transform(), 4);
        return root;
    }};
    Load([&](Scene& s) {
        MakeRecorder(s, j, "Spawner").onUpdate = [&, done = false](Recorder& self) mutable {
            if (done) return;
            done = true;
            auto& made = self.scene().Instantiate(prefab, nullptr);
            j.push_back("made value " + std::to_string(made.valueInAwake));
        };
    });
    Tick(2);
    // Frame 2 runs every pending Start before any Update.
    EXPECT_EQ(j, (Journal{"Spawner.Awake@0", "Spawner.Start@1", "Spawner.Update@1", "P.Awake@1", "P.child.Awake@1",
                          "made value 3", "P.Start@2", "P.child.Start@2", "Spawner.Update@2", "P.Update@2",
                          "P.child.Update@2"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoUpdateAndAwakeWhenFirstActivated) {
    Load([this](Scene& s) {
        auto& parent = MakeRecorder(s, j, "Parent");
        MakeRecorder(s, j, "Child", &parent.transform());
        parent.gameObject().SetActive(false);
        MakeRecorder(s, j, "Other");
    });
    Tick(1);
    EXPECT_EQ(j, (Journal{"Other.Awake@0", "Other.Start@1", "Other.Update@1"}));

    j.clear();
    engine.scene().Find("Parent")->SetActive(true);
    EXPECT_EQ(j, (Journal{"Parent.Awake@1", "Child.Awake@1"}));
    j.clear();
    Tick(1);
    EXPECT_EQ(j, (Journal{"Parent.Start@2", "Child.Start@2", "Parent.Update@2", "Child.Update@2", "Other.Update@2"}));

    // A child under an inactive parent is inactive in the hierarchy however it is set itself.
    j.clear();
    engine.scene().Find("Parent")->SetActive(false);
    EXPECT_TRUE(engine.scene().Find("Child")->activeSelf());
    EXPECT_FALSE(engine.scene().Find("Child")->activeInHierarchy());
    Tick(1);
    EXPECT_EQ(j, (Journal{"Other.Update@3"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
    Ref<Recorder> late, now, child;
    Load([&](Scene& s) {
        late = MakeRecorder(s, j, "Late");
        now = MakeRecorder(s, j, "Now");
        child = MakeRecorder(s, j, "NowChild", &now->transform());
        MakeRecorder(s, j, "Killer").onUpdate = [&](Recorder& self) {
            if (self.engine().time.frameCount != 2) return;
            self.scene().Destroy(late->gameObject());
            j.push_back(std::string("late alive ") + (late.alive() ? "yes" : "no"));
            self.scene().DestroyImmediate(now->gameObject());
            j.push_back(std::string("now alive ") + (now.alive() || child.alive() ? "yes" : "no"));
        };
    });
    Tick(1);
    j.clear();
    Tick(1);
    // Late was updated before the killer this frame and destroyed only at the end of it.
    EXPECT_EQ(j, (Journal{"Late.Update@2", "Now.Update@2", "NowChild.Update@2", "Killer.Update@2", "late alive yes",
                          "Now.OnDestroy@2", "NowChild.OnDestroy@2", "now alive no", "Late.OnDestroy@2"}));
    EXPECT_FALSE(late.alive());
    j.clear();
    Tick(1);
    EXPECT_EQ(j, (Journal{"Killer.Update@3"}));
}

TEST_F(Lifecycle, OnDestroyOnlyForAwokenComponentsAndOnSceneUnload) {
    Ref<Recorder> kept;
    int builds = 0;
    Load([&](Scene& s) {
        auto& r = MakeRecorder(s, j, "Awoken");
        if (builds++ == 0) kept = r;  // the first build's object only
        MakeRecorder(s, j, "NeverActive").gameObject().SetActive(false);
    });
    Tick(1);
    j.clear();
    engine.scenes.LoadScene(0);
    EXPECT_TRUE(kept.alive());  // the load waits for the end of the frame
    Tick(1);
    // The old scene's awoken object is destroyed, the inactive one silently; then the new build.
    EXPECT_EQ(j, (Journal{"Awoken.Update@2", "Awoken.OnDestroy@2", "Awoken.Awake@2"}));
    EXPECT_FALSE(kept.alive());  // a Ref across a reload sees the old object as gone
    EXPECT_EQ(engine.scenes.loadCount(), 2);
}

TEST_F(Lifecycle, AnObjectDestroyedWhileTheSceneIsBuiltNeverStarts) {
    Load([this](Scene& s) {
        MakeRecorder(s, j, "Kept");
        auto& doomed = MakeRecorder(s, j, "Doomed");
        doomed.onUpdate = nullptr;
        s.Destroy(doomed.gameObject());
    });
    Tick(1);
    EXPECT_EQ(j, (Journal{"Kept.Awake@0", "Doomed.Awake@0", "Doomed.OnDestroy@0", "Kept.Start@1", "Kept.Update@1"}));
}

TEST_F(Lifecycle, GetComponentFindsInterfaces) {
    struct IPing {
        virtual ~IPing() = default;
        virtual int Ping() = 0;
    };
    struct Pinger : Component, IPing {
        int Ping() override { return 42; }
    };
    Load([](Scene& s) {
        auto& root = s.CreateObject("root");
        s.CreateObject("child", &root.transform()).AddComponent<Pinger>();
    });
    auto* root = engine.scene().Find("root");
    ASSERT_NE(root->GetComponentInChildren<IPing>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IPing>()->Ping(), 42);
    EXPECT_EQ(root->GetComponent<IPing>(), nullptr);
}

TEST_F(Lifecycle, ChangesMadeDuringAPassApplyToTheComponentsItHasNotReachedYet) {
    Recorder* b = nullptr;
    Recorder* c = nullptr;
    Recorder* d = nullptr;
    Load([&](Scene& s) {
        MakeRecorder(s, j, "A").onUpdate = [&](Recorder& self) {
            const int frame = self.engine().time.frameCount;
            if (frame == 2) c->gameObject().SetActive(false);  // skipped from this frame on
            if (frame == 3) c->gameObject().SetActive(true);   // back in this very frame, in its place
            if (frame == 4) d->SetEnabled(true);               // first Start waits for the next frame
        };
        b = &MakeRecorder(s, j, "B");
        c = &MakeRecorder(s, j, "C");
        d = &MakeRecorder(s, j, "D");
        d->SetEnabled(false);
    });
    b->onUpdate = [&](Recorder& self) {
        if (self.engine().time.frameCount == 5) self.gameObject().SetActive(false);  // itself, mid-pass
    };
    Tick(5);
    EXPECT_EQ(j, (Journal{"A.Awake@0", "B.Awake@0", "C.Awake@0", "D.Awake@0",                       //
                          "A.Start@1", "B.Start@1", "C.Start@1", "A.Update@1", "B.Update@1", "C.Update@1",  //
                          "A.Update@2", "B.Update@2",                                                 //
                          "A.Update@3", "B.Update@3", "C.Update@3",                                   //
                          "A.Update@4", "B.Update@4", "C.Update@4",                                   //
                          "D.Start@5", "A.Update@5", "B.Update@5", "C.Update@5", "D.Update@5"}));
    j.clear();
    Tick(1);
    EXPECT_EQ(j, (Journal{"A.Update@6", "C.Update@6", "D.Update@6"}));
}

// Components without an Update of their own leave the pass after their first frame, and one
// that sleeps comes back in its place in creation order; changes made in the very frame they
// leave, and while one sleeps, reach the right components.
TEST_F(Lifecycle, ComponentsOutOfTheUpdatePassKeepTheOrderOfTheOthers) {
    Recorder* b = nullptr;
    Recorder* c = nullptr;
    Load([&](Scene& s) {
        s.CreateObject("Q1").AddComponent<Quiet>();
        MakeRecorder(s, j, "A").onUpdate = [&](Recorder& self) {
            const int frame = self.engine().time.frameCount;
            if (frame == 1) b->gameObject().SetActive(false);  // while the quiet ones leave
            if (frame == 3) b->Sleep(true);
            if (frame == 5) {
                b->gameObject().SetActive(false);  // asleep it stays out whatever its object does
                b->gameObject().SetActive(true);
            }
        };
        s.CreateObject("Q2").AddComponent<Quiet>();
        b = &MakeRecorder(s, j, "B");
        s.CreateObject("Q3").AddComponent<Quiet>();
        c = &MakeRecorder(s, j, "C");
    });
    c->onUpdate = [&](Recorder& self) {
        const int frame = self.engine().time.frameCount;
        if (frame == 1) b->gameObject().SetActive(true);  // behind the walk: from the next frame
        if (frame == 6) b->Sleep(false);                   // behind the walk: from the next frame
    };
    Tick(7);
    EXPECT_EQ(j, (Journal{"A.Awake@0", "B.Awake@0", "C.Awake@0",                               //
                          "A.Start@1", "B.Start@1", "C.Start@1", "A.Update@1", "C.Update@1",  //
                          "A.Update@2", "B.Update@2", "C.Update@2",                           //
                          "A.Update@3", "C.Update@3", "A.Update@4", "C.Update@4",             //
                          "A.Update@5", "C.Update@5", "A.Update@6", "C.Update@6",             //
                          "A.Update@7", "B.Update@7", "C.Update@7"}));
}

namespace {

// Fails in one lifecycle call, with an exception or with something that is not one.
class Thrower : public Component {
public:
    const char* failIn = "";
    bool standard = true;
    void Awake() override { Fail("Awake"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void OnDestroy() override { Fail("OnDestroy"); }

private:
    void Fail(const char* call) {
        if (std::string(call) != failIn) return;
        if (standard) throw std::runtime_error("boom");
        throw 7;
    }
};

}  // namespace

// A failing call is written to the console, naming the call and the object, and the frame goes
// on: the components after it still get theirs.
TEST_F(Lifecycle, AFailingCallIsReportedAndTheOthersStillRun) {
    const struct {
        const char* call;
        bool standard;
        const char* line;
    } cases[] = {
        {"Awake", true, "Awake of thrower failed: boom"},   {"Start", true, "Start of thrower failed: boom"},
        {"Update", true, "Update of thrower failed: boom"}, {"Update", false, "Update of thrower failed"},
        {"OnDestroy", false, "OnDestroy of thrower failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const int f = engine.time.frameCount;
        Load([&](Scene& s) {
            j.clear();  // the last case's scene has been unloaded
            engine.log.Clear();
            auto& t = s.CreateObject("thrower").AddComponent<Thrower>();
            t.failIn = c.call;
            t.standard = c.standard;
            MakeRecorder(s, j, "after");
        });
        Tick(2);
        engine.scene().Destroy(*engine.scene().Find("thrower"));
        Tick();
        EXPECT_EQ(engine.log.Count(c.line, LogLevel::Console), std::string(c.call) == "Update" ? 3 : 1);
        const auto at = [&](const char* call, int frame) { return std::string("after.") + call + "@" + std::to_string(f + frame); };
        const Journal expected = {at("Awake", 0), at("Start", 1), at("Update", 1), at("Update", 2), at("Update", 3)};
        EXPECT_EQ(j, expected);
    }
}
