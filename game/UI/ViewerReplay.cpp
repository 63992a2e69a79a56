/*
 * Takes a replay or print job from button press to result. Replay and Print choose the arguments
 * and Run starts the child process, whose lines move the bar through OnLine and whose end reaches
 * OnExit. A print ends there; a time-lapse goes on to a worker thread, which hands its frames over
 * through the future `decoding`. Update polls that future, then picks the frame to show by the
 * clock. Busy spans these phases, and Run refuses a new job during them.
 */
#include "game/UI/ViewerReplay.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Platform/BoundedFile.h"
#include "engine/Platform/ChildProcess.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ShareSheet.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIFactory.h"
#include "engine/UI/UIImage.h"
#include "game/Localization/Localization.h"
#include "game/Managers/GalleryManager.h"
#include "game/UI/ArtworkUI.h"
#include "game/UI/ButtonSoundPlayer.h"
#include "game/UI/HudStyle.h"
#include "game/UI/HudWidgets.h"

namespace game {

namespace {

const ds::Color kReplayColor{0.33f, 0.74f, 0.70f, 1.0f};
const ds::Color kPrintColor{0.96f, 0.62f, 0.30f, 1.0f};
const ds::Color kTrack{0.90f, 0.86f, 0.84f, 1.0f};
// 64 shifted left by 20 bits is 67,108,864 bytes, the limit handed to the bounded read of the
// time-lapse file.
constexpr std::size_t kMaxTimelapseBytes = 64u << 20;

std::string Loc(const std::string& key) {
    return Localization::Instance().GetString(key);
}

// A pill button with its label.
ds::Button& Pill(ds::GameObject& parent, const char* name, const std::string& key, float x,
                 ds::Color color) {
    ds::Button& button =
        HudWidgets::PillButton(parent, name, Loc(key), {0.5f, 0.0f}, {400, 120}, color, {x, 120});
    button.gameObject().AddComponent<ButtonSoundPlayer>();
    return button;
}

}  // namespace

std::filesystem::path& ViewerReplay::Program() {
    static std::filesystem::path program;
    return program;
}

ViewerReplay& ViewerReplay::Create(ArtworkUI& view) {
    ds::GameObject& root = view.gameObject();
    auto& self = root.AddComponent<ViewerReplay>();
    self.viewer = &view;
    // Centres 430 apart and widths of 400 leave a gap of 30 between the pills and span 830
    // together, the width of the progress bar made below.
    ds::Button& replay = Pill(root, "ReplayButton", "gallery.replay", -215, kReplayColor);
    ds::Button& print = Pill(root, "PrintButton", "gallery.print", 215, kPrintColor);
    self.ReplayButton = &replay.gameObject();
    self.PrintButton = &print.gameObject();
    // The click handlers hold a Ref and test it before each call, rather than keeping a plain
    // pointer to the component.
    ds::Ref<ViewerReplay> me(&self);
    HudWidgets::KeepSubscription(replay, replay.onClick.Subscribe([me] {
        if (me)
            me->Replay();
    }));
    HudWidgets::KeepSubscription(print, print.onClick.Subscribe([me] {
        if (me)
            me->Print();
    }));

    ds::UIImage& track = ds::UIFactory::CreateImage(root, "ReplayProgress", {0.5f, 0.0f}, {830, 26},
                                                    kTrack, {0, 212});
    track.raycastTarget = false;
    ds::UIImage& fill = ds::UIFactory::CreateImage(track.gameObject(), "Fill", {0.5f, 0.5f},
                                                   {830, 26}, kPrintColor, {0, 0});
    fill.raycastTarget = false;
    fill.filled = true;
    // With a horizontal fill, SetProgress moves the bar by changing fillAmount alone; the
    // rectangle keeps its 830 width.
    fill.fillMethod = ds::UIImage::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    self.ProgressBar = &track.gameObject();
    self.ProgressFill = &fill;
    ds::Text& status = HudWidgets::Label(root, "ReplayStatus", "", 38, {0.5f, 0.0f}, {1040, 60},
                                         ds::Color::White(), {0, 262}, false);
    self.StatusText = &status;
    // Hiding the track hides the fill inside it as well. Run shows it once a process has started;
    // OnExit and Reset hide it again.
    track.gameObject().SetActive(false);
    return self;
}

// The three tests match the phases in order: child process, decoding on the worker, playback.
// OnExit clears `job` before it starts decoding, so the first test alone would report a replay as
// finished too early.
bool ViewerReplay::Busy() const {
    return job != Job::None || decoding.valid() || playStart >= 0.0;
}

void ViewerReplay::OnEnable() {
    // A viewer opened again starts without the last painting's status.
    SetStatus("");
}

void ViewerReplay::OnDisable() {
    Reset();
}

void ViewerReplay::Reset() {
    process.reset();
    job = Job::None;
    // Playback puts frames in place of the viewer's picture, so the original goes back only if
    // playback was running. This has to come before the lines that clear `playStart` and
    // `original`.
    if (playStart >= 0.0 && original && viewer)
        viewer->SetArtworkImage(original);
    playStart = -1.0;
    frames.clear();
    frameEnds.clear();
    original.reset();
    if (ds::GameObject* bar = ProgressBar.get())
        bar->SetActive(false);
}

// Takes a localization key, not finished text; an empty key clears the line without a lookup.
void ViewerReplay::SetStatus(const std::string& key) {
    if (ds::Text* t = StatusText.get())
        t->text = key.empty() ? "" : Loc(key);
}

void ViewerReplay::SetProgress(float amount) {
    if (ds::UIImage* fill = ProgressFill.get())
        fill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// Needs a live viewer with a gallery picture and no job in progress; otherwise it returns without
// a message and leaves the current status as it is.
void ViewerReplay::Run(Job kind, std::vector<std::string> arguments) {
    ArtworkUI* view = viewer.get();
    if (Busy() || view == nullptr || !view->ShownGalleryImage)
        return;
    const std::filesystem::path program =
        Program().empty() ? ds::ChildProcess::SelfExecutable() : Program();
    const std::string picture =
        GalleryManager::Instance().GetImagePath(view->ShownGalleryImage->id, false);
    // The job's own options follow the common ones, so a print runs as: program, replay, picture
    // path, --progress, --scale, 4, --out, target path.
    std::vector<std::string> argv = {program.string(), "replay", picture, "--progress"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ds::Ref<ViewerReplay> me(this);
    process = ds::ChildProcess::Start(
        argv,
        [me](const std::string& line) {
            if (me)
                me->OnLine(line);
        },
        [me](int code) {
            if (me)
                me->OnExit(code);
        });
    // `job` is still None here, so Busy stays false after a failed start and the player can press
    // the button again.
    if (!process) {
        SetStatus("gallery.replayFailed");
        return;
    }
    job = kind;
    SetProgress(0.0f);
    SetStatus(kind == Job::Print ? "gallery.printing" : "gallery.replaying");
    if (ds::GameObject* bar = ProgressBar.get())
        bar->SetActive(true);
}

void ViewerReplay::Replay() {
    const std::filesystem::path folder = ds::DataFolder::Path() / "Replay";
    // This overload reports failure through `error` instead of throwing, and a folder that exists
    // already is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    output = folder / "timelapse.webp";
    // std::to_string writes the double 3.0 as "3.000000", so the child has to read the seconds as
    // a decimal number.
    Run(Job::Replay,
        {"--out", (folder / "replay.png").string(), "--timelapse", output.string(), "--fps",
         std::to_string(kReplayFps), "--seconds", std::to_string(kReplaySeconds)});
}

void ViewerReplay::Print() {
    ArtworkUI* view = viewer.get();
    // Run makes the same test, but the picture's id is needed before that for the file name.
    if (view == nullptr || !view->ShownGalleryImage)
        return;
    const std::filesystem::path folder = ds::ShareSheet::Folder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    output = folder / ("print-" + std::to_string(view->ShownGalleryImage->id) + ".png");
    Run(Job::Print, {"--scale", std::to_string(kPrintScale), "--out", output.string()});
}

void ViewerReplay::OnLine(const std::string& line) {
    // "progress 0.42" lines from the replaying process.
    constexpr std::string_view kPrefix = "progress ";
    // rfind with position 0 matches at the start of the line only, so other output is ignored.
    // "progress 0.42" leaves "0.42" to parse and fills 42 percent; text that is no number parses
    // as 0.
    if (line.rfind(kPrefix, 0) == 0)
        SetProgress(std::strtof(line.c_str() + kPrefix.size(), nullptr));
}

void ViewerReplay::OnExit(int code) {
    // Kept before `job` is cleared, because it decides below whether a print is reported or a
    // time-lapse is decoded.
    const Job finished = job;
    process.reset();
    job = Job::None;
    if (ds::GameObject* bar = ProgressBar.get())
        bar->SetActive(false);
    if (code != 0) {
        // 2: the picture carries no usable recipe; anything else went wrong on the way.
        SetStatus(code == 2 ? "gallery.cannotReplay" : "gallery.replayFailed");
        return;
    }
    if (finished == Job::Print) {
        lastPrint = output;
        SetStatus("gallery.printSaved");
        return;
    }
    SetStatus("");
    // Decoding the time-lapse takes some tens of milliseconds: a worker does it.
    decoding = std::async(std::launch::async, [file = output] {
        // The worker gets its own copy of the path and touches no member of the component. An
        // unreadable file yields an empty list, which Update reports as a failed replay.
        const ds::BoundedFile::Result read = ds::BoundedFile::Read(file, kMaxTimelapseBytes);
        if (!read.bytes)
            return std::vector<ds::AnimatedWebp::Frame>{};
        const std::vector<std::uint8_t> bytes(read.bytes->begin(), read.bytes->end());
        return ds::AnimatedWebp::Decode(bytes, 1000, 4096);
    });
}

void ViewerReplay::Update() {
    // A wait of zero seconds only asks whether the worker is done, so the frame does not block on
    // it.
    if (decoding.valid() &&
        decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // get() also empties the future: valid() is false from here on, so this block runs once
        // per time-lapse and Busy no longer counts the decoding.
        std::vector<ds::AnimatedWebp::Frame> decoded = decoding.get();
        ArtworkUI* view = viewer.get();
        if (decoded.empty() || view == nullptr) {
            SetStatus("gallery.replayFailed");
            return;
        }
        // `frames` and `frameEnds` are filled in step, so that one index serves both; they must be
        // cleared together too.
        for (ds::AnimatedWebp::Frame& f : decoded) {
            frames.push_back(std::make_shared<const ds::Image>(std::move(f.image)));
            frameEnds.push_back(f.endMs);
        }
        // Taken before the first frame is shown, since afterwards ShownImage would return a frame
        // of the time-lapse.
        original = view->ShownImage();
        playStart = ds::Time::UnscaledTime();
    }
    if (playStart < 0.0 || frames.empty())
        return;
    // The frames play on real time, so a paused game does not stop them.
    const int ms = static_cast<int>((ds::Time::UnscaledTime() - playStart) * 1000.0);
    // Finds the first frame that ends later than now, which needs end times in rising order. With
    // ends 50, 100 and 150, time 49 gives frame 0, time 50 gives frame 1, and time 150 gives
    // end(), the finish of the playback.
    const auto at = std::upper_bound(frameEnds.begin(), frameEnds.end(), ms);
    ArtworkUI* view = viewer.get();
    if (at == frameEnds.end() || view == nullptr) {
        // The last frame is the finished painting; the sharp original takes its place.
        if (view != nullptr && original)
            view->SetArtworkImage(original);
        // A negative start marks that nothing is playing; Busy and the early return above rely on
        // it.
        playStart = -1.0;
        frames.clear();
        frameEnds.clear();
        original.reset();
        return;
    }
    const std::size_t index = static_cast<std::size_t>(at - frameEnds.begin());
    // Compares pointers, not pixels, so a frame that stays up over several updates is set once.
    if (view->ShownImage() != frames[index])
        view->SetArtworkImage(frames[index]);
}

}  // namespace game
