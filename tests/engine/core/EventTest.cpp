/*
 * Exercises the listener list of Event: the order of calls, what counts as a match on removal, and
 * changes made while the event is being raised. Most listeners append a line to the global
 * g_Calls, and tests compare the joined text with the calls they expect, clearing it between
 * stages. The fixture empties g_Calls and supplies a new event with two listeners for each test.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oto {
namespace {

std::vector<std::string> g_Calls;

struct Listener {
    std::string name;
    // Used by RemovesOther alone, together with other. Both must be set before that method is
    // raised, since it uses them without a null check.
    Event<int>* event = nullptr;
    void OnHit(int v) { g_Calls.push_back(name + ".OnHit" + std::to_string(v)); }
    void OnMiss(int v) { g_Calls.push_back(name + ".OnMiss" + std::to_string(v)); }
    void RemovesOther(int v);
    Listener* other = nullptr;
};

void Listener::RemovesOther(int v) {
    g_Calls.push_back(name + ".RemovesOther" + std::to_string(v));
    event->Remove(other, &Listener::OnHit);
}

void FreeListener(int v) { g_Calls.push_back("free" + std::to_string(v)); }

std::string Joined() {
    std::string s;
    for (const auto& l : g_Calls) s += (s.empty() ? "" : " ") + l;
    return s;
}

class EventTest : public testing::Test {
protected:
    void SetUp() override { g_Calls.clear(); }
    Event<int> event;
    Listener a{"a"}, b{"b"};
};

TEST_F(EventTest, ListenersRunInSubscriptionOrderOncePerSubscription) {
    event.Add(&b, &Listener::OnHit);
    event.Add(FreeListener);
    event.Add(&a, &Listener::OnHit);
    event.Add(&b, &Listener::OnHit);  // twice: called twice
    event.Invoke(1);
    EXPECT_EQ(Joined(), "b.OnHit1 free1 a.OnHit1 b.OnHit1");
    EXPECT_EQ(event.Count(), 4);

    // One removal takes one subscription (the latest).
    g_Calls.clear();
    // The order below tells which of the two went: b still comes first, so its later subscription
    // was taken. Had the earlier one gone, b would come last.
    event.Remove(&b, &Listener::OnHit);
    event(2);
    EXPECT_EQ(Joined(), "b.OnHit2 free2 a.OnHit2");
    g_Calls.clear();
    event.Remove(&b, &Listener::OnHit);
    event.Remove(&b, &Listener::OnHit);  // nothing left to remove: no effect on others
    event.Remove(FreeListener);
    event(3);
    EXPECT_EQ(Joined(), "a.OnHit3");
}

TEST_F(EventTest, IdentityIsTargetAndOperation) {
    event.Add(&a, &Listener::OnHit);
    event.Add(&b, &Listener::OnHit);
    event.Add(&a, &Listener::OnMiss);
    // Same operation on another target, or another operation on the same target: not a match.
    event.Remove(&b, &Listener::OnMiss);
    event.Invoke(1);
    EXPECT_EQ(Joined(), "a.OnHit1 b.OnHit1 a.OnMiss1");
    g_Calls.clear();
    event.Remove(&a, &Listener::OnHit);
    event.Invoke(2);
    EXPECT_EQ(Joined(), "b.OnHit2 a.OnMiss2");
}

// Lambdas cannot be compared with each other, so an address and a number stand in for their
// identity. The ints serve only as addresses and their values are never read.
TEST_F(EventTest, LambdaListenersAreIdentifiedByOwnerAndKey) {
    int owner1 = 0, owner2 = 0;
    event.Add(&owner1, 1, [](int v) { g_Calls.push_back("o1k1:" + std::to_string(v)); });
    event.Add(&owner1, 2, [](int v) { g_Calls.push_back("o1k2:" + std::to_string(v)); });
    event.Add(&owner2, 1, [](int v) { g_Calls.push_back("o2k1:" + std::to_string(v)); });
    event.Remove(&owner1, 1);
    event.Remove(&owner2, 3);  // unknown key: nothing
    event.Invoke(7);
    EXPECT_EQ(Joined(), "o1k2:7 o2k1:7");
}

TEST_F(EventTest, RemovalDuringRaiseSkipsTheRemovedListener) {
    Listener remover{"r"};
    remover.event = &event;
    remover.other = &b;
    event.Add(&a, &Listener::OnHit);
    event.Add(&remover, &Listener::RemovesOther);
    // Subscribed after the remover, so b is still waiting for its turn when it is taken out.
    event.Add(&b, &Listener::OnHit);
    event.Invoke(1);
    EXPECT_EQ(Joined(), "a.OnHit1 r.RemovesOther1");

    // A listener that removes itself, and one added during a raise, which waits for the next.
    g_Calls.clear();
    Event<> plain;
    int selfCalls = 0, lateCalls = 0;
    // The lambda goes on using its captures after removing its own entry, so the event has to keep
    // the callable alive until the call returns.
    plain.Add(&selfCalls, 0, [&] {
        ++selfCalls;
        plain.Remove(&selfCalls, 0);
        plain.Add(&lateCalls, 0, [&] { ++lateCalls; });
    });
    plain.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0);
    plain.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);

    // Clearing from inside a raise stops the rest of it.
    Event<> cleared;
    int after = 0;
    // Runs ahead of the second listener, so a count of 0 shows that entries still due in the same
    // raise are dropped as well.
    cleared.Add(&after, 0, [&] { cleared.Clear(); });
    cleared.Add(&after, 1, [&] { ++after; });
    cleared.Invoke();
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(cleared.HasListeners());
}

}  // namespace
}  // namespace oto
