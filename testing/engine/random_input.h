#pragma once
// Random pointer input for a HeadlessEngine: a seeded draw of taps, holds,
// drags and back presses anywhere on the backend's output, each played as
// whole frames. Every played event is kept, so a failing run names its seed
// and the event it stopped at, and the same seed plays the same events.
//
// The seed and count of a run come from the environment when set (see
// RandomInputSettings::FromEnvironment), so a longer run is the same test.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/layout/geometry.h"
#include "testing/engine/headless_engine.h"

namespace test_kit::engine {

struct RandomEvent {
    enum class Kind { TAP, HOLD, DRAG, BACK };
    Kind kind = Kind::TAP;
    ::engine::Vector2 from;
    // A drag's end.
    ::engine::Vector2 to;
    // A hold's length / a drag's moves.
    int steps = 0;
    // Idle frames after the event.
    int idleFrames = 0;
};

// "tap (x, y)", "hold (x, y) 800 ms", "drag (x, y) -> (x, y) in 4", "back".
std::string Describe(const RandomEvent& event);

struct RandomInputSettings {
    static constexpr const char* SEED_VARIABLE = "KLD_RANDOM_INPUT_SEED";
    static constexpr const char* EVENTS_VARIABLE = "KLD_RANDOM_INPUT_EVENTS";

    std::uint64_t seed = 1;
    int events = 300;

    // `defaults` with the variables' values when they are set and read as
    // numbers (a test failure when one does not).
    static RandomInputSettings FromEnvironment(RandomInputSettings defaults);
};

class RandomInput {
public:
    static constexpr int HOLD_MIN_MS = 400;
    static constexpr int HOLD_MAX_MS = 1600;

    RandomInput(HeadlessEngine& engine, std::uint64_t seed);
    RandomInput(const RandomInput&) = delete;
    RandomInput& operator=(const RandomInput&) = delete;

    // The next event of the seed's sequence; the output size is read at each
    // draw, so the events stay on the screen.
    RandomEvent Draw();
    // Plays `event` as frames of the engine and keeps it.
    void Play(const RandomEvent& event);
    void PlayNext() { Play(Draw()); }

    std::uint64_t Seed() const noexcept { return seed_; }
    const std::vector<RandomEvent>& Played() const noexcept { return played_; }
    // The last `count` played events, one a line, with their indices.
    std::string Tail(std::size_t count) const;

private:
    ::engine::Vector2 Point();
    int Between(int low, int high);

    HeadlessEngine& engine_;
    std::uint64_t seed_;
    std::mt19937_64 draws_;
    std::vector<RandomEvent> played_;
};

}  // namespace test_kit::engine
