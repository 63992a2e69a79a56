#include "engine/Drive/UIDriver.h"

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Screen.h"
#include "engine/Core/Time.h"
#include "engine/Debug/DebugCommands.h"
#include "engine/Drive/DriveKeys.h"
#include "engine/Drive/UITargets.h"
#include "engine/Input/Input.h"
#include "engine/Platform/ImageCodec.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/RectTransform.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <numbers>

namespace ds {

namespace {

using Verb = DriveCommand::Verb;

// Script pixels count from the top left, as in a screenshot; input counts from the bottom left.
glm::vec2 ToInput(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

// Why the target counts as visible (so not hidden), or empty.
std::string VisibleProblem(const std::string& target) {
    const UITargets::Found found = UITargets::FindVisible(target);
    return found.object ? UITargets::QuotedPath(*found.object) + " is visible" : "";
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

UIDriver::UIDriver(DriveScript drive, std::string name)
    : script(std::move(drive)),
      scriptName(std::move(name)),
      stopped(scriptName + ": the script stopped unexpectedly") {}

UIDriver::~UIDriver() {
    routine.Stop();
}

void UIDriver::Start(Engine& engine) {
    routine = engine.StartRoutine(Run());
}

bool UIDriver::Finished() const {
    return done || !routine.Running();
}

const std::string& UIDriver::Failure() const {
    return done || !failure.empty() || routine.Running() ? failure : stopped;
}

void UIDriver::Fail(const DriveCommand& command, const std::string& why) {
    if (failure.empty())
        failure =
            scriptName + ":" + std::to_string(command.line) + ": " + command.source + ": " + why;
}

Routine UIDriver::Run() {
    for (const DriveCommand& command : script.Commands()) {
        if (command.verb == Verb::Quit)
            break;
        co_await Execute(command);
        if (!failure.empty())
            break;
    }
    done = true;
}

Routine UIDriver::Execute(const DriveCommand& c) {
    switch (c.verb) {
        case Verb::WaitScene:
            co_await WaitUntilResolved(c, [&c]() -> std::string {
                const std::string& now = Engine::Instance().ActiveScene().name();
                return now == c.subject ? "" : "the scene is '" + now + "'";
            });
            break;
        case Verb::Wait:
            co_await WaitGameSeconds(c);
            break;
        case Verb::WaitVisible:
            co_await WaitUntilResolved(c,
                                       [&c] { return UITargets::FindVisible(c.subject).problem; });
            break;
        case Verb::Tap:
            co_await Tap(c);
            break;
        case Verb::Drag: {
            const glm::vec2 from = ToInput(c.numbers[0], c.numbers[1]);
            const glm::vec2 to = ToInput(c.numbers[2], c.numbers[3]);
            co_await Gesture([from, to](double t) { return from + (to - from) * float(t); },
                             c.numbers[4]);
            break;
        }
        case Verb::Circle: {
            // From the circle's rightmost point; positive turns run clockwise on the screen.
            const double cx = c.numbers[0], cy = c.numbers[1], r = c.numbers[2];
            const double turns = c.numbers[3];
            co_await Gesture(
                [=](double t) {
                    const double angle = 2.0 * std::numbers::pi * turns * t;
                    return ToInput(cx + r * std::cos(angle), cy + r * std::sin(angle));
                },
                c.numbers[4]);
            break;
        }
        case Verb::Type:
            Input::InjectText(c.subject);
            co_await NextFrame();
            break;
        case Verb::Key:
            co_await Key(c);
            break;
        case Verb::ExpectVisible:
            if (std::string problem = UITargets::FindVisible(c.subject).problem; !problem.empty())
                Fail(c, problem);
            break;
        case Verb::ExpectHidden:
            if (std::string problem = VisibleProblem(c.subject); !problem.empty())
                Fail(c, problem);
            break;
        case Verb::WaitHidden:
            co_await WaitUntilResolved(c, [&c] { return VisibleProblem(c.subject); });
            break;
        case Verb::ExpectText:
            ExpectText(c);
            break;
        case Verb::ExpectCount:
            if (const std::size_t n = UITargets::CountVisible(c.subject);
                n != static_cast<std::size_t>(c.numbers[0]))
                Fail(c, std::to_string(n) + " visible, not " +
                            std::to_string(static_cast<long long>(c.numbers[0])));
            break;
        case Verb::Shot:
            co_await Shot(c);
            break;
        case Verb::DumpPrefs:
            DumpPrefs(c);
            break;
        case Verb::Debug:
            RunDebugCommand(c);
            // A command that loads a scene has it in place before the next line.
            co_await NextFrame();
            break;
        case Verb::Quit:
            break;
    }
}

Routine UIDriver::WaitUntilResolved(const DriveCommand& c, std::function<std::string()> problem) {
    const double start = Time::UnscaledTime();
    while (true) {
        const std::string now = problem();
        if (now.empty())
            co_return;
        if (Time::UnscaledTime() - start >= c.timeout) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", c.timeout);
            Fail(c, "timed out after " + std::string(seconds) + " s: " + now);
            co_return;
        }
        co_await NextFrame();
    }
}

Routine UIDriver::WaitGameSeconds(const DriveCommand& c) {
    const double end = Time::GameTime() + c.numbers[0];
    double lastGameTime = Time::GameTime();
    double stillSince = Time::UnscaledTime();
    while (Time::GameTime() < end) {
        co_await NextFrame();
        // A paused game would hold the script forever; say so instead.
        if (Time::GameTime() != lastGameTime) {
            lastGameTime = Time::GameTime();
            stillSince = Time::UnscaledTime();
        } else if (Time::UnscaledTime() - stillSince >= DriveScript::kDefaultTimeout) {
            Fail(c, "game time stood still for 10 s (is the game paused?)");
            co_return;
        }
    }
}

Routine UIDriver::Tap(const DriveCommand& c) {
    const UITargets::Found found = UITargets::FindTappable(c.subject);
    if (found.object == nullptr) {
        Fail(c, found.problem);
        co_return;
    }
    // Down and up at the widget's centre on two frames, as a quick tap of a finger.
    const glm::vec2 centre = found.object->GetComponent<RectTransform>()->ScreenCenter();
    Input::InjectPointer(centre, true);
    co_await NextFrame();
    Input::InjectPointer(centre, false);
    co_await NextFrame();
}

Routine UIDriver::Gesture(std::function<glm::vec2(double)> path, double seconds) {
    const double start = Time::UnscaledTime();
    Input::InjectPointer(path(0.0), true);
    co_await NextFrame();
    while (true) {
        const double t = std::min(1.0, (Time::UnscaledTime() - start) / seconds);
        Input::InjectPointerPosition(path(t));
        co_await NextFrame();
        if (t >= 1.0)
            break;
    }
    Input::InjectPointer(path(1.0), false);
    co_await NextFrame();
}

Routine UIDriver::Key(const DriveCommand& c) {
    // Through SDL's queue, so the window's own keys (F1, F11) and the back key see it too.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = *DriveKeys::Find(c.subject);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    if (SDL_PushEvent(&event) < 0) {
        Fail(c, std::string("the key could not be sent: ") + SDL_GetError());
        co_return;
    }
    co_await NextFrame();
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    co_await NextFrame();
}

Routine UIDriver::Shot(const DriveCommand& c) {
    RenderSystem* render = RenderSystem::Current();
    if (render == nullptr) {
        Fail(c, "nothing is drawn in this run");
        co_return;
    }
    // Captured when this frame is drawn, read on the next.
    render->CaptureNextFrame();
    co_await NextFrame();
    if (!render->LastCapture()) {
        Fail(c, "the frame could not be read back");
        co_return;
    }
    const std::vector<std::uint8_t> png = ImageCodec::EncodePng(*render->LastCapture());
    if (!WriteFile(c.subject, std::string(png.begin(), png.end())))
        Fail(c, "could not write the file");
}

void UIDriver::RunDebugCommand(const DriveCommand& c) {
    const auto space = c.subject.find(' ');
    const std::string name = c.subject.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : c.subject.substr(space + 1);
    const DebugCommands::Result result = DebugCommands::Instance().Run(name, arg);
    if (!result.ok) {
        Fail(c, result.text);
        return;
    }
    // The command's answer goes to standard output, where a test can look for it.
    std::cout << "dripswing: debug " << c.subject << ":\n" << result.text << "\n";
}

void UIDriver::DumpPrefs(const DriveCommand& c) {
    const std::string json = PreferenceStore::Instance().ToJson().dump(
        2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!WriteFile(c.subject, json + "\n"))
        Fail(c, "could not write the file");
}

void UIDriver::ExpectText(const DriveCommand& c) {
    const UITargets::Found found = UITargets::FindVisible(c.subject);
    if (found.object == nullptr) {
        Fail(c, found.problem);
        return;
    }
    const std::string* text = UITargets::TextOf(*found.object);
    if (text == nullptr)
        Fail(c, UITargets::QuotedPath(*found.object) + " shows no text");
    else if (*text != c.expected)
        Fail(c, UITargets::QuotedPath(*found.object) + " reads '" + *text + "'");
}

}  // namespace ds
