#pragma once

#include "engine/Platform/Image.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game {

// Makes what the first game scene's load would otherwise make on the main thread, without a
// graphics context, on a worker while the game boots: the painters' brushes, a spare paint
// canvas, the level's outline pictures and the chosen floor's picture (and, on the main thread,
// the canvas's two GPU textures). A load that asks for a picture the worker is making waits for
// it; one the worker has not begun it makes itself. One at a time; the worker is joined when
// the object goes, and untaken pictures go with it.
class ArtPrewarm {
public:
    // Starts the worker for the current level and floor.
    ArtPrewarm();
    ~ArtPrewarm();
    ArtPrewarm(const ArtPrewarm&) = delete;
    ArtPrewarm& operator=(const ArtPrewarm&) = delete;

    // The picture prepared under key (a SceneArt texture key), handed over once; none when
    // nothing is prepared under it or the worker has not begun it.
    static std::optional<ds::Image> Take(const std::string& key);
    // Waits until the worker has finished everything.
    void Wait();

private:
    struct Job {
        std::string key;  // empty: work whose result goes to a cache of its own
        std::function<ds::Image()> make;
    };
    enum class State { Queued, Making, Ready, Taken };
    struct Picture {
        State state = State::Queued;
        ds::Image image;
    };

    void Run();
    std::optional<ds::Image> TakeHere(const std::string& key);

    std::vector<Job> jobs_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Picture> pictures_;
    std::thread worker_;
};

}  // namespace game
