/*
 * Runs the artwork viewer's print and replay actions against a shell script and checks the
 * arguments it received, the progress bar, the status text and the path of the print. SetUp points
 * the data folder, preferences and share sheet at a fresh temporary directory and opens the viewer
 * on one gallery image. A test calls StandIn before Print or Replay, because that is what sets the
 * program to launch. The script runs in real time beside the stepped frames, so RunToEnd has to
 * sleep as well as step.
 */
#include "game/UI/ViewerReplay.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Screen.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/ShareSheet.h"
#include "engine/Testing/TestLoop.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GalleryManager.h"
#include "game/UI/ArtworkUI.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace game {
namespace {

namespace fs = std::filesystem;

// The viewer's buttons against a stand-in for `dripswing replay`: a script that notes its
// arguments, reports half its progress and ends with the exit code the test asks for.
class ViewerReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "viewer-replay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ds::DataFolder::SetPath(folder);
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        ds::ShareSheet::SetFolder(folder / "Share");
        // Dropped after the data folder has moved, so that a gallery left from earlier cannot go
        // on using the old paths.
        GalleryManager::DestroyInstance();
        ds::Screen::SetSize(540, 960);
        ds::GameObject& root = ds::UIFactory::CreateCanvas("Canvas").gameObject();
        view = &ArtworkUI::Create(root, "ArtworkMenu");
        replay = &ViewerReplay::Create(*view);
        // The id 1234 comes back in the picture path and in the name of the print, print-1234.png.
        view->ShownGalleryImage = GalleryImage{1234, 3, false};
        view->Show(false);
        loop.Step();
    }
    // The program path and the share folder are static, so without this reset a later test would
    // inherit paths into a deleted folder.
    void TearDown() override {
        ViewerReplay::Program().clear();
        GalleryManager::DestroyInstance();
        ds::ShareSheet::SetFolder({});
        fs::remove_all(folder);
    }

    void StandIn(int exitCode) {
        const fs::path script = folder / "replay.sh";
        // The script writes its arguments as one line, and its 0.2 second sleep keeps it alive
        // long enough for frames to show the reported progress.
        std::ofstream(script) << "#!/bin/sh\necho \"$@\" > '" << (folder / "args").string()
                              << "'\necho 'progress 0.5'\nsleep 0.2\nexit " << exitCode << "\n";
        // A newly written file is not executable, and the script is launched directly.
        fs::permissions(script, fs::perms::owner_all);
        ViewerReplay::Program() = script;
    }
    // Steps frames while the stand-in runs (it takes real time), noting the bar's fill.
    float RunToEnd() {
        float most = 0.0f;
        // At 10 ms a turn the 500 turns end a hung run after roughly five seconds, and the checks
        // that follow then fail instead of blocking.
        for (int i = 0; i < 500 && replay->Busy(); ++i) {
            loop.Step();
            most = std::max(most, replay->ProgressFill->fillAmount);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        loop.Step();
        return most;
    }
    std::string Arguments() {
        std::ifstream in(folder / "args");
        std::string line;
        std::getline(in, line);
        return line;
    }
    std::string Status() { return replay->StatusText->text; }

    ds::TestLoop loop;
    fs::path folder;
    ArtworkUI* view = nullptr;
    ViewerReplay* replay = nullptr;
};

TEST_F(ViewerReplayTest, PrintRunsAFourTimesReplayIntoTheShareFolderWithABar) {
    StandIn(0);
    replay->Print();
    EXPECT_TRUE(replay->ProgressBar->activeSelf());
    EXPECT_EQ(Status(), Localization::Instance().GetString("gallery.printing"));
    // The script reports nothing but 0.5, so no frame up to the one in which the run ends may show
    // a fuller bar.
    EXPECT_FLOAT_EQ(RunToEnd(), 0.5f);
    const std::string picture = GalleryManager::Instance().GetImagePath(1234, false);
    const fs::path print = folder / "Share" / "print-1234.png";
    EXPECT_EQ(Arguments(), "replay " + picture + " --progress --scale 4 --out " + print.string());
    EXPECT_EQ(replay->LastPrint(), print);
    EXPECT_FALSE(replay->ProgressBar->activeSelf());
    EXPECT_EQ(Status(), Localization::Instance().GetString("gallery.printSaved"));
}

TEST_F(ViewerReplayTest, APictureWithoutARecipeSaysSoAndABrokenRunSaysItFailed) {
    struct Case {
        int exitCode;
        const char* statusKey;
    };
    // Exit code 2 stands for a picture that cannot be replayed and 1 for a failed run. Both go
    // through the same viewer, so the second pass also shows that a failure leaves it ready to
    // start again.
    for (const Case c : {Case{2, "gallery.cannotReplay"}, Case{1, "gallery.replayFailed"}}) {
        StandIn(c.exitCode);
        replay->Replay();
        RunToEnd();
        EXPECT_NE(Arguments().find("--timelapse"), std::string::npos);
        EXPECT_EQ(Status(), Localization::Instance().GetString(c.statusKey)) << c.exitCode;
        EXPECT_FALSE(replay->Busy());
    }
}

TEST_F(ViewerReplayTest, ClosingTheViewerEndsARunningReplay) {
    StandIn(0);
    replay->Replay();
    ASSERT_TRUE(replay->Busy());
    // No frame is stepped after this, so hiding the viewer must itself end the run and hide the
    // bar.
    view->gameObject().SetActive(false);
    EXPECT_FALSE(replay->Busy());
    EXPECT_FALSE(replay->ProgressBar->activeSelf());
}

}  // namespace
}  // namespace game
