/*
 * Repaints a gallery picture by running its recorded throws through the game again, offscreen, and
 * writes a new PNG and, if asked, a time-lapse. AddReplayCommand binds the options, and RunReplay
 * does the work after the parse. It refuses bad input before it creates the scratch data folder,
 * the renderer and the engine, then simulates, then writes the files.
 */
#include "app/ReplayCommand.h"

#include "engine/Core/Engine.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PngText.h"
#include "engine/Platform/WebClient.h"
#include "engine/Render/RenderSystem.h"
#include "game/Game/DrawableObject.h"
#include "game/Managers/GalleryManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/Scenes/GameSystems.h"
#include "game/Scenes/PaintingReplay.h"
#include "game/Scenes/Timelapse.h"
#include "game/Services/ServicesFactory.h"
#include "game/Services/ServicesSdk.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace ds::app {

namespace {

// Returns 2 so that a check can refuse and leave in one statement; failures after the checks give
// 1.
int Refuse(const std::string& file, const std::string& reason) {
    std::cerr << "dripswing: replay: " << file << ": " << reason << "\n";
    return 2;
}

// Empty bytes count as a failure too, though the file has been created or truncated by then.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out) && !bytes.empty();
}

// A data folder of the replay's own, so replaying leaves the player's progress alone.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        // The process id keeps replays that run at the same time in separate folders.
        path = std::filesystem::temp_directory_path() /
               ("dripswing-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        DataFolder::SetPath(path);
    }
    ~ScratchFolder() {
        // With an error code a failed delete is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

CLI::App& AddReplayCommand(CLI::App& cli, ReplayOptions& o) {
    CLI::App& replay = *cli.add_subcommand(
        "replay", "Re-simulate a gallery painting from the throw log it carries");
    replay.add_option("file", o.file, "A gallery painting (PNG)")->required();
    replay.add_option("--out", o.out, "Write the painting here (default: FILE-replay.png)");
    replay.add_option("--scale", o.scale, "Paint a print K times larger (1 to 4)");
    replay.add_option("--timelapse", o.timelapse, "Write an animated WebP time-lapse");
    replay.add_option("--fps", o.fps, "Time-lapse frames a second (1 to 60)");
    replay.add_option("--seconds", o.seconds, "Time-lapse length in seconds (0.5 to 120)");
    replay.add_flag("--progress", o.progress, "Print progress lines (\"progress 0.42\")");
    return replay;
}

int RunReplay(const ReplayOptions& o) {
    // Options and the log are checked before anything large is made.
    if (o.scale < 1 || o.scale > game::PaintingReplay::kMaxScale)
        return Refuse(o.file, "--scale must be 1 to 4");
    if (o.fps < 1 || o.fps > 60)
        return Refuse(o.file, "--fps must be 1 to 60");
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(o.seconds >= 0.5 && o.seconds <= 120.0))
        return Refuse(o.file, "--seconds must be 0.5 to 120");
    std::string error;
    std::optional<game::ThrowLog> read = game::PaintingReplay::ReadLog(o.file, error);
    if (!read)
        return Refuse(o.file, error);
    if (read->canvasSize * o.scale > game::ThrowLog::kMaxCanvasSide)
        return Refuse(o.file, "the print would be larger than " +
                                  std::to_string(game::ThrowLog::kMaxCanvasSide) + " pixels");
    const auto log = std::make_shared<const game::ThrowLog>(std::move(*read));
    // Only the last extension is dropped: art/cat.png gives art/cat-replay.png, beside the source.
    const std::string out =
        o.out.empty() ? std::filesystem::path(o.file).replace_extension().string() + "-replay.png"
                      : o.out;

    // Declared before the engine and so destroyed after it, which keeps the folder in place while
    // the engine shuts down.
    ScratchFolder scratch;
    // The 1 overwrites a driver set in the environment, and both must be set before SDL picks its
    // drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Window::ChooseVideoDriver();
    WindowOptions window;
    window.width = log->screenWidth;
    window.height = log->screenHeight;
    window.vsync = false;
    Engine engine(std::make_unique<ManualClock>());
    auto render = RenderSystem::Create(window);
    if (!render) {
        std::cerr << "dripswing: replay: could not open an offscreen OpenGL ES 3.0 context\n";
        return 1;
    }
    // Has to be set here, because the next line moves render away and leaves it null.
    render->SetDrawOnlyCaptures(true);
    game::AddGameSystems(engine, std::move(render));
    game::DrawableObject::SetGpuUploadEnabled(true);
    game::ServicesFactory::Start("null", "", false);
    game::RegisterGameScenes();

    std::unique_ptr<game::Timelapse> timelapse;
    if (!o.timelapse.empty())
        timelapse = std::make_unique<game::Timelapse>(*log, o.fps, o.seconds);
    // The simulation is most of the work; framing and writing the rest.
    const auto progress = [&](double amount) {
        // endl flushes each line, so a caller reading through a pipe sees it at once.
        if (o.progress)
            std::cout << "progress " << amount << std::endl;
    };
    // Aims at about 50 progress lines: 1000 frames give a step of 20. Below 50 frames the division
    // gives 0, and the lower bound of 1 keeps frame % step from dividing by zero.
    const std::uint32_t step = std::max<std::uint32_t>(log->frames / 50, 1);
    const ds::Image painting = game::PaintingReplay::Run(
        engine, log, o.scale, [&](std::uint32_t frame, const PaintCanvas& canvas) {
            if (timelapse)
                timelapse->AfterFrame(frame, canvas);
            // The simulation fills the bar up to 0.8: frame 500 of 1000 prints 0.4.
            if (frame % step == 0)
                progress(0.8 * frame / log->frames);
        });
    progress(0.85);
    // The replayed picture carries its recipe too, so a print can be replayed again.
    int status = 0;
    if (painting.Empty()) {
        std::cerr << "dripswing: replay: " << o.file << ": the level did not come up\n";
        status = 1;
    } else if (!WriteBytes(
                   out, PngText::WithText(ImageCodec::EncodePng(painting),
                                          game::GalleryManager::kRecipeKeyword, log->ToJson()))) {
        std::cerr << "dripswing: replay: could not write " << out << "\n";
        status = 1;
    } else {
        std::cout << "dripswing: wrote " << out << " (" << painting.width << "x" << painting.height
                  << ")\n";
    }
    progress(timelapse ? 0.95 : 1.0);
    // A failed painting skips the time-lapse; a failed time-lapse leaves the PNG in place but
    // still returns 1.
    if (status == 0 && timelapse) {
        if (!timelapse->Write(o.timelapse, painting)) {
            std::cerr << "dripswing: replay: could not write " << o.timelapse << "\n";
            status = 1;
        } else {
            std::cout << "dripswing: wrote " << o.timelapse << "\n";
        }
        progress(1.0);
    }
    // Both are shut down while the engine and the scratch folder still exist.
    game::ServicesSdk::Reset();
    WebClient::SetInstance(nullptr);
    return status;
}

}  // namespace ds::app
