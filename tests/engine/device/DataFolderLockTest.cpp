// One game per data folder: the lock is taken, refused to a second taker while held (naming the
// holder), waited for when asked, and free again once its holder lets it go or dies.
#include "engine/device/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Folder() {
    const auto folder = std::filesystem::path(testing::TempDir()) /
                        ("oto_lock_" + std::to_string(::getpid()) + "_" +
                         testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

TEST(DataFolderLock, ASecondTakerIsRefusedWithTheHoldersIdUntilTheFolderIsLetGo) {
    const std::string folder = Folder();
    oto::DataFolderLock first;
    ASSERT_EQ(first.Take(folder).kind, oto::DataFolderLock::Kind::Taken);
    std::ifstream file(folder + "/" + oto::DataFolderLock::kFileName);
    long written = 0;
    file >> written;
    EXPECT_EQ(written, static_cast<long>(::getpid()));

    oto::DataFolderLock second;
    const oto::DataFolderLock::Outcome busy = second.Take(folder);
    EXPECT_EQ(busy.kind, oto::DataFolderLock::Kind::Busy);
    EXPECT_EQ(busy.holderPid, static_cast<long>(::getpid()));
    EXPECT_FALSE(second.held());

    first.Release();
    EXPECT_EQ(second.Take(folder).kind, oto::DataFolderLock::Kind::Taken);
}

TEST(DataFolderLock, AKilledHolderLeavesNoLockAndAWaiterGetsItWhenTheHolderEnds) {
    const std::string folder = Folder();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The holder: takes the folder, says so, and waits to be killed.
        oto::DataFolderLock lock;
        const char ok = lock.Take(folder).kind == oto::DataFolderLock::Kind::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        for (;;) ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    oto::DataFolderLock waiter;
    long waitedFor = 0;
    // The waiter is told whom it waits for; the holder is killed while it waits.
    const oto::DataFolderLock::Outcome taken = waiter.Take(folder, [&](long pid) {
        waitedFor = pid;
        ::kill(child, SIGKILL);
    });
    EXPECT_EQ(taken.kind, oto::DataFolderLock::Kind::Taken);
    EXPECT_EQ(waitedFor, static_cast<long>(child));
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileFails) {
    const oto::DataFolderLock::Outcome outcome = oto::DataFolderLock().Take("/nonexistent/oto/folder");
    EXPECT_EQ(outcome.kind, oto::DataFolderLock::Kind::Failed);
    EXPECT_NE(outcome.error.find("otoclinic.lock"), std::string::npos) << outcome.error;
}

}  // namespace
