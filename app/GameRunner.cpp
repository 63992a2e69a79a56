#include "app/GameRunner.h"

#include "engine/Core/Engine.h"
#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"
#include "engine/Core/Random.h"
#include "engine/Core/Screen.h"
#include "engine/Debug/DebugCommands.h"
#include "engine/Drive/UIDriver.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/WebClient.h"
#include "engine/Render/RenderSystem.h"
#include "game/Data/DebugingConstants.h"
#include "game/Data/ProgressHelper.h"
#include "game/Game/DrawableObject.h"
#include "game/Managers/GalleryManager.h"
#include "game/Managers/GameManager.h"
#include "game/Scenes/ArtPrewarm.h"
#include "game/Scenes/Autoplay.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameSystems.h"
#include "game/Scenes/SandboxScene.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"
#include "game/Support/ApplicationFocus.h"
#include "game/UI/DebugActions.h"
#include "game/UI/DebugUI.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace ds::app {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A headless run with nothing else to do shows this many frames and ends.
constexpr int kDefaultHeadlessFrames = 120;

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

bool WritePng(const std::string& path, const Image& image) {
    const std::vector<std::uint8_t> bytes = ImageCodec::EncodePng(image);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Saves what the player finished before the run ends: a completed level whose save has not
// begun yet, and the paintings still being written.
void FinishSaves() {
    if (game::GameManager* manager = game::GameManager::Instance())
        manager->SaveBeforeQuit();
    game::GalleryManager::Instance().FinishBackgroundSaves();
    MainThreadQueue::Instance().Drain();
}

// The tester tools and the debug commands asked for on the command line, before the first scene.
int StartDebugTools(const AppOptions& options) {
    if (options.debugTools)
        game::DebugingConstants::ShowDebugMenuOnStart = true;
    game::DebugActions::Register();
    game::DebugUI::Create();
    for (const std::string& line : options.debugCommands) {
        const auto space = line.find(' ');
        const std::string name = line.substr(0, space);
        const auto result = DebugCommands::Instance().Run(
            name, space == std::string::npos ? "" : line.substr(space + 1));
        if (!result.ok) {
            std::cerr << "dripswing: --debug-command " << line << ": " << result.text << "\n";
            return 2;
        }
        if (!result.text.empty())
            std::cout << result.text << "\n";
    }
    return 0;
}

}  // namespace

int RunGame(const AppOptions& options) {
    // SIGTERM and SIGINT end the run at the next frame, after the saves (codes 143 and 130).
    QuitRequest::InstallSignalHandlers();
    // A drive script is read first, so a broken one stops the run before a window opens.
    std::optional<DriveScript> script;
    if (!options.drive.empty()) {
        std::string error;
        script = DriveScript::Load(options.drive, error);
        if (!script) {
            std::cerr << "dripswing: " << options.drive << ": " << error << "\n";
            return 2;
        }
    }
    if (options.seed)
        Random::InitState(*options.seed);

    WindowOptions windowOptions;
    if (!ParseWindowSize(options.window, windowOptions.width, windowOptions.height)) {
        std::cerr << "dripswing: --window wants WxH, e.g. 540x960\n";
        return 2;
    }
    if (options.safeArea.size() == 4) {
        const std::vector<int>& a = options.safeArea;
        Screen::SetSafeInsets({a[0], a[1], a[2], a[3]});
    }
    if (options.headless)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool chosenOffscreen = Window::ChooseVideoDriver();
    const bool headless = options.headless || chosenOffscreen;
    // Without a display and without a task, the game plays the next level unattended.
    const int autoplay =
        chosenOffscreen && !options.headless && options.onlySettings ? 1 : options.autoplay;
    if (chosenOffscreen && !options.headless) {
        std::cout << "dripswing: no display found, running headless"
                  << (autoplay > options.autoplay ? "; playing the next level" : "") << "\n";
    }
    if (headless) {
        windowOptions.vsync = false;
        // Nobody listens to a headless run: sounds go to SDL's silent driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    // Headless runs step exact frames, so a seeded run repeats exactly.
    Engine engine(headless ? std::unique_ptr<Clock>(std::make_unique<ManualClock>())
                           : std::unique_ptr<Clock>(std::make_unique<SteadyClock>()));
    auto renderSystem = RenderSystem::Create(windowOptions);
    if (!renderSystem) {
        std::cerr << "dripswing: could not open a window with OpenGL ES 3.0\n";
        return 1;
    }
    RenderSystem& render = *renderSystem;
    game::AddGameSystems(engine, std::move(renderSystem));
    // A GL context is up, so painted canvases upload their changed rectangles each frame.
    game::DrawableObject::SetGpuUploadEnabled(true);
    // Batch play draws only the frames it captures (screenshots; model photographs draw on
    // their own); the paintings come from the CPU canvas either way.
    if (headless && autoplay > 0 && !options.drawAllFrames)
        render.SetDrawOnlyCaptures(true);

    auto focus = render.OnApplicationFocus.Subscribe(&game::ApplicationFocus::OnApplicationFocus);
    // Unattended runs open no services dialogs, so nothing waits for an answer.
    game::ServicesFactory::Start(options.services, options.remoteConfig, !headless);
    game::ProgressHelper& progress = game::ProgressHelper::Instance();
    // --level N starts (and from then on continues) at level index N.
    if (options.level)
        progress.SetCurrentLevel(std::max(0, *options.level));
    // The level's generated pictures and the brushes are made on a worker from here on, so the
    // first level's load finds them ready.
    const game::ArtPrewarm prewarm;
    game::RegisterGameScenes();
    if (const int failed = StartDebugTools(options); failed != 0)
        return failed;
    const std::string first = options.scene.empty() ? game::DefaultScene() : options.scene;
    if (!engine.HasScene(first)) {
        std::cerr << "dripswing: there is no scene named '" << first << "'\n";
        return 2;
    }
    if (first == "sandbox" && autoplay > 0) {
        game::SandboxSettings sandbox = game::GetSandboxSettings();
        sandbox.autoplay = true;
        game::SetSandboxSettings(sandbox);
    }
    engine.LoadSceneNow(first);
    std::unique_ptr<UIDriver> driver;
    if (script) {
        driver = std::make_unique<UIDriver>(std::move(*script),
                                            std::filesystem::path(options.drive).filename());
        driver->Start(engine);
    }

    if (autoplay > 0 && first != "sandbox") {
        const int status = game::Autoplay::Run(engine, autoplay, std::cout, [&](long long frame) {
            if (render.QuitRequested())
                QuitRequest::Request(0);
            if (options.screenshot.empty())
                return;
            if (frame + 2 == options.frames)
                render.CaptureNextFrame();
            if (frame == options.frames && render.LastCapture() &&
                WritePng(options.screenshot, *render.LastCapture()))
                std::cout << "dripswing: wrote " << options.screenshot << "\n";
        });
        FinishSaves();
        // The unattended default run names the paintings it made.
        if (autoplay > options.autoplay) {
            for (const game::LevelResult& result : game::Autoplay::Results()) {
                if (result.galleryId != 0)
                    std::cout << "dripswing: painting saved to "
                              << game::GalleryManager::Instance().GetImagePath(result.galleryId,
                                                                               false)
                              << "\n";
            }
        }
        game::ServicesSdk::Reset();
        WebClient::SetInstance(nullptr);
        return status;
    }

    int frames = options.frames;
    if (headless && frames <= 0 && autoplay <= 0 && !driver)
        frames = kDefaultHeadlessFrames;
    // The sandbox's autoplay throws for a while: ten seconds of frames unless told otherwise.
    if (first == "sandbox" && autoplay > 0 && frames <= 0)
        frames = 600;
    if (!options.screenshot.empty() && frames <= 0)
        frames = 1;

    for (int frame = 0; !render.QuitRequested() && !QuitRequest::Pending(); ++frame) {
        const bool last = frames > 0 && frame + 1 >= frames;
        if (last && !options.screenshot.empty())
            render.CaptureNextFrame();
        const auto frameStart = std::chrono::steady_clock::now();
        if (headless) {
            engine.RunFrame(kHeadlessFrame);
        } else {
            engine.RunFrame();
            // Without vsync, hold to the target frame rate.
            const int fps = Application::TargetFrameRate();
            if (fps > 0) {
                std::this_thread::sleep_until(frameStart +
                                              std::chrono::microseconds(1000000 / fps));
            }
        }
        if (last || (driver && driver->Finished()))
            break;
    }
    // A closed window ends the run like a signal does: the saves below finish without waiting
    // on the disk's flushes.
    if (render.QuitRequested())
        QuitRequest::Request(0);
    int status = 0;
    if (driver) {
        status = driver->Finished() ? driver->ExitCode() : 1;
        if (status != 0) {
            std::cerr << "dripswing: "
                      << (driver->Finished() ? driver->Failure()
                                             : options.drive + ": the window closed first")
                      << "\n";
        }
        driver.reset();
    }

    if (!options.canvasOut.empty() && !game::WriteSandboxCanvas(options.canvasOut)) {
        std::cerr << "dripswing: could not write the canvas to " << options.canvasOut << "\n";
        return 1;
    }
    // Paintings still being written land in the gallery before the game goes.
    FinishSaves();
    // An open ad's callback runs while the game is still alive.
    game::ServicesSdk::Reset();
    // Stop the web worker at a known point, before the engine and SDL go.
    WebClient::SetInstance(nullptr);
    if (!options.screenshot.empty()) {
        if (!render.LastCapture() || !WritePng(options.screenshot, *render.LastCapture())) {
            std::cerr << "dripswing: could not write " << options.screenshot << "\n";
            return 1;
        }
        std::cout << "dripswing: wrote " << options.screenshot << "\n";
    }
    // A signal's exit code tells the caller why the run ended.
    if (QuitRequest::Pending() && QuitRequest::ExitCode() != 0)
        return QuitRequest::ExitCode();
    return status;
}

}  // namespace ds::app
