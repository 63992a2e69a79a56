/*
 * Checks how errno values map to storage problems, then what a series of reports prints and which
 * problem stays current. Printing and ranking are separate: a new kind of problem gets its line
 * even when a more specific one is already held.
 */
#include "engine/Platform/StorageHealth.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace ds {
namespace {

TEST(StorageHealthTest, ReportsKeepTheMostSpecificProblemAndPrintOnceEach) {
    StorageHealth::Reset();
    const std::pair<int, StorageProblem> errors[] = {
        {ENOSPC, StorageProblem::DiskFull}, {EFBIG, StorageProblem::DiskFull},
        {EDQUOT, StorageProblem::DiskFull}, {EROFS, StorageProblem::ReadOnly},
        {EACCES, StorageProblem::ReadOnly}, {EIO, StorageProblem::Unwritable},
    };
    for (const auto& [error, problem] : errors)
        EXPECT_EQ(StorageHealth::FromErrno(error), problem) << error;

    EXPECT_EQ(StorageHealth::Current(), StorageProblem::None);
    testing::internal::CaptureStderr();
    StorageHealth::Report(StorageProblem::ReadOnly, "prefs.sqlite");
    // Same kind as the report before it, so nothing is printed although the file differs; the
    // expected text has three lines for four reports.
    StorageHealth::Report(StorageProblem::ReadOnly, "Gallery/1.png");
    StorageHealth::Report(StorageProblem::DiskFull, "Gallery/2.png");
    // Printed as a new kind, yet Current stays DiskFull, because a general failure says less than
    // a full disk.
    StorageHealth::Report(StorageProblem::Unwritable, "Gallery/3.png");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed,
              "dripswing: progress cannot be saved: the data folder is read-only (prefs.sqlite)\n"
              "dripswing: progress cannot be saved: the disk is full (Gallery/2.png)\n"
              "dripswing: progress cannot be saved: a write failed (Gallery/3.png)\n");
    EXPECT_EQ(StorageHealth::Current(), StorageProblem::DiskFull) << "the most specific stays";
    StorageHealth::Reset();
    EXPECT_EQ(StorageHealth::Current(), StorageProblem::None);
}

}  // namespace
}  // namespace ds
