/*
 * Draws pointer events from a seeded generator and plays them as engine frames, keeping each one
 * so that a failing run can print its latest events. Drawing and playing are separate steps: a
 * draw uses up random numbers but touches no frame, and playing takes any event, drawn or
 * handmade. The seed and event count can be replaced through environment variables.
 */
#include "testing/engine/random_input.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/input/pointer_input.h"

namespace test_kit::engine {

using ::engine::PointerInput;
using ::engine::Vector2;

namespace {

// The casts cut off the fraction, so 12.9 prints as 12 and the text gives the point only to the
// whole unit.
std::string PointText(Vector2 point) {
    return "(" + std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) + ")";
}

// Leaves the target unchanged unless the whole value parses. An unset or empty variable is skipped
// silently, while "12x", a leading space or a number out of the type's range fails the test.
template <class Number>
void ReadVariable(const char* name, Number& into) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return;
    const std::string_view text(value);
    Number read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc{} || end != text.data() + text.size()) {
        ADD_FAILURE() << name << "=" << text << " is not a number";
        return;
    }
    into = read;
}

}  // namespace

std::string Describe(const RandomEvent& event) {
    switch (event.kind) {
        case RandomEvent::Kind::TAP: return "tap " + PointText(event.from);
        case RandomEvent::Kind::HOLD:
            // The steps field holds milliseconds for a hold and the number of moves for a drag.
            return "hold " + PointText(event.from) + " " + std::to_string(event.steps) + " ms";
        case RandomEvent::Kind::DRAG:
            return "drag " + PointText(event.from) + " -> " + PointText(event.to) + " in " + std::to_string(event.steps);
        case RandomEvent::Kind::BACK: return "back";
    }
    return "?";
}

RandomInputSettings RandomInputSettings::FromEnvironment(RandomInputSettings defaults) {
    ReadVariable(SEED_VARIABLE, defaults.seed);
    ReadVariable(EVENTS_VARIABLE, defaults.events);
    return defaults;
}

RandomInput::RandomInput(HeadlessEngine& engine, std::uint64_t seed) : engine_(engine), seed_(seed), draws_(seed) {
    PointerInput::Of(engine_.Engine());
}

// Both ends are included. Each call advances the shared generator, so an added or removed call
// changes all that the seed draws afterwards. How generator output maps to a range is up to the
// standard library, so a seed's sequence belongs to one implementation.
int RandomInput::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draws_); }

Vector2 RandomInput::Point() {
    const Vector2 size = engine_.Backend().OutputSize();
    std::uniform_real_distribution<float> x(0.0F, size.x);
    std::uniform_real_distribution<float> y(0.0F, size.y);
    // x is drawn in a statement of its own, ahead of y; swapping the two would give other points
    // for the same seed.
    const float px = x(draws_);
    return {px, y(draws_)};
}

RandomEvent RandomInput::Draw() {
    RandomEvent event;
    // Mostly taps, which is what opens popups and sends requests.
    const int kind = Between(0, 99);
    // The bounds are running totals out of 100: 60% taps, 15% holds, 20% drags and 5% back
    // presses. A draw of 80, for instance, is a drag.
    if (kind < 60) {
        event.kind = RandomEvent::Kind::TAP;
        event.from = Point();
    } else if (kind < 75) {
        event.kind = RandomEvent::Kind::HOLD;
        event.from = Point();
        event.steps = Between(HOLD_MIN_MS, HOLD_MAX_MS);
    } else if (kind < 95) {
        event.kind = RandomEvent::Kind::DRAG;
        event.from = Point();
        event.to = Point();
        event.steps = Between(1, 6);
    } else {
        event.kind = RandomEvent::Kind::BACK;
    }
    event.idleFrames = Between(0, 3);
    return event;
}

void RandomInput::Play(const RandomEvent& event) {
    // Kept before any frame runs, so an event whose frames fail is already the last one in the
    // list.
    played_.push_back(event);
    // Runs one frame with the given step as its input, then empties the input step so that the
    // idle frames and the long hold frame send nothing.
    const auto inFrame = [this](auto step, platform::time::TimeSpan span = HeadlessEngine::DEFAULT_FRAME) {
        engine_.Backend().SetInputStep([this, step] { step(PointerInput::Of(engine_.Engine())); });
        engine_.Frame(span);
        engine_.Backend().SetInputStep(nullptr);
    };
    const Vector2 from = event.from;
    switch (event.kind) {
        case RandomEvent::Kind::TAP:
            inFrame([from](PointerInput& input) { input.PointerDown(0, from); });
            inFrame([from](PointerInput& input) { input.PointerUp(0, from); });
            break;
        case RandomEvent::Kind::HOLD:
            inFrame([from](PointerInput& input) { input.PointerDown(0, from); });
            // The clock passes the hold in one frame: what waits for a long
            // press sees it, with few frames to run.
            engine_.Frame(platform::time::TimeSpan::FromMilliseconds(event.steps));
            inFrame([from](PointerInput& input) { input.PointerUp(0, from); });
            break;
        case RandomEvent::Kind::DRAG: {
            inFrame([from](PointerInput& input) { input.PointerDown(0, from); });
            const Vector2 to = event.to;
            // Counting from 1 skips a move to the starting point, where the press already is, and
            // makes the last move land on the end point. With no steps the pointer goes up at the
            // end point without moving.
            for (int i = 1; i <= event.steps; ++i) {
                const Vector2 at = from + (to - from) * (float(i) / float(event.steps));
                inFrame([at](PointerInput& input) { input.PointerMove(0, at); });
            }
            inFrame([to](PointerInput& input) { input.PointerUp(0, to); });
            break;
        }
        case RandomEvent::Kind::BACK: engine_.PressBack(); break;
    }
    for (int i = 0; i < event.idleFrames; ++i) engine_.Frame();
}

std::string RandomInput::Tail(std::size_t count) const {
    std::string text;
    // The comparison keeps the unsigned subtraction from wrapping: with 10 events played, a count
    // of 3 starts at index 7 and a count of 20 starts at 0.
    const std::size_t first = played_.size() > count ? played_.size() - count : 0;
    for (std::size_t i = first; i < played_.size(); ++i) {
        text += "  #" + std::to_string(i) + " " + Describe(played_[i]) + "\n";
    }
    return text;
}

}  // namespace test_kit::engine
