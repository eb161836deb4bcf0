#pragma once
// Runs a session script (session_script.h) inside the client's headless
// frame loop, after start-up: one step after another, the script again from
// its first step until the session's length has passed on the session's
// clock (platform::time::CurrentClock(), a VirtualClock when the command
// runs faster than the wall clock). A step that does not finish within its
// bound prints "Session error: line <n> (<step>): <why>" and the session
// goes on with the next one.
//
// Measures as it goes: the resident memory and the heap in use at the start
// and at every hour of session time ("Session hour <h>: resident <MiB> MiB
// (heap in use <MiB> MiB)"; resident memory also counts the allocator's free
// pages, so a rise in it alone is no growth), each frame over the budget as it
// happens, with its scene and step, and each frame's
// wall time (the whole frame: input, update, layout, draw on the headless
// backend) by the core scene and the popup on top when the frame ends,
// printed per scene at the end as its 50th and 99th percentiles, its worst frame and the frames over
// the 16.7 ms budget. The figures are kept in fixed histograms, so that the
// measurement itself does not grow with the session.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <ostream>
#include <vector>

#include "game/app/session/session_script.h"
#include "platform/time/time_span.h"

namespace engine {
class Engine;
}

namespace game::app::session {

// Frame times in 10 µs buckets up to 20 ms; longer frames count in the last
// bucket, and the worst frame is kept exactly.
class FrameHistogram {
public:
    static constexpr std::chrono::microseconds kBucket{10};
    static constexpr std::size_t kBuckets = 2000;

    void Add(std::chrono::nanoseconds frame);
    std::int64_t Count() const noexcept { return count_; }
    std::chrono::nanoseconds Worst() const noexcept { return worst_; }
    std::int64_t OverBudget() const noexcept { return overBudget_; }
    // The upper edge of the bucket that holds the `fraction` (0 to 1)
    // frame; the worst frame for one in the last bucket. Zero without frames.
    std::chrono::nanoseconds Percentile(double fraction) const;

private:
    std::array<std::uint32_t, kBuckets> buckets_{};
    std::int64_t count_ = 0;
    std::int64_t overBudget_ = 0;
    std::chrono::nanoseconds worst_{0};
};

inline constexpr std::chrono::microseconds kFrameBudget{16'700};

// The process's resident memory in bytes from /proc/self/statm; zero where it
// cannot be read.
std::int64_t ResidentBytes();
// The bytes the allocator has handed out and not had back (mallinfo2): what
// the process holds, apart from the allocator's free pages that resident
// memory counts too.
std::int64_t HeapInUseBytes();

class SessionRunner {
public:
    // `length` zero: one pass of the script. Lines go to `out`, errors to `err`.
    // A scene the script opens that is not loaded yet is loaded into
    // `engine` first, and stays loaded as the preloaded screens do.
    SessionRunner(engine::Engine& engine, std::vector<SessionStep> steps, platform::time::TimeSpan length,
                  std::ostream& out, std::ostream& err);

    // After each frame, with its wall time; true once the session has ended
    // (its figures printed then).
    bool AfterFrame(std::chrono::nanoseconds frame);

    int Errors() const noexcept { return errors_; }

private:
    using WallClock = std::chrono::steady_clock;

    platform::time::TimeSpan Now() const;
    void Begin();
    // Opens the step's scene once it is loaded; false while it loads.
    bool Open(const SessionStep& step);
    void AskMatch();
    // Whether the current step has finished; reports and skips it past its bound.
    bool Finished();
    void Fail(const std::string& why);
    void Hourly();
    void PrintFigures();

    engine::Engine& engine_;
    const std::vector<SessionStep> steps_;
    const platform::time::TimeSpan length_;
    std::ostream& out_;
    std::ostream& err_;
    const platform::time::TimeSpan start_;
    const WallClock::time_point wallStart_;
    std::size_t next_ = 0;
    int pass_ = 1;
    int errors_ = 0;
    bool inStep_ = false;
    bool ended_ = false;
    bool opened_ = false;
    // Whether the scene is loaded, asking for its load once.
    bool Loaded(SceneType scene);
    // The scenes whose load was asked: at most one per scene type.
    std::set<SceneType> loadsAsked_;
    // The match step: asked, then seen on top.
    bool matchAsked_ = false;
    bool matchSeen_ = false;
    bool matchPlayed_ = false;  // the live match's state went past its intro
    platform::time::TimeSpan stepStart_;
    WallClock::time_point stepWallStart_;
    int hoursPrinted_ = -1;
    std::int64_t frames_ = 0;
    // By the core scene and the popup on top of it (TEMPLATE without one):
    // a popup's frame draws the screen beneath too.
    std::map<std::pair<SceneType, SceneType>, FrameHistogram> frameTimes_;
};

}  // namespace game::app::session
