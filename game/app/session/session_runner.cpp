/*
 * Drives a scripted session frame by frame, repeating a list of steps until the session's length
 * is reached. Each AfterFrame call files the frame's duration, prints the hourly line when due,
 * then begins the current step or polls it. Begin resets the step's state and sends what can be
 * sent at once; Finished is then polled until the step is done or given up. The platform clock
 * measures the session, waits and matches, while the wall clock limits screen changes. Failures
 * are counted and printed, and the session carries on.
 */
#include "game/app/session/session_runner.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "client_data/account/requests/account_requests.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_requests.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/services/login/login_manager.h"
#include "game/shell/scenes/scene_handling_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "engine/scene/engine.h"
#include "game/views/match/league_start/league_match_manager.h"
#include "game/views/match/state/match_manager.h"
#include "platform/time/clock.h"

namespace game::app::session {
namespace {

using framework::core::scene_type::SceneName;
using platform::time::TimeSpan;
using services::login::LoginManager;
using shell::scenes::SceneHandlingManager;
using shell::scenes::TransitionManager;

// A screen step waits this long on the wall clock: its loads answer in wall
// time, however fast the session's clock runs.
constexpr auto kScreenBound = std::chrono::seconds(60);
// The match step waits this long on the session's clock, for the match to
// begin and again for it to end: the next league match starts on the
// services' schedule.
constexpr TimeSpan kMatchBound = TimeSpan(3 * TimeSpan::kTicksPerHour);

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Milliseconds(std::chrono::nanoseconds span) { return Fixed(double(span.count()) / 1e6, 2); }

// "3h 05m 20s" of session time.
std::string Clock(TimeSpan span) {
    // The fraction of a second is dropped: 11120.9 s becomes 11120, giving 11120 / 3600 = 3 h,
    // 11120 / 60 % 60 = 5 m and 11120 % 60 = 20 s.
    const auto seconds = static_cast<std::int64_t>(span.TotalSeconds());
    char text[48];
    std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

bool Settled(const TransitionManager& transitions) { return !transitions.IsInTransition(); }

}  // namespace

// A negative span goes to the first bucket and one beyond the range to the last, so no frame is
// lost from the count. The last bucket thus has no upper edge, which Percentile has to allow for.
void FrameHistogram::Add(std::chrono::nanoseconds frame) {
    const auto bucket = static_cast<std::size_t>(std::max<std::int64_t>(0, frame / kBucket));
    ++buckets_[std::min(bucket, kBuckets - 1)];
    ++count_;
    if (frame > kFrameBudget) ++overBudget_;
    worst_ = std::max(worst_, frame);
}

// Turns the fraction into a rank, rounded up and at least 1, and adds up buckets until that rank
// is reached: 0.5 of 99 frames asks for the 50th. The answer is the upper edge of the bucket
// found, so it may overstate by up to one bucket's width but never exceeds the worst frame.
std::chrono::nanoseconds FrameHistogram::Percentile(double fraction) const {
    if (count_ == 0) return std::chrono::nanoseconds(0);
    const auto wanted = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(fraction * double(count_))));
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += buckets_[i];
        if (seen >= wanted) {
            if (i == kBuckets - 1) return worst_;
            return std::min<std::chrono::nanoseconds>(worst_, kBucket * static_cast<std::int64_t>(i + 1));
        }
    }
    // Reached when the rank is larger than the count, as with a fraction above 1.
    return worst_;
}

// The kernel gives statm in pages, total size first and resident set second, hence the page size
// factor. A result of 0 means that the file could not be read.
std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

// uordblks covers blocks handed out from malloc's arenas and hblkhd the large ones mapped on their
// own, so both are needed for the whole.
std::int64_t HeapInUseBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// Both clocks start here, so the time between construction and the first frame counts towards the
// session. The streams are held by reference and must outlive the runner.
SessionRunner::SessionRunner(engine::Engine& engine, std::vector<SessionStep> steps, TimeSpan length,
                             std::ostream& out, std::ostream& err)
    : engine_(engine),
      steps_(std::move(steps)),
      length_(length),
      out_(out),
      err_(err),
      start_(platform::time::CurrentClock().Monotonic()),
      wallStart_(WallClock::now()) {}

TimeSpan SessionRunner::Now() const { return platform::time::CurrentClock().Monotonic() - start_; }

// Returns true once the session is over; later calls return true again without counting the frame
// or printing the figures twice.
bool SessionRunner::AfterFrame(std::chrono::nanoseconds frame) {
    if (ended_) return true;
    ++frames_;
    if (const auto transitions = TransitionManager::Instance()) {
        const SceneType core = transitions->CoreSceneType();
        const SceneType top = transitions->CurrentSceneType();
        // TEMPLATE as the second scene marks a frame with nothing over the core scene;
        // PrintFigures tests for it to leave out the popup's name.
        frameTimes_[{core, top == core ? SceneType::TEMPLATE : top}].Add(frame);
        // Which step's frame went over, to find what ran in it.
        if (frame > kFrameBudget) {
            // Printed before the loop below can move on, so the line named is the step that was
            // under way while this frame ran.
            out_ << "Session frame over budget: " << Milliseconds(frame) << " ms on " << SceneName(core);
            if (top != core) out_ << " > " << SceneName(top);
            if (inStep_) out_ << " in line " << steps_[next_].line << " (" << steps_[next_].text << ")";
            out_ << " at " << Clock(Now()) << ", frame " << frames_;
            // The frame's parts of a millisecond or more: where it went.
            const auto& phases = engine_.Loop().LastPhaseTimes();
            const char* separator = "; ";
            for (std::size_t i = 0; i < phases.size(); ++i) {
                if (phases[i] < std::chrono::milliseconds(1)) continue;
                out_ << separator << engine::FrameLoop::PhaseName(static_cast<engine::FrameLoop::Phase>(i)) << " "
                     << Milliseconds(phases[i]);
                separator = ", ";
            }
            out_ << std::endl;
        }
    }
    Hourly();
    // Steps that finish at once follow one another in the same frame.
    for (int guard = 0; guard < 16; ++guard) {
        if (!inStep_) {
            // The length is tested only between passes: a pass under way is completed even when
            // the time is up, and a session shorter than one pass still runs the whole list.
            if (next_ == steps_.size()) {
                if (Now() >= length_) {
                    ended_ = true;
                    PrintFigures();
                    return true;
                }
                next_ = 0;
                ++pass_;
            }
            Begin();
        }
        // A step is polled in the same turn that begins it. One not yet done leaves the loop until
        // the next frame; the limit of 16 turns keeps a list of steps that end at once from
        // holding the frame forever.
        if (!Finished()) break;
        inStep_ = false;
        ++next_;
    }
    return false;
}

// Clears what the previous step left in the flags, then sends the request of the new one. WAIT,
// MATCH and SIGN_IN send nothing here, as Finished does their work while polling. Without a
// transition manager nothing is sent either, and Finished reports it.
void SessionRunner::Begin() {
    const SessionStep& step = steps_[next_];
    inStep_ = true;
    stepStart_ = Now();
    stepWallStart_ = WallClock::now();
    matchAsked_ = false;
    matchSeen_ = false;
    matchPlayed_ = false;
    opened_ = false;
    // The steps of the first pass only: later passes repeat them.
    if (pass_ == 1) out_ << "Session: line " << step.line << ": " << step.text << std::endl;
    const auto transitions = TransitionManager::Instance();
    if (!transitions) return;
    switch (step.kind) {
        case StepKind::OPEN:
        case StepKind::POPUP:
            Open(step);
            break;
        case StepKind::BACK:
            // Only the top entry counts. With no popup there the error is recorded, yet the step
            // still ends normally once no transition is running.
            if (!transitions->Stack().empty() && transitions->Stack().back().IsPopup()) {
                transitions->ClosePopup();
            } else {
                Fail("no popup open");
            }
            break;
        case StepKind::SIGN_OUT:
            // Forced: the saved sign-in stays, and the login screen signs in
            // with it again, as after a dropped session.
            client_data::account::AccountRequests::RequestLogout(false, true);
            break;
        case StepKind::WAIT:
        case StepKind::MATCH:
        case StepKind::SIGN_IN:
            break;
    }
}

// Answers true once the scene has a root. Until then it requests the load, unless the engine
// already has the scene, and the caller has to ask again on a later frame.
bool SessionRunner::Loaded(SceneType scene) {
    const auto handling = SceneHandlingManager::Instance();
    if (!handling) return false;
    if (handling->GetSceneRoot(scene)) return true;
    // A load is built in a later frame, so it is asked once.
    const std::string_view name = SceneName(scene);
    if (loadsAsked_.insert(scene).second && engine_.FindScene(name) == nullptr) engine_.LoadSceneAdditive(name);
    return false;
}

// Called by Begin and again on each poll by Finished, since the scene may still be loading. The
// transition is sent on the first call that finds the scene loaded; opened_ then keeps later polls
// from sending it again.
bool SessionRunner::Open(const SessionStep& step) {
    if (opened_) return true;
    const auto transitions = TransitionManager::Instance();
    if (!transitions || !Loaded(step.scene)) return false;
    opened_ = true;
    if (step.kind == StepKind::OPEN) {
        transitions->TransitionToScene(step.scene);
    } else {
        transitions->OpenPopup(step.scene);
    }
    return true;
}

// Only sends the request; the match appears later, and Finished notices it by the screen on top.
void SessionRunner::AskMatch() {
    if (!views::match::LeagueMatchManager::Instance()) {
        Fail("no league match manager");
        return;
    }
    // Asked quietly first, as the triggered content asks: without a running
    // match the manager's own request would answer with the failure popup.
    // A running match is joined, else the upcoming match's screen opens and
    // starts the match through the service.
    client_data::match::requests::MatchRequests::RequestGetOngoingMatchAsync(
        [](network::core::status::RequestStatus status, client_data::match::records::OngoingMatchDataContainer match) {
            const auto matches = views::match::LeagueMatchManager::Instance();
            if (!matches) return;
            // A failed request and a reply without a match id are treated alike: both fall through
            // to the upcoming match.
            if (status.IsSuccess() && !match.GUID().value_or(std::string()).empty()) {
                // The start is answered later still, when the manager may be gone, so the callback
                // keeps a handle and tests it before use.
                const engine::Handle<views::match::LeagueMatchManager> manager = matches;
                matches->StartOnGoingMatch([manager](bool started) {
                    if (started) return;
                    if (auto* live = manager.Get()) live->ShowNextUpcomingMatch(false, false);
                });
                return;
            }
            matches->ShowNextUpcomingMatch(false, false);
        });
}

// True ends the step, whether it succeeded or was given up; the difference shows only in the error
// count and output. Polling also acts: it opens screens whose load has completed, loads the
// match's scenes, closes popups in the way and asks for the match.
bool SessionRunner::Finished() {
    const SessionStep& step = steps_[next_];
    const auto transitions = TransitionManager::Instance();
    if (!transitions) {
        Fail("no transition manager");
        return true;
    }
    const bool overWallBound = WallClock::now() - stepWallStart_ > kScreenBound;
    // Ends the step when the screen is shown or the wall-clock bound has passed, the latter with
    // an error. A screen that never comes thus costs about a minute rather than the rest of the
    // session.
    const auto shownWithin = [&](bool shown, const std::string& what) {
        if (shown) return true;
        if (overWallBound) {
            Fail(what + " not shown within " + std::to_string(kScreenBound.count()) + " s (on top: " +
                 std::string(SceneName(transitions->CurrentSceneType())) +
                 (transitions->IsInTransition() ? ", in a transition)" : ")"));
        }
        return overWallBound;
    };
    switch (step.kind) {
        case StepKind::OPEN:
            // Content the screen triggers (a popup over it) does not hold the step.
            return shownWithin(Open(step) && Settled(*transitions) && transitions->CoreSceneType() == step.scene,
                               std::string(SceneName(step.scene)));
        case StepKind::POPUP: {
            const auto& stack = transitions->Stack();
            // Any place in the stack will do, so another popup opened over this one does not hold
            // the step.
            const bool open = std::any_of(stack.begin(), stack.end(), [&](const TransitionManager::StackEntry& entry) {
                return entry.sceneType == step.scene;
            });
            return shownWithin(Open(step) && Settled(*transitions) && open, std::string(SceneName(step.scene)));
        }
        case StepKind::BACK:
            return shownWithin(Settled(*transitions), "the screen beneath");
        case StepKind::WAIT:
            // Measured on the session's clock, so a fast clock shortens the real wait.
            return Now() - stepStart_ >= step.duration;
        case StepKind::MATCH: {
            const bool onTop = transitions->CurrentSceneType() == SceneType::MATCH;
            // The match's screens are loaded before it is asked for.
            bool loaded = true;
            for (const SceneType scene : {SceneType::UPCOMING_MATCH, SceneType::MATCH, SceneType::MATCH_RESULT,
                                          SceneType::MATCH_SUMMARY}) {
                // Loaded is called first so that all four scenes are requested on the first poll.
                // With the operands swapped, one missing scene would keep those after it from
                // being requested until it had loaded.
                loaded = Loaded(scene) && loaded;
            }
            // A popup the game opened by itself (the daily login reward of a
            // new day) over the screens holds the match's start: closed, as
            // a player would, until the match has begun.
            if (!matchSeen_ && Settled(*transitions) && !transitions->Stack().empty() &&
                transitions->Stack().back().IsPopup()) {
                const SceneType top = transitions->CurrentSceneType();
                // The match's own screens are spared even when they are popups, since closing one
                // would undo what the step waits for.
                if (top != SceneType::MATCH && top != SceneType::MATCH_RESULT && top != SceneType::MATCH_SUMMARY) {
                    out_ << "Session: closing " << SceneName(top) << " before the match at " << Clock(Now())
                         << std::endl;
                    transitions->ClosePopup();
                    // The match is not asked for in this frame: the closing has to settle first,
                    // and another popup may lie beneath, to be closed on a later poll.
                    return false;
                }
            }
            if (!matchAsked_ && loaded && Settled(*transitions)) {
                matchAsked_ = true;
                AskMatch();
            }
            if (onTop) matchSeen_ = true;
            // The usual end: the match was on top at some time and no longer is. Without
            // matchSeen_ this would already hold before the match began.
            if (matchSeen_ && !onTop && Settled(*transitions)) {
                stepStart_ = Now();
                return true;
            }
            // A match its connection's time-out closed is back to NotPlaying
            // with its screen left on top and no result to come: the step
            // ends, and the next one leaves the screen.
            using MatchState = views::match::MatchManager::State;
            const auto live = views::match::MatchManager::Instance();
            // A missing match manager reads as NotPlaying.
            const MatchState state = live ? live->MatchState() : MatchState::NotPlaying;
            // NotPlaying is also a state from before the match, so a state past loading and the
            // intro must be seen first. Otherwise the test below could end the step as soon as the
            // match screen came up.
            if (onTop && state != MatchState::NotPlaying && state != MatchState::IntroAnimation &&
                state != MatchState::LoadingContent)
                matchPlayed_ = true;
            if (onTop && matchPlayed_ && state == MatchState::NotPlaying && Settled(*transitions)) {
                out_ << "Session: the match closed without its result (its connection timed out) at "
                     << Clock(Now()) << std::endl;
                stepStart_ = Now();
                return true;
            }
            if (Now() - stepStart_ > kMatchBound) {
                // Where it stood, for the log: the match's state and the screen on top.
                const std::string where = " (match state " + std::to_string(static_cast<int>(state)) + ", on top: " +
                                          std::string(SceneName(transitions->CurrentSceneType())) + ")";
                Fail((matchSeen_ ? "the match did not end within " + Clock(kMatchBound)
                                 : "no match began within " + Clock(kMatchBound)) +
                     where);
                return true;
            }
            return false;
        }
        case StepKind::SIGN_OUT:
            // Either sign is enough: the login screen signs in again with the saved sign-in, so
            // the login may already be back when this is polled.
            return shownWithin(!LoginManager::IsLoggedIn() || transitions->CoreSceneType() == SceneType::LOGIN,
                               "the sign-out");
        case StepKind::SIGN_IN:
            // The step only watches; nothing here starts the sign-in.
            return shownWithin(LoginManager::IsLoggedInAndLoadingCompleted() && Settled(*transitions) &&
                                   transitions->CoreSceneType() == SceneType::HOME,
                               "HOME, signed in again,");
    }
    return true;
}

// Names the step at next_, so it must be called before AfterFrame advances. It only records: the
// step goes on unless the caller ends it.
void SessionRunner::Fail(const std::string& why) {
    const SessionStep& step = steps_[next_];
    ++errors_;
    err_ << "Session error: line " << step.line << " (" << step.text << "): " << why << std::endl;
}

// Prints at most one line a call, for the latest full hour: at 2h 59m that is hour 2, and a clock
// that jumps from hour 1 to hour 4 gets a line for hour 4 alone.
void SessionRunner::Hourly() {
    const int hour = static_cast<int>(Now().Ticks() / TimeSpan::kTicksPerHour);
    if (hour <= hoursPrinted_) return;
    hoursPrinted_ = hour;
    const auto wall = std::chrono::duration_cast<std::chrono::seconds>(WallClock::now() - wallStart_);
    out_ << "Session hour " << hour << ": resident " << Fixed(double(ResidentBytes()) / (1024.0 * 1024.0), 1)
         << " MiB (heap in use " << Fixed(double(HeapInUseBytes()) / (1024.0 * 1024.0), 1) << " MiB) after " << frames_ << " frames, " << wall.count() << " s of wall time" << std::endl;
}

void SessionRunner::PrintFigures() {
    const auto wall = std::chrono::duration_cast<std::chrono::seconds>(WallClock::now() - wallStart_);
    out_ << "Session finished: " << pass_ << " passes, " << Clock(Now()) << " of session time in " << wall.count()
         << " s, " << errors_ << " errors; resident " << Fixed(double(ResidentBytes()) / (1024.0 * 1024.0), 1)
         << " MiB" << std::endl;
    out_ << "Frame times in ms (the whole headless frame) by screen and popup: p50 p99 worst frames over-budget"
         << std::endl;
    // Frames run without a transition manager are in frames_ but in no histogram, so the counts
    // printed here may add up to less than the hourly lines suggest.
    for (const auto& [scenes, histogram] : frameTimes_) {
        std::string name(SceneName(scenes.first));
        if (scenes.second != SceneType::TEMPLATE) name += " > " + std::string(SceneName(scenes.second));
        // The values follow the order named in the heading printed above, so the two must be
        // changed together.
        out_ << "Frames " << name << ": " << Milliseconds(histogram.Percentile(0.5)) << " "
             << Milliseconds(histogram.Percentile(0.99)) << " " << Milliseconds(histogram.Worst()) << " "
             << histogram.Count() << " " << histogram.OverBudget() << std::endl;
    }
}

}  // namespace game::app::session
