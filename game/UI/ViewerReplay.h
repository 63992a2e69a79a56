#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Platform/AnimatedWebp.h"

namespace ds {
class ChildProcess;
class GameObject;
class Text;
class UIImage;
}  // namespace ds

namespace game {

class ArtworkUI;

// The gallery viewer's "Replay" and "Print". Both re-simulate the shown painting from the throw
// log in its picture, in a `dripswing replay` process of the game's own (off the main thread,
// with engine state of its own): Replay then plays a short time-lapse on the viewer's canvas,
// Print writes the painting four times larger into the share folder. A bar shows the progress.
class ViewerReplay : public ds::Component {
public:
    static constexpr int kPrintScale = 4;
    static constexpr double kReplaySeconds = 3.0;
    static constexpr int kReplayFps = 20;

    // Adds the buttons, the bar and the status line to the viewer.
    static ViewerReplay& Create(ArtworkUI& viewer);

    ds::Ref<ArtworkUI> viewer;
    ds::Ref<ds::GameObject> ReplayButton, PrintButton, ProgressBar;
    ds::Ref<ds::UIImage> ProgressFill;
    ds::Ref<ds::Text> StatusText;

    // The program that replays (the game's own executable unless set, e.g. by tests).
    static std::filesystem::path& Program();

    void Replay();
    void Print();
    bool Busy() const;
    // Where the last print went (empty before one finished).
    const std::filesystem::path& LastPrint() const { return lastPrint; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Job { None, Replay, Print };
    void Run(Job kind, std::vector<std::string> arguments);
    void OnLine(const std::string& line);
    void OnExit(int code);
    void SetStatus(const std::string& key);
    void SetProgress(float amount);
    void Reset();

    Job job = Job::None;
    std::unique_ptr<ds::ChildProcess> process;
    std::filesystem::path output;
    std::filesystem::path lastPrint;
    std::future<std::vector<ds::AnimatedWebp::Frame>> decoding;
    std::vector<std::shared_ptr<const ds::Image>> frames;
    std::vector<int> frameEnds;
    std::shared_ptr<const ds::Image> original;
    double playStart = -1.0;
};

}  // namespace game
