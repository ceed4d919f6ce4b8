// A worker thread runs its work in order, and survives being destroyed by its own work: a
// callback that drops the last reference to the thread's owner must not abort the program.
#include "engine/device/JavaWorkerThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace oto {
namespace {

TEST(JavaWorkerThreadTest, RunsWorkOnItsThreadInOrderAndAtOnceWhenCalledFromIt) {
    JavaWorkerThread thread("test-worker");
    std::vector<int> order;
    thread.RunAndWait([&] {
        EXPECT_TRUE(thread.IsCurrent());
        order.push_back(1);
        thread.RunAndWait([&] { order.push_back(2); });  // nested: runs at once
        order.push_back(3);
    });
    thread.RunAndWait([&] { order.push_back(4); });
    EXPECT_FALSE(thread.IsCurrent());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(JavaWorkerThreadTest, WorkThatDropsTheLastReferenceToTheThreadEndsItCleanly) {
    for (int round = 0; round < 20; ++round) {
        auto owner = std::make_shared<JavaWorkerThread>("test-owner");
        JavaWorkerThread* raw = owner.get();
        bool ranOnItsThread = false;
        // The work holds the only reference once `owner` is reset here: it is destroyed on the
        // worker itself, which cannot join itself.
        raw->RunAndWait([held = std::move(owner), &ranOnItsThread]() mutable {
            ranOnItsThread = held->IsCurrent();
            held.reset();
        });
        EXPECT_TRUE(ranOnItsThread);
    }
}

}  // namespace
}  // namespace oto
