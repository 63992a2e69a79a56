#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "engine/Core/Routine.h"
#include "game/Data/LevelData.h"

namespace ds {
struct Image;
class PaintCanvas;
}  // namespace ds

namespace game {

struct ArtworkSource;
class GameManager;

// What a finished level leaves behind, for the autoplay summary and tests.
struct LevelResult {
    int levelIndex = 0;
    int levelNumber = 0;
    LevelType levelType = LevelType::Normal;
    int loops = 0;
    double gameSeconds = 0.0;
    std::int64_t galleryId = 0;
    // The painting is in the gallery (false: it could not be written, or nothing was captured).
    bool saved = false;
};

// The end of a level: soft completion when the goal is reached, completion a moment later, the
// extra-loops offer, keeping the painting in the gallery, and the unlock popup or the menu.
class LevelCompletion {
public:
    explicit LevelCompletion(GameManager& owner) : session(owner) {}
    LevelCompletion(const LevelCompletion&) = delete;
    LevelCompletion& operator=(const LevelCompletion&) = delete;

    // The frame's completion step once the loop goal is reached.
    void Step();
    void SoftCompleteLevel();
    void ContinueAfterSoftCompleteLevel();
    void CompleteLevel();
    bool ShouldLoopsRVButtonBeShown() const;
    // Shows or hides the extra-loops offer for this frame.
    void UpdateLoopsOffer();
    void WatchRVForLoops();
    void SkipRVForLoops();
    void ShowUnlockOrClaimScreen();
    // Starts keeping a completed level at once (capturing its painting) if its save has not
    // begun yet: the game is about to end.
    void SaveBeforeQuit();
    void ShowUnlockItemPopup();
    void OnTapToContinueClicked();
    // The finished painting, framed (flat canvases) or the paint layer of the model.
    std::shared_ptr<ds::Image> GetArtworkTexture();
    // What the capture of the finished painting reads; false without a painted canvas.
    bool GetArtworkSource(ArtworkSource& source);

    bool isSoftLevelComplete = false;
    bool isLevelComplete = false;
    // Game-clock time of the soft completion.
    double softLevelCompleteTime = 0.0;
    // Remote switches: extra loops may extend a completed level; a gradual pause comes first.
    bool configLonger20Loops = false;
    bool configLoopsPause = false;
    // The player declined the extra loops.
    bool isRVLoopsSkipped = false;
    LevelResult lastResult;

private:
    ds::Routine CompleteLevelRoutine();
    // Captures the painting into the hand-off; false (logged) when the capture failed.
    bool CaptureArtwork();
    // The same in two halves: the picture is taken at once and framed on a worker, then the
    // framed painting goes into the hand-off.
    struct ArtworkFraming {
        std::future<std::shared_ptr<const ds::Image>> framed;
        bool failed = false;
        // A 3D level's flat paint, copied once the photograph is framed and let go, so the
        // copy takes the photograph's storage instead of adding 16 MB while both are held.
        const ds::PaintCanvas* paintAfterFraming = nullptr;
    };
    ArtworkFraming BeginArtworkCapture();
    bool FinishArtworkCapture(ArtworkFraming& framing);
    // Hands the level's advance and its painting to the gallery, once.
    void BeginSave();
    void OnLevelSaved(std::int64_t galleryId);
    // After the dialog and the save: the unlock popup or the menu.
    void ContinueAfterSave();

    GameManager& session;
    int nextLevelIndex = 0;
    bool saveBegun = false;
    bool levelSaved = false;
    // The dialog was closed; the game moves on once the save is settled.
    bool continueRequested = false;
    // The throw log, ended at the capture (empty: none).
    std::string replayRecipe;
};

}  // namespace game
