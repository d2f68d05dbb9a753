// ChannelEventTest.cpp -- callback lists: order, identity, changes during a raise, failures;
// and the level channel's reports to the publisher services.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.hpp"
#include "game/data/ChannelEvent.hpp"
#include "game/data/LevelEventSo.hpp"
#include "game/services/LocalPublisherServices.hpp"

namespace game {
namespace {

using Calls = std::vector<std::string>;

struct Listener {
    Calls* calls;
    std::string name;
    void OnA() { calls->push_back(name + ".a"); }
    void OnB() { calls->push_back(name + ".b"); }
};

Calls Raise(const ChannelEvent<>& event, Calls& calls) {
    calls.clear();
    event.Invoke();
    return calls;
}

TEST(ChannelEvent, CallsInSubscriptionOrderOncePerSubscription) {
    Calls calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    ChannelEvent<> event;
    event.Subscribe(&x, &Listener::OnA);
    event.Subscribe(&y, &Listener::OnA);
    event.Subscribe(&x, &Listener::OnA);
    EXPECT_EQ(Raise(event, calls), (Calls{"x.a", "y.a", "x.a"}));

    // The later of the two equal callbacks goes: the order left is x, y (not y, x).
    event.Unsubscribe(&x, &Listener::OnA);
    EXPECT_EQ(Raise(event, calls), (Calls{"x.a", "y.a"}));
    event.Unsubscribe(&x, &Listener::OnA);
    EXPECT_EQ(Raise(event, calls), (Calls{"y.a"}));
}

TEST(ChannelEvent, IdentityIsOwnerAndHandler) {
    Calls calls;
    Listener x{&calls, "x"}, y{&calls, "y"};
    ChannelEvent<> event;
    event.Subscribe(&x, &Listener::OnA);
    event.Subscribe(&x, &Listener::OnB);
    event.Subscribe(&y, &Listener::OnA);

    event.Unsubscribe(&x, &Listener::OnA);
    EXPECT_EQ(Raise(event, calls), (Calls{"x.b", "y.a"}));
    // Neither a handler subscribed by someone else nor an owner's other handler matches.
    event.Unsubscribe(&y, &Listener::OnB);
    event.Unsubscribe(&x, &Listener::OnA);
    EXPECT_EQ(Raise(event, calls), (Calls{"x.b", "y.a"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(ChannelEvent, TaggedCallablesAreIdentifiedByTheirTag) {
    Calls calls;
    int owner = 0, tag1 = 0, tag2 = 0;
    ChannelEvent<int> event;
    event.Subscribe(&owner, HandlerId::Tag(&tag1), [&](int v) { calls.push_back("one " + std::to_string(v)); });
    event.Subscribe(&owner, HandlerId::Tag(&tag2), [&](int v) { calls.push_back("two " + std::to_string(v)); });
    event.Unsubscribe(&owner, HandlerId::Tag(&tag1));
    event.Invoke(7);
    EXPECT_EQ(calls, (Calls{"two 7"}));
}

// A handler that a listener inherits from its second base: the call must reach that base's
// part of the listener, not the start of the object.
struct Named {
    std::string name = "unnamed";
};
struct Recorder {
    Calls* calls = nullptr;
    void OnValue(int v) { calls->push_back("recorded " + std::to_string(v)); }
};
struct NamedRecorder : Named, Recorder {};

TEST(ChannelEvent, AHandlerOfASecondBaseIsCalledOnThatBase) {
    Calls calls;
    NamedRecorder listener;
    listener.calls = &calls;
    ChannelEvent<int> event;
    event.Subscribe(&listener, &Recorder::OnValue);
    event.Invoke(3);
    EXPECT_EQ(calls, (Calls{"recorded 3"}));
    event.Unsubscribe(&listener, &Recorder::OnValue);
    event.Invoke(4);
    EXPECT_EQ(calls, (Calls{"recorded 3"}));
}

// A listener that, when called, changes the subscriptions of the same event.
struct Meddler {
    ChannelEvent<>* event;
    Listener* victim;
    Listener* newcomer;
    void UnsubscribeVictim() { event->Unsubscribe(victim, &Listener::OnA); }
    void SubscribeNewcomer() { event->Subscribe(newcomer, &Listener::OnA); }
};

TEST(ChannelEvent, ARaiseUsesTheListAsItStoodWhenItBegan) {
    Calls calls;
    Listener later{&calls, "later"}, added{&calls, "added"};
    ChannelEvent<> event;
    Meddler meddler{&event, &later, &added};
    event.Subscribe(&meddler, &Meddler::UnsubscribeVictim);
    event.Subscribe(&meddler, &Meddler::SubscribeNewcomer);
    event.Subscribe(&later, &Listener::OnA);

    // Unsubscribed during this raise: still called in it. Subscribed during it: not yet.
    EXPECT_EQ(Raise(event, calls), (Calls{"later.a"}));
    event.Unsubscribe(&meddler, &Meddler::SubscribeNewcomer);
    EXPECT_EQ(Raise(event, calls), (Calls{"added.a"}));
}

TEST(ChannelEvent, AFailingCallbackEndsTheRaiseAndReachesTheRaiser) {
    Calls calls;
    Listener before{&calls, "before"}, after{&calls, "after"};
    int owner = 0;
    ChannelEvent<> event;
    event.Subscribe(&before, &Listener::OnA);
    event.Subscribe(&owner, HandlerId::Tag(&owner), [] { throw std::runtime_error("boom"); });
    event.Subscribe(&after, &Listener::OnA);
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"before.a"}));
}

// The level channel, wired to a memory store and recording services.
struct LevelChannel : ::testing::Test {
    engine::Prefs prefs;
    LocalPublisherServices services;
    LevelEventSo channel;
    void SetUp() override {
        channel.prefs = &prefs;
        channel.publisherServices = &services;
    }
    const std::vector<AnalyticsEntry>& reports() const { return services.analytics().Entries(); }
};

struct Reporting {
    const char* name;
    void (LevelEventSo::*raise)() const;
    ChannelEvent<> LevelEventSo::*event;
    LevelReport kind;
};

const Reporting kReportingRaises[] = {
    {"started", &LevelEventSo::InvokeOnLevelStarted, &LevelEventSo::OnLevelStarted, LevelReport::Started},
    {"completed", &LevelEventSo::InvokeOnLevelCompleted, &LevelEventSo::OnLevelCompleted, LevelReport::Completed},
    {"failed", &LevelEventSo::InvokeOnLevelFailed, &LevelEventSo::OnLevelFailed, LevelReport::Failed},
};

TEST_F(LevelChannel, ReportsWithTheSavedLevelBeforeAnyCallback) {
    for (const Reporting& r : kReportingRaises) {
        SCOPED_TRACE(r.name);
        services.analytics().Clear();
        std::vector<AnalyticsEntry> seenByCallback;
        int owner = 0;
        (channel.*r.event).Subscribe(&owner, HandlerId::Tag(&owner), [&] { seenByCallback = reports(); });
        (channel.*r.raise)();
        // A fresh install: the saved level is absent and reads 0.
        const std::vector<AnalyticsEntry> expected = {{r.kind, 0}};
        EXPECT_EQ(seenByCallback, expected);
        EXPECT_EQ(reports(), expected);
    }
}

TEST_F(LevelChannel, ReportsEvenWithoutListenersAndGeneratedReportsNothing) {
    prefs.SetInt("Level", 7);
    for (const Reporting& r : kReportingRaises) (channel.*r.raise)();
    channel.InvokeOnLevelGenerated(nullptr);
    const std::vector<AnalyticsEntry> expected = {{LevelReport::Started, 7}, {LevelReport::Completed, 7}, {LevelReport::Failed, 7}};
    EXPECT_EQ(reports(), expected);
}

}  // namespace
}  // namespace game
