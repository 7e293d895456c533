// One writer per data folder: the lock is held until its owner lets go or ends, and says who
// holds it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <unistd.h>

#include "engine/host/DataFolderLock.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderLock, OneHolderAtATimeNamedByItsProcess)
{
    velmora_test::TempFolder folder;
    auto first = std::make_unique<DataFolderLock>();
    ASSERT_EQ(first->acquire(folder.path()), DataFolderLock::Result::Acquired);
    EXPECT_TRUE(first->isHeld());
    EXPECT_EQ(first->acquire(folder.path()), DataFolderLock::Result::Acquired) << "asking again is harmless";

    // Each lock opens the file afresh, so even a second lock of the same process is refused.
    DataFolderLock second;
    EXPECT_EQ(second.acquire(folder.path().substr(0, folder.path().size() - 1)),
              DataFolderLock::Result::HeldElsewhere);
    EXPECT_EQ(second.holderDescription(), "process " + std::to_string(getpid()));
    EXPECT_FALSE(second.isHeld());

    first.reset();
    EXPECT_EQ(second.acquire(folder.path()), DataFolderLock::Result::Acquired);
}

TEST(DataFolderLock, ALockFileLeftBehindDoesNotBlock)
{
    velmora_test::TempFolder folder;
    folder.write(DataFolderLock::kFileName, "999999\n");
    DataFolderLock lock;
    EXPECT_EQ(lock.acquire(folder.path()), DataFolderLock::Result::Acquired);
    std::ifstream file(folder.path() + DataFolderLock::kFileName);
    std::string holder;
    file >> holder;
    EXPECT_EQ(holder, std::to_string(getpid())) << "the file names its new holder";
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockIsReportedNotFatal)
{
    velmora_test::TempFolder folder;
    DataFolderLock lock;
    EXPECT_EQ(lock.acquire(folder.path() + "missing/"), DataFolderLock::Result::Unavailable);
    EXPECT_FALSE(lock.isHeld());
}

} // namespace
} // namespace engine
