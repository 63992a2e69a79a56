/*
 * Remembers the worst storage problem reported and tells the player once per kind. Report raises
 * an atomic severity, logs the call and prints a line if that kind is new; Current reads the
 * severity without a lock. The numeric order of StorageProblem serves as the ranking, and each
 * value is also a bit position in the printed mask.
 */
#include "engine/Platform/StorageHealth.h"

#include "engine/Core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>

namespace ds {

namespace {

std::atomic<int> gCurrent{static_cast<int>(StorageProblem::None)};
std::mutex gPrintMutex;
// One bit per problem kind already printed.
unsigned gPrinted = 0;

}  // namespace

void StorageHealth::Report(StorageProblem problem, std::string_view what) {
    if (problem == StorageProblem::None)
        return;
    // The stored value only rises here: ReadOnly (2) gives way to DiskFull (3), never the reverse.
    // A failed exchange reloads seen, so the loop compares again with what another thread stored.
    int seen = gCurrent.load();
    while (seen < static_cast<int>(problem) &&
           !gCurrent.compare_exchange_weak(seen, static_cast<int>(problem))) {
    }
    Log::Error("Storage: progress cannot be saved ({}): {}", Describe(problem), what);
    // Test, mark and print share one lock, so two threads reporting the same kind print one line.
    std::lock_guard lock(gPrintMutex);
    const unsigned bit = 1u << static_cast<unsigned>(problem);
    if ((gPrinted & bit) != 0)
        return;
    gPrinted |= bit;
    const std::string line =
        "dripswing: progress cannot be saved: " + std::string(Describe(problem)) + " (" +
        std::string(what) + ")\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

StorageProblem StorageHealth::Current() {
    return static_cast<StorageProblem>(gCurrent.load());
}

StorageProblem StorageHealth::FromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return StorageProblem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageProblem::ReadOnly;
        default:
            return StorageProblem::Unwritable;
    }
}

const char* StorageHealth::Describe(StorageProblem problem) {
    switch (problem) {
        case StorageProblem::None:
            return "nothing is wrong";
        case StorageProblem::Unwritable:
            return "a write failed";
        case StorageProblem::ReadOnly:
            return "the data folder is read-only";
        case StorageProblem::DiskFull:
            return "the disk is full";
    }
    return "a write failed";
}

void StorageHealth::Reset() {
    gCurrent = static_cast<int>(StorageProblem::None);
    std::lock_guard lock(gPrintMutex);
    gPrinted = 0;
}

}  // namespace ds
