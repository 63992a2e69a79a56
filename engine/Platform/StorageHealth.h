#pragma once

#include <string_view>

namespace ds {

// Why progress could not be saved, from least to most specific.
enum class StorageProblem {
    None,
    Unwritable,  // a write failed for another reason
    ReadOnly,    // the data folder or a file in it cannot be written
    DiskFull,    // no space left (or the file size limit reached)
};

// What the game knows about its storage this run. Whoever fails to save reports it here; the
// game shows a notice and unattended runs end with an error. Safe to use from any thread.
class StorageHealth {
public:
    // Records a problem. The first report of each kind prints one line to standard error,
    // whatever the log switch says: a player whose progress is not kept must hear of it.
    static void Report(StorageProblem problem, std::string_view what);
    // The most specific problem reported so far; None while everything was saved.
    static StorageProblem Current();
    // The problem an errno value stands for (EROFS, EACCES, EPERM, ENOSPC, EDQUOT, EFBIG).
    static StorageProblem FromErrno(int error);
    // "the disk is full", "the data folder is read-only" or "a write failed".
    static const char* Describe(StorageProblem problem);
    // Forgets every report (tests).
    static void Reset();
};

}  // namespace ds
