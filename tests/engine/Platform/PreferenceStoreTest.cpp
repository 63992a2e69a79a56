/*
 * Exercises PreferenceStore against real SQLite files in a temporary folder: values round-trip,
 * batches, damaged files, unusable locations, a full disk and a writer killed in mid-run. Most
 * checks follow one pattern, writing through one store object, letting its scope close it, then
 * opening a second object on the same path to see what reached the disk. QuitRequest and
 * StorageHealth hold state for the whole process, so tests that depend on them reset them around
 * the step they check. The disk-limit and kill tests fork, because what they do to the process
 * would otherwise end or cripple the test runner.
 */
#include "engine/Platform/PreferenceStore.h"

#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/StorageHealth.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>

using ds::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder of its own, so leftover logs or files moved aside by one test
// cannot be counted by another.
class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the writable buffer of the
        // string; afterwards pattern holds the name of the folder it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "prefs.sqlite";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Files the store moved aside because they could not be read.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path folder;
    fs::path file;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripAndSurviveReopening) {
    // The explicit length of 3 keeps the zero byte and the b; built from the bare literal, the
    // string would stop at the zero and hold just "a".
    const std::string withNul("a\0b", 3);
    // Used as a key below. Its quote would end a string literal if keys were pasted into the SQL
    // text, so reading 7 back shows that it is handled as data.
    const std::string injection = "x'); DROP TABLE prefs; --";
    {
        PreferenceStore store(file);
        store.SetInt("StoreCredit", 42);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetString("CurrentFloorName", "floor1");
        store.SetString("empty", "");
        store.SetString("digits", "123");
        store.SetString("nul", withNul);
        store.SetString("unicode", "Grüße, 世界");
        store.SetInt(injection, 7);
        store.Save();
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("StoreCredit"), 42);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetString("CurrentFloorName"), "floor1");
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_TRUE(store.HasKey("empty"));
    // Text that looks like a number stays text.
    EXPECT_EQ(store.GetString("digits"), "123");
    EXPECT_EQ(store.GetInt("digits", -1), -1);
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetString("unicode"), "Grüße, 世界");
    EXPECT_EQ(store.GetInt(injection), 7);
    EXPECT_EQ(store.GetInt("absent", 5), 5);
    EXPECT_EQ(store.GetString("absent", "none"), "none");
}

// An ending run closes without the checkpoint (and its flushes): the log stays beside the store
// and the next open reads every write from it; a normal close folds the log in.
TEST_F(PreferenceStoreTest, ClosingWhileTheRunEndsKeepsTheLogAndEveryWrite) {
    // SQLite names its write-ahead log after the database plus "-wal"; += appends to the file
    // name, where / would have made a path inside it.
    fs::path log = file;
    log += "-wal";
    for (const bool ending : {false, true}) {
        SCOPED_TRACE(ending ? "run ending" : "normal close");
        {
            PreferenceStore store(file);
            store.SetInt("currentLevel", ending ? 8 : 7);
            // The request is placed while the store is still open, because the closing brace runs
            // the destructor and that is where the two cases differ.
            ds::QuitRequest::Reset();
            if (ending)
                ds::QuitRequest::Request(0);
        }
        // This has to come before the next open: the temporary store below closes normally and
        // folds the log in, which would remove the evidence.
        EXPECT_EQ(fs::exists(log), ending);
        ds::QuitRequest::Reset();
        EXPECT_EQ(PreferenceStore(file).GetInt("currentLevel"), ending ? 8 : 7);
    }
}

TEST_F(PreferenceStoreTest, SettingTheOtherKindReplacesTheValue) {
    PreferenceStore store(file);
    store.SetInt("k", 1);
    store.SetString("k", "one");
    // A key holds one value of one kind, so the string replaced the integer and GetInt falls back
    // to -1 instead of finding the old 1.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "one");
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"k", "one"}}));

    store.SetInt("k", 2);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetInt("k"), 2);
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"k", 2}}));
}

TEST_F(PreferenceStoreTest, HasDeleteAndDeleteAll) {
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", 1);
        store.SetString("b", "x");
        store.SetInt("c", 3);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));

        store.DeleteKey("a");
        // Deleting a key that does not exist must be harmless, leaving the other entries as they
        // were.
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 9), 9);
        EXPECT_TRUE(store.HasKey("b"));
        EXPECT_EQ(store.ToJson(), nlohmann::json({{"b", "x"}, {"c", 3}}));

        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.ToJson(), nlohmann::json::object());
        // Written after DeleteAll and checked after reopening, so the test covers both the wipe
        // and the later write reaching the file.
        store.SetInt("after", 1);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.ToJson(), nlohmann::json({{"after", 1}}));
}

TEST_F(PreferenceStoreTest, ToJsonIsOneObjectSortedByKey) {
    PreferenceStore store(file);
    EXPECT_EQ(store.ToJson().dump(), "{}");
    store.SetString("b", "two \"quoted\"");
    store.SetInt("a", -1);
    store.SetInt("C", 3);
    // Sorting goes by byte value, not alphabet: "C" is 67 and "a" is 97, so the capital comes
    // first although it was set last.
    EXPECT_EQ(store.ToJson().dump(), R"({"C":3,"a":-1,"b":"two \"quoted\""})");
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndPlayGoesOn) {
    const auto readFile = [this] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The inner scope closes the store first, so the file is complete when it is read. 2000 values
    // of 100 characters make over 200,000 bytes, so cutting it in half keeps the header but loses
    // many pages.
    const auto halfADatabase = [&] {
        {
            PreferenceStore full(file);
            for (int i = 0; i < 2000; ++i) {
                full.SetString("key" + std::to_string(i), std::string(100, 'v'));
            }
        }
        std::string bytes = readFile();
        bytes.resize(bytes.size() / 2);
        return bytes;
    };
    // A healthy SQLite file whose prefs table has other columns. Nothing in it is damaged, yet the
    // store must treat it like a broken file and set it aside.
    const auto otherShape = [&] {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, amount REAL)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return readFile();
    };
    // The length of 16 takes in the explicit zero byte after the 15 visible characters; that byte
    // belongs to SQLite's file signature.
    const std::string header("SQLite format 3\0", 16);
    const std::vector<std::pair<const char*, std::function<std::string()>>> cases = {
        {"garbage", [] { return std::string(4096, '\x5a'); }},
        {"header then garbage", [&] { return header + std::string(8192, '\x7f'); }},
        {"half a database", halfADatabase},
        {"a database of another shape", otherShape},
    };
    for (const auto& [name, makeBytes] : cases) {
        SCOPED_TRACE(name);
        // Each case starts from an empty folder; otherwise the file set aside by the case before
        // would break the count of one below.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string bytes = makeBytes();
        // The temporary stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file is closed before the store opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        {
            PreferenceStore store(file);
            EXPECT_EQ(store.ToJson(), nlohmann::json::object());
            store.SetInt("StoreCredit", 5);
            EXPECT_EQ(store.GetInt("StoreCredit"), 5);
        }
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream kept(aside[0], std::ios::binary);
        // The aside file must match byte for byte, so whatever the player had can still be
        // recovered from it.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);

        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetInt("StoreCredit"), 5);
        // Still one: the replacement file is a valid store, so opening it again sets nothing
        // aside.
        EXPECT_EQ(AsideFiles().size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, UnusableLocationKeepsPreferencesInMemory) {
    // A regular file stands where the parent folder would be, so neither the folder nor the
    // database can be created. Unlike permission bits, this also stops a test run as root.
    std::ofstream(folder / "not-a-folder") << "x";
    PreferenceStore store(folder / "not-a-folder" / "prefs.sqlite");
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.Save();
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"a", 1}, {"b", "x"}}));
}

TEST_F(PreferenceStoreTest, BatchKeepsAllItsWritesOrNone) {
    PreferenceStore store(file);
    store.SetInt("coins", 100);
    // Kept: every write, visible inside the batch already and after reopening.
    EXPECT_TRUE(store.Batch([&] {
        store.SetInt("coins", 40);
        store.SetString("UnlockedItems", ",floor2");
        EXPECT_EQ(store.GetInt("coins"), 40);
        // An inner batch joins the outer one.
        EXPECT_TRUE(store.Batch([&] {
            store.DeleteKey("gone");
            store.SetInt("level", 3);
        }));
    }));
    // Dropped: a throw anywhere, even one the outer writes catch, undoes the whole batch.
    EXPECT_THROW(store.Batch([&] {
        store.SetInt("coins", 0);
        throw std::runtime_error("purchase failed");
    }),
                 std::runtime_error);
    // The inner exception is caught, so the outer function ends normally, yet Batch must return
    // false. Level therefore stays 3 instead of 99, and UnlockedItems keeps ",floor2".
    EXPECT_FALSE(store.Batch([&] {
        store.SetInt("level", 99);
        try {
            store.Batch([&] {
                store.SetString("UnlockedItems", "");
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
    }));
    const nlohmann::json expected = {{"coins", 40}, {"UnlockedItems", ",floor2"}, {"level", 3}};
    EXPECT_EQ(store.ToJson(), expected);
    // Writes after a dropped batch commit as usual.
    store.SetInt("after", 1);
    // The first store is still open here, so a second one can see the value only if the write was
    // committed and no transaction from the dropped batches was left open.
    EXPECT_EQ(PreferenceStore(file).GetInt("after"), 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 40);
}

// A store file that cannot be opened for writing (here: its shared-memory file is a folder, as
// a read-only mount makes it impossible to create) is read and played from a copy in memory;
// nothing reaches the file, and reading it for a dump changes nothing on disk.
TEST_F(PreferenceStoreTest, AnUnwritableStoreIsPlayedFromACopyAndDumpedWithoutChanges) {
    {
        PreferenceStore store(file);
        store.SetInt("currentLevel", 12);
        store.SetString("GALLERY", "{}");
    }
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Taken after the writing store has closed, so the names are settled and a side file left by
    // ReadFile would show as a difference.
    const std::vector<std::string> before = listing();
    std::string error;
    const auto dumped = PreferenceStore::ReadFile(file, error);
    ASSERT_TRUE(dumped) << error;
    EXPECT_EQ(*dumped, nlohmann::json({{"GALLERY", "{}"}, {"currentLevel", 12}}));
    EXPECT_EQ(listing(), before) << "a dump leaves the folder as it was";
    EXPECT_FALSE(PreferenceStore::ReadFile(folder / "typo" / "prefs.sqlite", error));
    EXPECT_NE(error.find("no preference store"), std::string::npos);
    // A mistyped path must be reported without creating the folder it names.
    EXPECT_FALSE(fs::exists(folder / "typo"));

    fs::create_directories(folder / "prefs.sqlite-shm");
    // StorageHealth prints a problem once until it is reset, so without this an earlier report in
    // the same process could swallow the message expected below.
    ds::StorageHealth::Reset();
    testing::internal::CaptureStderr();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("currentLevel"), 12) << "the real progress, read";
        store.SetInt("currentLevel", 13);
        EXPECT_FALSE(store.KeptOnDisk());
        EXPECT_TRUE(store.Batch([&] { store.SetInt("StoreCredit", 5); }));
        EXPECT_EQ(store.GetInt("currentLevel"), 13) << "the session plays on";
        EXPECT_EQ(store.GetInt("StoreCredit"), 5);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("progress cannot be saved"),
              std::string::npos);
    EXPECT_NE(ds::StorageHealth::Current(), ds::StorageProblem::None);
    ds::StorageHealth::Reset();
    // The obstacle goes before the last open, so the file itself is read. It must still hold level
    // 12 and no StoreCredit: the 13 and the 5 lived in memory alone.
    fs::remove(folder / "prefs.sqlite-shm");
    EXPECT_TRUE(AsideFiles().empty()) << "an intact store is never moved aside";
    EXPECT_EQ(PreferenceStore(file).ToJson(),
              nlohmann::json({{"GALLERY", "{}"}, {"currentLevel", 12}}));
}

// A disk that fills during play (here: the file size limit, which fails writes as a full disk
// does): the write that hit it and every later one go on in memory, the player is told, and the
// file keeps everything written before.
TEST_F(PreferenceStoreTest, AFullDiskKeepsTheFileIntactAndPlaysOnInMemory) {
    {
        PreferenceStore store(file);
        store.SetInt("currentLevel", 3);
        store.Save();
    }
    // The size limit and the ignored signal apply to a whole process, so they are confined to a
    // child. Its failed expectations would not reach the parent's test result, hence the exit
    // status as the report.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        // Opened before the limit is set, so opening succeeds and the first write to fail is one
        // made during play.
        PreferenceStore store(file);
        // By default SIGXFSZ kills the process that exceeds the limit; when it is ignored, the
        // write returns an error instead, as it does on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // No file may grow from here on.
        const rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        ds::StorageHealth::Reset();
        const std::string big(64 * 1024, 'x');
        store.SetString("big", big);
        // Each check owns one bit: 1 still claims to be on disk, 2 lost the big value, 4 the batch
        // failed, 8 its values are not visible, 16 the problem is not DiskFull. An exit status of
        // 10 thus means that checks 2 and 8 failed.
        failed |= store.KeptOnDisk() ? 1 : 0;
        failed |= store.GetString("big") == big ? 0 : 2;
        failed |= store.Batch([&] {
            store.SetInt("currentLevel", 4);
            store.SetInt("StoreCredit", 10);
        })
                      ? 0
                      : 4;
        failed |= store.GetInt("currentLevel") == 4 && store.GetInt("StoreCredit") == 10 ? 0 : 8;
        failed |= ds::StorageHealth::Current() == ds::StorageProblem::DiskFull ? 0 : 16;
        // _exit skips destructors and exit handlers, so the child neither closes the store nor
        // runs TearDown, which would delete the folder the parent is about to inspect.
        _exit(failed);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits)";
    PreferenceStore store(file);
    EXPECT_TRUE(store.KeptOnDisk());
    // Level 3 from before the limit is all that remains; neither the big string nor the batch may
    // have reached the file, not even in part.
    EXPECT_EQ(store.ToJson(), nlohmann::json({{"currentLevel", 3}}));
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferenceStoreTest, InstanceFollowsOpenInstanceAndStaysTheSameObject) {
    PreferenceStore::OpenInstance(folder / "first.sqlite");
    PreferenceStore& store = PreferenceStore::Instance();
    store.SetInt("where", 1);
    PreferenceStore::OpenInstance(folder / "second.sqlite");
    // Code may keep the reference from Instance: opening another file swaps what the object works
    // on, not the object, so store now reads second.sqlite and no longer sees the key.
    EXPECT_EQ(&PreferenceStore::Instance(), &store);
    EXPECT_FALSE(store.HasKey("where"));
    store.SetInt("where", 2);

    EXPECT_EQ(PreferenceStore(folder / "first.sqlite").GetInt("where"), 1);
    EXPECT_EQ(PreferenceStore(folder / "second.sqlite").GetInt("where"), 2);
}

// One acknowledged write, sent by the writer after the call returned.
struct Ack {
    std::int32_t slot;
    std::int32_t isString;
    std::int64_t value;
};

constexpr int kSlots = 16;

// The prefix keeps a slot's integer and its string under separate keys; under a shared key,
// setting one kind would replace the other and look like a lost write.
std::string SlotKey(int slot, bool isString) {
    return (isString ? "s" : "n") + std::to_string(slot);
}

// Writes rising values until it is killed or the pipe fails. Because values only grow, the parent
// can test for loss with a simple "not smaller than".
[[noreturn]] void RunWriter(const fs::path& file, int ackFd, std::int64_t firstValue) {
    PreferenceStore store(file);
    for (std::int64_t value = firstValue;; ++value) {
        // For example, 10,000,000 gives slot 0 and leaves remainder 1 by three, so it goes to n0
        // as an integer; 10,000,002 gives slot 2 and divides by three, so it goes to s2 as text.
        const int slot = static_cast<int>(value % kSlots);
        const bool isString = value % 3 == 0;
        if (isString) {
            store.SetString(SlotKey(slot, true), std::to_string(value));
        } else {
            store.SetInt(SlotKey(slot, false), static_cast<int>(value));
        }
        // A batch of three keys that must always be found equal.
        store.Batch([&] {
            store.SetInt("batch.a", static_cast<int>(value));
            store.SetString("batch.b", std::to_string(value));
            store.SetInt("batch.c", static_cast<int>(value));
        });
        // Sent after both the slot write and the batch have returned; sent any earlier, it would
        // vouch for a write that a kill could still rightly drop.
        const Ack ack{slot, isString ? 1 : 0, value};
        if (write(ackFd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) {
            _exit(1);
        }
    }
}

TEST_F(PreferenceStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
    // The trace prints the seed on a failure, so the same kill times can be drawn again, though
    // the exact moment within a write still depends on scheduling.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMs(5, 200);

    // Kept across rounds, with the newest value for each key, so every reopening also checks
    // writes acknowledged by earlier writers.
    std::map<std::pair<int, bool>, std::int64_t> acknowledged;
    std::size_t totalAcks = 0;
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Rounds start 10 million apart, so a later writer's values exceed an earlier one's.
            // The last of the 25 starts at 250,000,000, well below INT_MAX, so the casts to int
            // lose nothing.
            RunWriter(file, fds[1], (round + 1) * std::int64_t{10'000'000});
        }
        // While the parent held its own copy of the write end, reading would not reach end of file
        // after the child's death, and the final drain would hang.
        close(fds[1]);

        // Sizes are a divisor of the pipe's atomic write size, so no record arrives torn.
        std::string pending;
        // Collects acknowledgements until the deadline, or until end of file when untilEof is set;
        // the deadline is then ignored and poll waits without limit.
        const auto take = [&](bool untilEof, std::chrono::steady_clock::time_point deadline) {
            char buffer[4096];
            for (;;) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (!untilEof && left.count() <= 0) {
                    return;
                }
                pollfd p{fds[0], POLLIN, 0};
                // Zero means the wait ran out and a negative result that it was interrupted; both
                // go back to the top, where the deadline is checked again.
                if (poll(&p, 1, untilEof ? -1 : static_cast<int>(left.count())) <= 0) {
                    continue;
                }
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0) {
                    return;
                }
                pending.append(buffer, static_cast<std::size_t>(n));
                // One read may bring many records, so whole ones are peeled off the front and a
                // remainder would wait for the next read. memcpy avoids reading an Ack from an
                // address that may not be aligned for it.
                while (pending.size() >= sizeof(Ack)) {
                    Ack ack;
                    std::memcpy(&ack, pending.data(), sizeof ack);
                    pending.erase(0, sizeof ack);
                    acknowledged[{ack.slot, ack.isString != 0}] = ack.value;
                    ++totalAcks;
                }
            }
        };
        take(false,
             std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetimeMs(random)));
        // SIGKILL cannot be caught, so the writer gets no chance to close the store or finish a
        // batch.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Acknowledgements already in the pipe count too. With the child gone no write end is
        // left, so this reads the rest and then meets end of file.
        take(true, {});
        close(fds[0]);
        // A writer that left through _exit(1) was not interrupted, so its round would prove
        // nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        PreferenceStore store(file);
        for (const auto& [slot, value] : acknowledged) {
            const std::string key = SlotKey(slot.first, slot.second);
            // A write may land after its last acknowledgement, so a later value is fine.
            const std::int64_t stored =
                slot.second ? std::atoll(store.GetString(key).c_str()) : store.GetInt(key);
            ASSERT_GE(stored, value) << key << " lost an acknowledged write in round " << round;
        }
        const int a = store.GetInt("batch.a");
        ASSERT_EQ(std::to_string(a), store.GetString("batch.b", "0"))
            << "torn batch in round " << round;
        ASSERT_EQ(a, store.GetInt("batch.c")) << "torn batch in round " << round;
    }
    // Guards against an empty pass: if the writers were killed before doing real work, the loops
    // above would have had next to nothing to check.
    EXPECT_GT(totalAcks, 100u);
    EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
