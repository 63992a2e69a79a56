/*
 * Launches the game binary headless on a drive script against a local HTTP backend, then checks
 * its exit code, the requests that arrived, the preferences it left and its output. A Scenario
 * carries the backend's statuses, the preferences stored beforehand and the expected results. The
 * test registers routes, starts the server, writes the data folder and settings, and lets the game
 * end before it reads anything back. Route handlers run on the server's threads and share the list
 * of seen requests with the test, under a mutex.
 */
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PreferenceStore.h"
#include "game/Managers/GalleryManager.h"
#include "game/Support/NFT/NFTUtils.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "tests/engine/Platform/LocalServer.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

// POSIX leaves this declaration to the program; it is passed on so that the game inherits the
// test's environment.
extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Written to the settings, expected in the x-api-key header of the requests, and searched for in
// the game's output, where it must not appear.
constexpr const char* kApiKey = "3c2b1a09-8f7e-4d6c-b5a4-938271605f4e";
constexpr const char* kToken = "5f3e2d1c0b9a887766554433";
constexpr const char* kLink = "https://gallery.example/login?ott=DR1V3";
// Differs from kLink, so that a kept link can be told from a newly fetched one.
constexpr const char* kOldLink = "https://gallery.example/login?ott=0LD";

// How the local backend answers in one scenario; 0 leaves a route unanswered (404).
struct Scenario {
    // Names a file in the nft folder of the drive directory and, shortened, the test case.
    const char* script;
    int create = 0, upload = 200, mint = 201, linkStatus = 200;
    // Every answer waits this long (beyond the game's time-out of 0.5 s).
    std::chrono::milliseconds stall{0};
    // Preferences stored before the run.
    std::string storedEmail, storedLink;
    // The requests the backend must have seen, in order of arrival, and what the player's
    // preferences must hold afterwards.
    std::vector<std::string> requests;
    // The e-mail also serves to build the request bodies the backend must have received.
    std::string email, link;
    // The game's request time-out; generous unless the scenario is about timing out.
    double timeoutSeconds = 30.0;
};

// GoogleTest finds this by argument type; without it a failing case would be described by the raw
// bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.script;
}

// A copy of what one request carried, since the request object is only valid while its handler
// runs.
struct Seen {
    std::string path, apiKey, contentType, body, fileName, fileType, file;
};

class NFTDriveTest : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "nft-drive-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and the folder name is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work = pattern;
        fs::create_directories(work / "data");
    }
    void TearDown() override { fs::remove_all(work); }

    void Route(const std::string& path, int status, const std::string& body,
               std::chrono::milliseconds stall) {
        if (status == 0)
            return;
        // The path and body are captured by value, because the handler runs long after the
        // references passed to Route have ended.
        server.server.Post(path, [=, this](const httplib::Request& req, httplib::Response& res) {
            Seen seen;
            seen.path = req.path;
            seen.apiKey = req.get_header_value("x-api-key");
            seen.contentType = req.get_header_value("Content-Type");
            seen.body = req.body;
            // An upload sends its picture as a named form part; for other requests the three file
            // fields stay empty.
            if (req.has_file("file")) {
                const auto file = req.get_file_value("file");
                seen.fileName = file.filename;
                seen.fileType = file.content_type;
                seen.file = file.content;
            }
            {
                std::unique_lock lock(mutex);
                seen_.push_back(std::move(seen));
                // Recorded and announced before any waiting, so that a link handler already
                // waiting wakes up when the mint comes in.
                arrived.notify_all();
                // The success popup follows the link answer, and the script ends with it; so
                // that the upload-then-mint chain has run by then, the link answers only once
                // the mint has arrived (one of the orders the game must handle).
                if (path == "/v1/auth/genOtt" && linkWaitsForMint) {
                    // The wait releases the mutex, which lets the mint's handler record itself
                    // meanwhile. After 60 seconds the link is answered anyway, so a mint that
                    // never comes does not block the handler for good.
                    arrived.wait_for(lock, 60s, [this] {
                        return std::any_of(seen_.begin(), seen_.end(), [](const Seen& r) {
                            return r.path == "/v1/token/mint";
                        });
                    });
                }
            }
            // The delay comes after the lock is released; otherwise one stalled answer would hold
            // up the recording of other requests.
            std::this_thread::sleep_for(stall);
            res.status = status;
            res.set_content(body, "application/json");
        });
    }

    // One painting in the gallery and the scenario's preferences, as the game will find them.
    void PrepareDataFolder(const Scenario& s) {
        // The store is local, so it is gone before the game opens the same database file.
        ds::PreferenceStore store(work / "data" / "prefs.sqlite");
        ds::Image painting(120, 174);
        // A pixel takes four bytes, so the index moves by four and sets one whole pixel each time.
        for (std::size_t p = 0; p < painting.pixels.size(); p += 4) {
            painting.pixels[p] = 230;
            painting.pixels[p + 1] = 120;
            painting.pixels[p + 2] = 90;
            painting.pixels[p + 3] = 255;
        }
        GalleryManager gallery(&store, work / "data");
        ASSERT_TRUE(gallery.SaveImage(1, painting));
        // Empty values are not written at all, so the game finds these keys absent, as on a first
        // run.
        if (!s.storedEmail.empty())
            store.SetString(NFTUtils::USER_EMAIL, s.storedEmail);
        if (!s.storedLink.empty())
            store.SetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS, s.storedLink);
        // The time-out is written as a bare JSON number, for example 0.5, while the other values
        // are quoted. The stream is a temporary, so the file is closed and complete at the end of
        // the statement.
        std::ofstream(work / "settings.json")
            << R"({"nft":{"baseUrl":")" << server.Url("/v1") << R"(","apiKey":")" << kApiKey
            << R"(","gameTokenId":")" << kToken << R"(","timeoutSeconds":)" << s.timeoutSeconds
            << "}}";
    }

    // Runs the game on the script; its exit code, or -1 when it had to be stopped.
    int RunGame(const std::string& script) {
        const std::string game = DRIPSWING_GAME_BINARY;
        const std::string drive = std::string(DRIPSWING_DRIVE_DIR) + "/nft/" + script;
        std::vector<std::string> args = {game,         "--headless",
                                         "--data-dir", (work / "data").string(),
                                         "--settings", (work / "settings.json").string(),
                                         "--scene",    "GalleryPreview",
                                         "--drive",    drive};
        // The array holds pointers into the strings of args, which must therefore stay unchanged
        // until the spawn, and it has to end with a null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (work / "stderr.txt").string();
        const std::string output = (work / "stdout.txt").string();
        // Streams 2 and 1 go to files that the test reads later. Unlike a pipe that nobody
        // empties, a file cannot fill up and block the game.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A separate code tells a game that never started from one that was stopped.
        if (spawned != 0)
            return -2;
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        int status = 0;
        // With WNOHANG the call returns 0 while the game is still running, so this polls every 20
        // ms for up to 120 seconds.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // The killed process still has to be collected, or it would remain as a zombie.
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        // An end by signal, such as a crash, has no exit code and also gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string ReadText(const fs::path& file) {
        std::ifstream in(file);
        // Reads the whole file through a pair of stream iterators; a file that cannot be opened
        // gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path work;
    ds::test::LocalServer server;
    std::mutex mutex;
    std::condition_variable arrived;
    // Set before the server starts and left alone afterwards, so the handlers see one value
    // throughout.
    bool linkWaitsForMint = false;
    std::vector<Seen> seen_;
};

TEST_P(NFTDriveTest, TheScriptPassesAndTheBackendSeesTheFlow) {
    const Scenario& s = GetParam();
    // Only scenarios that expect a mint hold the link back; in the others the link's handler would
    // wait its full 60 seconds for nothing.
    linkWaitsForMint =
        std::find(s.requests.begin(), s.requests.end(), "/v1/token/mint") != s.requests.end();
    // One body serves the different create statuses: with 400 its error text marks a player who
    // already exists and the flow goes on, while with 500 the flow stops here.
    Route("/v1/players", s.create, R"({"status":"ok","error":"already registered"})", s.stall);
    Route("/v1/storage/upload", s.upload, R"({"data":{"location":"https://cdn.example/p.jpeg"}})",
          s.stall);
    Route("/v1/token/mint", s.mint, "{}", s.stall);
    Route("/v1/auth/genOtt", s.linkStatus, std::string(R"({"data":{"url":")") + kLink + "\"}}",
          s.stall);
    server.Start();
    PrepareDataFolder(s);

    const int code = RunGame(s.script);
    // The rest makes sense only after a script that passed, so the test stops here and shows the
    // game's error output.
    ASSERT_EQ(code, 0) << ReadText(work / "stderr.txt");

    std::vector<std::string> paths;
    {
        // The game may time out and exit while a stalled handler is still at work, so the list is
        // read under the lock.
        std::lock_guard lock(mutex);
        for (const Seen& r : seen_) {
            paths.push_back(r.path);
            EXPECT_EQ(r.apiKey, kApiKey) << r.path;
            if (r.path == "/v1/storage/upload") {
                EXPECT_EQ(r.fileName, "filename.jpeg");
                EXPECT_EQ(r.fileType, "image/jpeg");
                const auto jpeg = ds::ImageCodec::DecodeJpeg(
                    std::vector<std::uint8_t>(r.file.begin(), r.file.end()));
                ASSERT_TRUE(jpeg);
                EXPECT_EQ(jpeg->width, 120);  // the full painting, not its thumbnail
            } else {
                EXPECT_EQ(r.contentType, "application/json") << r.path;
            }
            if (r.path == "/v1/players") {
                EXPECT_EQ(r.body, "{\"name\":\"" + s.email.substr(0, s.email.find('@')) +
                                      "\",\"email\":\"" + s.email + "\",\"externalPlayerId\":\"" +
                                      s.email.substr(0, s.email.find('@')) + "\"}");
            }
            if (r.path == "/v1/token/mint") {
                // The image address is the one the upload route answered with, which ties the mint
                // to that answer.
                EXPECT_EQ(r.body, std::string(R"({"amount":1,"gameTokenId":")") + kToken +
                                      R"(","imageUrl":"https://cdn.example/p.jpeg",)"
                                      R"("attributes":{"damage":""},"email":")" +
                                      s.email + "\"}");
            }
            if (r.path == "/v1/auth/genOtt") {
                EXPECT_EQ(r.body, R"({"type":"email","value":")" + s.email + "\"}");
            }
        }
    }
    // Upload-then-mint and the link run side by side: compare the order where it is fixed.
    std::vector<std::string> sorted = paths, expected = s.requests;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    // Without a stored e-mail the player request must come first. The invalid e-mail scenario
    // sends nothing, so the list may be empty and must be tested before front is called.
    if (s.storedEmail.empty() && !paths.empty()) {
        EXPECT_EQ(paths.front(), "/v1/players");
    }
    const auto upload = std::find(paths.begin(), paths.end(), "/v1/storage/upload");
    const auto mint = std::find(paths.begin(), paths.end(), "/v1/token/mint");
    // Had no upload arrived, its iterator would be the end of the list and the comparison would
    // fail, as it should.
    if (mint != paths.end()) {
        EXPECT_LT(upload, mint);
    }

    // Opened only once the game has ended, so it shows what the run left on disk.
    ds::PreferenceStore store(work / "data" / "prefs.sqlite");
    EXPECT_EQ(store.GetString(NFTUtils::USER_EMAIL, ""), s.email);
    EXPECT_EQ(store.GetString(NFT_APIHelper::NFT_ONE_TIME_LINK_PLAYER_PREFS, ""), s.link);
    // Whatever the game wrote out never carries the key or the link.
    for (const char* file : {"stdout.txt", "stderr.txt"}) {
        const std::string text = ReadText(work / file);
        EXPECT_EQ(text.find(kApiKey), std::string::npos) << file;
        EXPECT_EQ(text.find("DR1V3"), std::string::npos) << file;
    }
}

// Listed in the usual order of the flow, though the test sorts both sides before comparing them.
const std::vector<std::string> kWholeFlow = {"/v1/players", "/v1/storage/upload", "/v1/token/mint",
                                             "/v1/auth/genOtt"};
const std::vector<std::string> kWithoutCreate = {"/v1/storage/upload", "/v1/token/mint",
                                                 "/v1/auth/genOtt"};

// The values follow the order of the struct: script, four statuses, delay, stored e-mail and link,
// expected requests, expected e-mail and link, time-out. In the stalled case answers take 2
// seconds against a time-out of 0.5, so the upload never yields a location, no mint follows and
// the old link stays. When creating the player fails, the e-mail is kept but there is no link.
INSTANTIATE_TEST_SUITE_P(
    Scripts, NFTDriveTest,
    ::testing::Values(Scenario{"first_press.drive", 201, 200, 201, 200, 0ms, "", "", kWholeFlow,
                               "ann.lee@example.com", kLink},
                      Scenario{"second_press.drive", 201, 200, 201, 200, 0ms, "ann@example.com", "",
                               kWithoutCreate, "ann@example.com", kLink},
                      Scenario{"create_taken.drive", 400, 200, 201, 200, 0ms, "", "", kWholeFlow,
                               "ann@example.com", kLink},
                      Scenario{"create_fails.drive",
                               500,
                               200,
                               201,
                               200,
                               0ms,
                               "",
                               "",
                               {"/v1/players"},
                               "ann@example.com",
                               ""},
                      Scenario{"link_fails.drive", 201, 200, 201, 500, 0ms, "ann@example.com",
                               kOldLink, kWithoutCreate, "ann@example.com", kOldLink},
                      Scenario{"stalled_backend.drive",
                               201,
                               200,
                               201,
                               200,
                               2000ms,
                               "ann@example.com",
                               kOldLink,
                               {"/v1/storage/upload", "/v1/auth/genOtt"},
                               "ann@example.com",
                               kOldLink,
                               0.5},
                      Scenario{"invalid_email.drive", 201, 200, 201, 200, 0ms, "", "", {}, "", ""}),
    [](const ::testing::TestParamInfo<Scenario>& param) {
        // Test names may not contain a dot, so the ending is cut off and the underscores are
        // dropped: first_press.drive becomes firstpress.
        std::string name = param.param.script;
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
        return name;
    });

}  // namespace
}  // namespace game
