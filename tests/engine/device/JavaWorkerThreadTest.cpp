#include "engine/device/JavaWorkerThread.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Records the thread its last copy is destroyed on.
struct DestroyedOn {
    std::shared_ptr<std::thread::id> where;
    ~DestroyedOn() {
        if (where) *where = std::this_thread::get_id();
    }
};

}  // namespace

// What a piece of work holds goes with the caller, never on the worker: an owner of the worker
// whose last reference is in the work is then destroyed on the calling thread, not on the worker
// thread (where its destructor would join the thread from itself and end the process).
TEST(JavaWorkerThreadTest, TheWorksCapturesAreReleasedOnTheCallingThreadBeforeItReturns) {
    oto::JavaWorkerThread worker("test-worker");
    for (int i = 0; i < 50; ++i) {
        auto where = std::make_shared<std::thread::id>();
        auto held = std::make_shared<DestroyedOn>();
        held->where = where;
        bool ranOnWorker = false;
        worker.RunAndWait([held = std::move(held), &worker, &ranOnWorker] { ranOnWorker = worker.IsCurrent(); });
        EXPECT_TRUE(ranOnWorker);
        EXPECT_EQ(*where, std::this_thread::get_id()) << "round " << i;
    }
}

TEST(JavaWorkerThreadTest, AnOwnerWhoseLastReferenceIsInTheWorkEndsOnTheCallingThread) {
    struct Owner {
        oto::JavaWorkerThread thread{"owned-worker"};
    };
    for (int i = 0; i < 50; ++i) {
        auto owner = std::make_shared<Owner>();
        oto::JavaWorkerThread& thread = owner->thread;
        // The work holds the only reference once the caller lets go of its own.
        thread.RunAndWait([keep = std::move(owner)] { EXPECT_TRUE(keep->thread.IsCurrent()); });
        // Reaching this line means the owner was destroyed here (a join from the worker itself
        // would have ended the process).
        SUCCEED();
    }
}
