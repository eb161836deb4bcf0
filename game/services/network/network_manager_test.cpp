// The network manager's start-up, status step, loading indicator and
// server-status refresh, headless with the data layer's loop against the
// sign-in services double.

#include "game/services/network/network_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/account/requests/account_requests.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/maintenance/maintenance_requests.h"
#include "client_data/pump/data_layer_pump.h"
#include "client_data/tracker/request_tracker.h"
#include "common/settings/settings.h"
#include "game/services/network/loading_indicator.h"
#include "game/services/network/network_manager_test_fixture.h"
#include "game/services/preferences/preference_utilities.h"
#include "network/cache/token/token_data.h"
#include "platform/time/clock.h"
#include "testing/engine/scoped_binding.h"
#include "testing/session/logout_recorder.h"

namespace game::services::network {
namespace {

using client_data::callbacks::CallbackQueue;
using client_data::events::SubscribableEventManager;
using client_data::tracker::RequestTracker;
using common::settings::Settings;
using common::settings::SettingsEnvironment;
using ::network::cache::token::TokenData;
using platform::time::TimeSpan;
using test_kit::client_data::CallbackRecorder;
using test_kit::http::Reply;
using test_kit::logging::LogLevel;
using test_kit::session::LogoutRecorder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Texts = std::vector<std::string>;

// The last test looks for this whole line among the warnings, so both the wording and the "5
// seconds" must match what the manager logs. Changing SERVER_UNRESPONSIVE_RESET means looking at
// this text too.
constexpr const char* kResetLine = "Server unresponsive for 5 seconds, resetting HTTP client";

// Counts lines, not occurrences: a line that holds `part` twice adds one. An empty `part` would
// match every line.
std::size_t CountOf(const Texts& lines, const std::string& part) {
    std::size_t count = 0;
    for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
}

// The resets are read from the log, so the count covers everything logged so far in a test. Tests
// that settle a start-up first take the count beforehand and compare against it.
class NetworkManagerTest : public NetworkManagerFixture {
protected:
    // Resets of the shared HTTP client so far, by the line each one logs.
    std::size_t HttpClientResets() const { return CountOf(log.At(LogLevel::INFORMATION), "Connection limit is"); }
};

// ---- start-up --------------------------------------------------------------

TEST_F(NetworkManagerTest, StartUpSetsTheEnvironmentTheVersionTagAndTheTrackerTimeOut) {
    // The second row uses a time-out other than the default and an environment other than
    // PRODUCTION. It fails if the manager ignores its settings or the service's answer, which the
    // first row alone could not show.
    const struct {
        const char* answer;
        float timeoutSetting;
        SettingsEnvironment environment;
        float timeout;
    } cases[] = {
        {"PRODUCTION", NetworkManagerSettings::DEFAULT_LOADING_INDICATOR_TIMEOUT_SECONDS,
         SettingsEnvironment::PRODUCTION, 20.0f},
        {"TEST", 7.0f, SettingsEnvironment::TEST, 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        services.Cluster().Reset();
        services.Cluster().Route(kEnvironmentPath, EnvironmentAnswer(c.answer));
        // The environment, the time-out and the token are shared by the whole process. They are
        // first set to values no row expects, here DEVELOPMENT and 3 seconds, so the checks below
        // pass only if this round's start-up wrote them.
        Settings::SetEnvironment(SettingsEnvironment::DEVELOPMENT);
        RequestTracker::SetTimeoutSeconds(3.0f);
        // A fresh token carries no tag from the round before; with the old one the second row
        // could pass on the first row's version tag.
        TokenData::SetMyToken(std::make_shared<TokenData>());

        Start({.clientVersion = kVersion, .loadingIndicatorTimeoutSeconds = c.timeoutSetting});

        // Read before the service's answer is taken in, so PRODUCTION holds for the TEST row too.
        // Only after SettleStartUp does the environment follow the answer.
        EXPECT_EQ(Settings::Environment(), SettingsEnvironment::PRODUCTION);
        EXPECT_EQ(TokenData::MyToken()->AccessToken->GetConstantTags(), std::optional<std::string>(kVersion));
        EXPECT_EQ(RequestTracker::TimeoutSeconds(), c.timeout);
        SettleStartUp();
        EXPECT_EQ(Settings::Environment(), c.environment);
        EXPECT_THAT(services.Paths(), ElementsAre(kEnvironmentPath));
        EXPECT_EQ(NetworkManager::CurrentServerStatus(), ServerStatus::DEFAULT);
        // The TEST row leaves a process-wide setting behind, so PRODUCTION is put back for the
        // tests that follow.
        Settings::SetEnvironment(SettingsEnvironment::PRODUCTION);
    }
}

TEST_F(NetworkManagerTest, AfterStartUpTheTokenExchangeCarriesTheClientVersion) {
    Start();
    SettleStartUp();
    auto refresh = std::make_shared<::Message::Shared::TokenResponse>();
    refresh->Token = "refresh";
    // With a refresh token in the cache, the read of the access token below goes out as a token
    // exchange, the request whose body this test inspects.
    ASSERT_TRUE(TokenData::MyToken()->RefreshToken->TrySetCache(refresh));

    const auto read = TokenData::MyToken()->AccessToken->GetAccessTokenAndTagsAsync();
    ASSERT_TRUE(loop.WaitUntil([&] { return read.IsCompleted(); }));

    // The order counts: the start-up's environment query comes first, then a single exchange. A
    // repeated exchange would fail here.
    EXPECT_THAT(services.Paths(), ElementsAre(kEnvironmentPath, test_kit::session::kTokens));
    const auto sent = services.RequestsAt(test_kit::session::kTokens);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_THAT(sent[0].body, HasSubstr(R"("clientversion":"1.4.2")"));
}

// ---- the status step -------------------------------------------------------

TEST_F(NetworkManagerTest, TheStatusStepReadsTheQueuedStatusesIntoTheServerStatus) {
    // Each inner list is one tick. In "a success code of the game" the 0 first sets
    // CRITICAL_CONNECTION_ERROR, then 601, within the 600 to 699 successes, brings back DEFAULT.
    // In {503}, {503} the second tick still finds the logout mark set, so it sends nothing and
    // goes on. In {503}, {}, {503} the empty tick delivers OnLogout, which clears the mark, so the
    // third tick signs out again and two logouts are counted.
    const struct {
        const char* name;
        std::vector<std::vector<int>> ticks;  // the queued codes of each tick
        ServerStatus status;
        std::size_t logouts;
        std::vector<bool> wentOn;  // per tick
    } cases[] = {
        {"a success", {{200}}, ServerStatus::DEFAULT, 0, {true}},
        {"a success code of the game", {{0}, {601}}, ServerStatus::DEFAULT, 0, {true, true}},
        {"no answer", {{0}}, ServerStatus::CRITICAL_CONNECTION_ERROR, 0, {true}},
        {"no answer, then a success", {{0, 200}}, ServerStatus::DEFAULT, 0, {true}},
        {"a success, then no answer", {{200, 0}}, ServerStatus::CRITICAL_CONNECTION_ERROR, 0, {true}},
        {"unauthorised", {{401}}, ServerStatus::UNAUTHORIZED, 0, {true}},
        {"other failures change nothing", {{0}, {404, 408, 702, 800}}, ServerStatus::CRITICAL_CONNECTION_ERROR, 0,
         {true, true}},
        {"maintenance", {{503}}, ServerStatus::MAINTENANCE, 1, {false}},
        {"maintenance after a success in the same tick", {{200, 503}}, ServerStatus::MAINTENANCE, 1, {false}},
        {"a new version stays", {{426}, {200}, {0}, {401}}, ServerStatus::NEW_VERSION, 1, {false, true, true, true}},
        {"two maintenance answers in one tick", {{503, 503}}, ServerStatus::MAINTENANCE, 1, {false}},
        {"maintenance again before OnLogout arrived", {{503}, {503}}, ServerStatus::MAINTENANCE, 1, {false, true}},
        {"maintenance again after OnLogout", {{503}, {}, {503}}, ServerStatus::MAINTENANCE, 2, {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new manager: NEW_VERSION is not left again by later statuses, so the
        // row after "a new version stays" would never reach MAINTENANCE on the old one.
        Start();
        const LogoutRecorder logouts;
        std::vector<bool> wentOn;
        // TickWith answers whether the tick went on past the status step, which is false just for
        // the ticks that send a logout.
        for (const auto& codes : c.ticks) wentOn.push_back(TickWith(codes));
        loop.Pump().Tick();  // delivers the last OnLogout

        EXPECT_EQ(NetworkManager::CurrentServerStatus(), c.status);
        EXPECT_EQ(wentOn, c.wentOn);
        const auto calls = logouts.Calls();
        EXPECT_EQ(calls.size(), c.logouts);
        for (const auto& call : calls) EXPECT_TRUE(call.forced);
        EXPECT_FALSE(network->IsLogoutInProgress());
        // The callback queue is shared between managers. A callback left in it would bring its
        // status into the next row's first tick.
        CallbackQueue::ClearQueuedCallbacks();
    }
    EXPECT_EQ(HttpClientResets(), 0U) << "the pump's logout keeps the HTTP client";
}

TEST_F(NetworkManagerTest, TheConnectionSlotsHearTheLossAndTheReturnToDefaultOnce) {
    // The slots follow changes of the status, not the codes themselves: the second 0 and the
    // second 200 of the first row are silent. {0, 200} in one tick is still heard as both, as the
    // statuses are taken one after the other. In {0}, {401}, {200} the status returns to DEFAULT
    // from UNAUTHORIZED and not from the connection error, so "resumed" is not heard.
    const struct Case {
        const char* name;
        std::vector<std::vector<int>> ticks;
        std::vector<std::string> heard;
    } cases[] = {
        {"lost, then back", {{0}, {0}, {200}, {200}}, {"lost", "resumed"}},
        {"lost and back in one tick", {{0, 200}}, {"lost", "resumed"}},
        {"unauthorised is not back", {{0}, {401}, {200}}, {"lost"}},
        {"no loss", {{200}, {401}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        std::vector<std::string> heard;
        network->SetConnectionSlots([&] { heard.push_back("lost"); }, [&] { heard.push_back("resumed"); });
        for (const auto& codes : c.ticks) TickWith(codes);
        EXPECT_EQ(heard, c.heard);
        CallbackQueue::ClearQueuedCallbacks();
    }
}

TEST_F(NetworkManagerTest, AnAnswerWithMaintenanceLogsOutOnceAndOnLogoutClearsTheMark) {
    Start();
    SettleStartUp();
    services.Cluster().Route(kStatusPath, Reply{.status = 503});
    // The start-up has been settled by now and may have logged a reset of its own, so only the
    // difference from here on is checked.
    const std::size_t resetsBefore = HttpClientResets();
    const LogoutRecorder logouts;
    CallbackRecorder<RequestStatus> answer;

    // Asked directly and not through RefreshServerStatus: the status step reacts to the queued
    // status of a plain request, without a status check running.
    client_data::maintenance::MaintenanceRequests::RequestGetServerState(answer.Callback());
    ASSERT_TRUE(loop.WaitUntil([&] { return network->IsLogoutInProgress(); }));
    EXPECT_EQ(NetworkManager::CurrentServerStatus(), ServerStatus::MAINTENANCE);
    EXPECT_THAT(logouts.Calls(), IsEmpty()) << "OnLogout comes in a later tick";

    // A few frames give OnLogout time to arrive. It clears the mark only; the server status stays
    // at MAINTENANCE, as checked below.
    engine.RunFrames(10);
    const auto calls = logouts.Calls();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_TRUE(calls[0].forced);
    EXPECT_FALSE(network->IsLogoutInProgress());
    EXPECT_EQ(answer.Count(), 0U) << "the logout drops the queued callback";
    EXPECT_EQ(NetworkManager::CurrentServerStatus(), ServerStatus::MAINTENANCE);
    EXPECT_EQ(HttpClientResets(), resetsBefore);
}

TEST_F(NetworkManagerTest, TheLoginManagersSlotAnswersTheCurrentStatusOnceStarted) {
    using preferences::PreferenceIdentifiers;
    using preferences::PreferenceUtilities;
    // A forced logout keeps the saved sign-in unless the server status is unauthorised.
    const auto keptAfterForcedLogout = [&] {
        // The token is written anew on each call, since a logout under UNAUTHORIZED removes it.
        // Whether it survives HandleLogout shows what the server-status slot answered.
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LOGIN_TOKEN(), "token");
        login->HandleLogout(RequestStatus::SUCCESS, true);
        return login::LoginManager::LoginTokenExists();
    };
    Start();
    TickWith({401});
    ASSERT_EQ(NetworkManager::CurrentServerStatus(), ServerStatus::UNAUTHORIZED);
    EXPECT_FALSE(keptAfterForcedLogout());
    TickWith({200});
    EXPECT_TRUE(keptAfterForcedLogout());
    // Leaves UNAUTHORIZED as the manager's last status. If its slot stayed bound after the
    // destruction, the token would be dropped once more and the last check would fail.
    TickWith({401});
    // Gone, the manager takes its slot back.
    engine::DestroyNow(*network);
    // The pointer would otherwise still lead to the destroyed manager.
    network = nullptr;
    EXPECT_TRUE(keptAfterForcedLogout());
}

// ---- the loading indicator ---------------------------------------------------

class LoadingIndicatorTest : public NetworkManagerTest {
protected:
    // As a member it is bound before the test body calls Start, so the indicator is already there
    // when the manager's set-up subscribes it to the request events.
    test_kit::engine::ScopedBinding<LoadingIndicator, CountingLoadingIndicator> indicator;
};

TEST_F(LoadingIndicatorTest, TheStartUpsRequestShowsItUntilItsFinishEvents) {
    // Holding the answer keeps the start-up's request open, so the indicator can be looked at
    // while it waits. Release then lets the request finish.
    services.Cluster().Route(kEnvironmentPath, Reply{.body = "", .hold = true});
    Start();
    engine.Frame();
    // The update's body hands over to the environment query, which keeps it shown.
    EXPECT_TRUE(indicator->IsShown());
    EXPECT_EQ(indicator->RequestName(), "RequestEnvironment");

    services.Cluster().Release();
    SettleStartUp();
    EXPECT_FALSE(indicator->IsShown());
}

TEST_F(LoadingIndicatorTest, ItFollowsTheTrackedRequestsAndIgnoresDiscreteOnes) {
    struct Step {
        bool start;  // else finish
        const char* name;
        bool discrete;
    };
    // With two tracked requests the indicator stays until both have finished, whichever ends
    // first. A discrete request alone never shows it, yet in the last row it keeps shown what
    // tracked A opened: after A finishes, B still runs and the third frame reads true, and only
    // B's finish hides it.
    const struct {
        const char* name;
        std::vector<Step> steps;  // one frame each
        std::vector<bool> shown;  // after each frame
    } cases[] = {
        {"one tracked request", {{true, "A", false}, {false, "A", false}}, {true, false}},
        {"one discrete request", {{true, "A", true}, {false, "A", true}}, {false, false}},
        {"the oldest of two finishing first",
         {{true, "A", false}, {true, "B", false}, {false, "A", false}, {false, "B", false}},
         {true, true, true, false}},
        {"a tracked request outlived by a discrete one",
         {{true, "A", false}, {true, "B", true}, {false, "A", false}, {false, "B", true}},
         {true, true, true, false}},
    };
    Start();
    // The start-up's own request has to be over, or it would show the indicator in the first
    // steps.
    SettleStartUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> shown;
        for (const auto& step : c.steps) {
            if (step.start) {
                RequestTracker::TriggerRequest(step.name, "id", step.discrete);
            } else {
                RequestTracker::FinishRequest(step.name, "id", step.discrete);
            }
            // The state is read after a frame has run for the step, so `shown` has one entry for
            // each step and lines up with the expected list.
            engine.Frame();
            shown.push_back(indicator->IsShown());
        }
        EXPECT_EQ(shown, c.shown);
        // A count left above zero would carry over and falsify the next row, which uses the same
        // manager.
        EXPECT_EQ(indicator->Count(), 0U);
    }
}

// ---- the server-status refresh ---------------------------------------------------

TEST_F(NetworkManagerTest, ARefreshCallsBackWhetherTheServerAnsweredAndNoLogoutStarted) {
    // In the maintenance row the false comes from the logout, which ends the running check as the
    // status step sends it. With no answer there is no logout, and the false comes from the failed
    // request itself.
    const struct {
        const char* name;
        Reply reply;
        bool answer;
        ServerStatus status;
        std::size_t logouts;
    } cases[] = {
        {"a success", Reply{.body = R"({"c":[{}],"v":null})"}, true, ServerStatus::DEFAULT, 0},
        {"no answer", Reply{.closeWithoutAnswer = true}, false, ServerStatus::CRITICAL_CONNECTION_ERROR, 0},
        {"maintenance", Reply{.status = 503}, false, ServerStatus::MAINTENANCE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SettleStartUp();
        services.Cluster().Route(kStatusPath, c.reply);
        const LogoutRecorder logouts;
        CallbackRecorder<bool> refreshed;

        network->RefreshServerStatus(refreshed.Callback());
        ASSERT_TRUE(loop.WaitUntil([&] { return refreshed.Count() > 0; }));
        // The first callback ends the wait; the further frames let a wrong second one, or a late
        // OnLogout, show up in the counts.
        engine.RunFrames(10);

        ASSERT_EQ(refreshed.Count(), 1U);
        EXPECT_EQ(std::get<0>(refreshed.Calls()[0].arguments), c.answer);
        EXPECT_EQ(NetworkManager::CurrentServerStatus(), c.status);
        EXPECT_EQ(logouts.Calls().size(), c.logouts);
        EXPECT_FALSE(services.RequestsAt(kStatusPath).empty());
        services.Cluster().Reset();
    }
}

TEST_F(NetworkManagerTest, ARefreshIsSkippedUnlessForcedWhileSomethingElseRuns) {
    enum class Running { NOTHING, LOGOUT, STATUS_CHECK, LOGIN, TRANSITION_STACK_NOT_READY };
    const struct {
        Running running;
        bool forced;
        bool sent;
    } cases[] = {
        {Running::NOTHING, false, true},
        {Running::LOGOUT, false, false},
        {Running::LOGOUT, true, true},
        {Running::STATUS_CHECK, false, false},
        {Running::STATUS_CHECK, true, true},
        {Running::LOGIN, false, false},
        {Running::LOGIN, true, true},
        {Running::TRANSITION_STACK_NOT_READY, false, false},
        {Running::TRANSITION_STACK_NOT_READY, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "running " << int(c.running) << ", forced " << c.forced);
        Start();
        SettleStartUp();
        CallbackRecorder<bool> earlier;
        switch (c.running) {
            case Running::NOTHING:
                break;
            case Running::LOGOUT:
                // The 503 sends the logout but its OnLogout is delivered in a later tick, and no
                // tick runs before the refresh below. A forced check started now still answers
                // true, since this logout began before it.
                TickWith({503});
                ASSERT_TRUE(network->IsLogoutInProgress());
                break;
            case Running::STATUS_CHECK:
                network->RefreshServerStatus(earlier.Callback());
                break;
            case Running::LOGIN:
                preferences::PreferenceUtilities::SetPreference(preferences::PreferenceIdentifiers::LOGIN_TOKEN(),
                                                                "token");
                login->AttemptLoginWithSavedToken(nullptr);
                ASSERT_TRUE(login::LoginManager::IsLoginRequestRunning());
                break;
            case Running::TRANSITION_STACK_NOT_READY:
                network->SetTransitionStackReady(false);
                break;
        }
        CallbackRecorder<bool> refreshed;
        // A request's body waits on the pool until the workers run.
        const std::size_t jobsBefore = loop.Environment().Pool().PendingCount();
        network->RefreshServerStatus(refreshed.Callback(), c.forced);
        // No worker runs between the two readings, so the difference is just what the refresh
        // posted: one body when sent, none when skipped.
        EXPECT_EQ(loop.Environment().Pool().PendingCount() - jobsBefore, c.sent ? 1U : 0U);

        // A skipped refresh never calls back, so waiting for it would run into the limit. The
        // frames further down prove that it stays silent.
        if (c.sent) {
            ASSERT_TRUE(loop.WaitUntil([&] { return refreshed.Count() > 0; }));
        }
        if (c.running == Running::STATUS_CHECK) {
            ASSERT_TRUE(loop.WaitUntil([&] { return earlier.Count() > 0; }));
        }
        engine.RunFrames(10);
        ASSERT_EQ(refreshed.Count(), c.sent ? 1U : 0U);
        if (c.sent) {
            EXPECT_TRUE(std::get<0>(refreshed.Calls()[0].arguments));
        }
        // A forced check runs beside the earlier one, which still gets its answer.
        EXPECT_EQ(earlier.Count(), c.running == Running::STATUS_CHECK ? 1U : 0U);
    }
}

TEST_F(NetworkManagerTest, ALogoutElsewhereEndsARunningRefreshWithFalse) {
    // The two rows place the logout on either side of the answer's arrival. Both must give one
    // false: in the first the queued callback is lost, so the manager itself has to answer; in the
    // second the late answer must not call back again.
    const struct {
        const char* name;
        bool answerQueued;  // else still held at the logout
    } cases[] = {
        {"its answer queued, which the logout drops", true},
        {"its answer coming after the logout", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SettleStartUp();
        services.Cluster().Route(kStatusPath, Reply{.body = R"({"c":[{}],"v":null})", .hold = true});
        CallbackRecorder<bool> refreshed;
        network->RefreshServerStatus(refreshed.Callback());
        engine.Frame();
        // The request must have reached the service before the logout; otherwise the rows would
        // not test an answer under way.
        ASSERT_TRUE(services.Cluster().WaitForInFlight(1));
        const int finishesBefore = RequestFinishes();
        if (c.answerQueued) {
            services.Cluster().Release();
            // Workers only: a pump whose status step ends every tick runs no callback.
            client_data::pump::DataLayerPump idle;
            // The wait ends as soon as the queue holds a status, with the callback still
            // undelivered. The normal loop would run that callback and answer the refresh with
            // true before the logout.
            idle.SetStatusStep([](const std::vector<RequestStatus>&) { return false; });
            ASSERT_TRUE(test_kit::client_data::TickUntil(
                idle, [] { return !CallbackQueue::GetRequestStatuses().empty(); }, [&] { loop.RunWorkers(); }));
        }

        const LogoutRecorder logouts;
        // Sent by the account requests and not by the status step, so the running check is ended
        // when OnLogout arrives.
        client_data::account::AccountRequests::RequestLogout(false, false);
        ASSERT_TRUE(engine.RunUntil([&] { return !logouts.Calls().empty(); }));
        ASSERT_EQ(refreshed.Count(), 1U);
        EXPECT_FALSE(std::get<0>(refreshed.Calls()[0].arguments));

        if (!c.answerQueued) services.Cluster().Release();
        // Once the request has finished, its check is no longer in the list. The count must stay
        // at one even after two more frames.
        ASSERT_TRUE(engine.RunUntil([&] { return RequestFinishes() > finishesBefore; }));
        engine.RunFrames(2);
        EXPECT_EQ(refreshed.Count(), 1U);

        // Nothing is left running, so the next refresh goes out.
        services.Cluster().Route(kStatusPath, Reply{.body = R"({"c":[{}],"v":null})"});
        // The refresh is not forced, so it posts a body only if the ended check no longer counts
        // as running.
        const std::size_t jobsBefore = loop.Environment().Pool().PendingCount();
        CallbackRecorder<bool> next;
        network->RefreshServerStatus(next.Callback());
        ASSERT_EQ(loop.Environment().Pool().PendingCount() - jobsBefore, 1U);
        ASSERT_TRUE(loop.WaitUntil([&] { return next.Count() > 0; }));
        EXPECT_TRUE(std::get<0>(next.Calls()[0].arguments));
        services.Cluster().Reset();
    }
}

TEST_F(NetworkManagerTest, ARefreshEndedByALogoutMayStartTheNextOne) {
    Start();
    SettleStartUp();
    const Reply held{.body = R"({"c":[{}],"v":null})", .hold = true};
    // One reply for each expected request: the first two stay held for the checks that the logout
    // ends, the third answers the refresh started from the callback.
    services.Cluster().Route(kStatusPath, std::vector<Reply>{held, held, Reply{.body = held.body}});
    CallbackRecorder<bool> next;
    std::optional<bool> firstAnswer;
    bool nextSent = false;
    // Starts a refresh from inside the callback, while the manager is still ending its checks. All
    // of them must be off the list before the first callback runs, or this unforced refresh would
    // be skipped because of the check beside it.
    network->RefreshServerStatus([&](bool answer) {
        firstAnswer = answer;
        const std::size_t jobsBefore = loop.Environment().Pool().PendingCount();
        network->RefreshServerStatus(next.Callback());
        nextSent = loop.Environment().Pool().PendingCount() > jobsBefore;
    });
    CallbackRecorder<bool> beside;
    network->RefreshServerStatus(beside.Callback(), true);
    engine.Frame();
    ASSERT_TRUE(services.Cluster().WaitForInFlight(2));

    const LogoutRecorder logouts;
    client_data::account::AccountRequests::RequestLogout(false, false);
    ASSERT_TRUE(engine.RunUntil([&] { return !logouts.Calls().empty(); }));
    // The optional tells a callback that never came from one that answered false.
    EXPECT_EQ(firstAnswer, std::optional<bool>(false));
    ASSERT_EQ(beside.Count(), 1U);
    EXPECT_FALSE(std::get<0>(beside.Calls()[0].arguments));
    // The check beside it had ended too, so nothing else was running.
    EXPECT_TRUE(nextSent);

    const int finishesBefore = RequestFinishes();
    services.Cluster().Release(2);
    // Without a sent refresh there is nothing to wait for; the failed expectation above has
    // already reported it. The refresh answers true because it began after the logout had ended
    // the others.
    if (nextSent) {
        ASSERT_TRUE(loop.WaitUntil([&] { return next.Count() > 0; }));
        EXPECT_TRUE(std::get<0>(next.Calls()[0].arguments));
    }
    ASSERT_TRUE(engine.RunUntil([&] { return RequestFinishes() > finishesBefore; }));
    engine.RunFrames(2);
}

TEST_F(NetworkManagerTest, AnUnansweredRefreshResetsTheHttpClientOnceAfterFiveSeconds) {
    Start();
    SettleStartUp();
    services.Cluster().Route(kStatusPath, Reply{.hold = true});
    CallbackRecorder<bool> refreshed;
    const std::size_t resetsBefore = HttpClientResets();

    // Taken before the refresh is sent, so `waited` is never shorter than the check's own age. The
    // reset has to come after more than 5 seconds and before 6.
    const TimeSpan sent = platform::time::CurrentClock().Monotonic();
    network->RefreshServerStatus(refreshed.Callback());
    engine.Frame();
    ASSERT_TRUE(services.Cluster().WaitForInFlight(1));
    ASSERT_TRUE(engine.RunUntil([&] { return log.AnyContains("Server unresponsive"); }, 400));
    const TimeSpan waited = platform::time::CurrentClock().Monotonic() - sent;
    EXPECT_GT(waited, NetworkManager::SERVER_UNRESPONSIVE_RESET);
    EXPECT_LT(waited, NetworkManager::SERVER_UNRESPONSIVE_RESET + TimeSpan::FromSeconds(1));
    EXPECT_THAT(log.At(LogLevel::WARNING), ::testing::Contains(kResetLine));

    // The reset ends the held exchange, which answers the refresh.
    ASSERT_TRUE(loop.WaitUntil([&] { return refreshed.Count() > 0; }));
    // The reset came within 400 frames of the start, so as many frames again, at the same length,
    // cover another such wait. A check that reset the client repeatedly would log a second line
    // here.
    engine.RunFrames(400);
    EXPECT_EQ(refreshed.Count(), 1U);
    // The ended exchange is a failed answer, so the refresh reports false, though no logout took
    // part.
    EXPECT_FALSE(std::get<0>(refreshed.Calls()[0].arguments));
    EXPECT_EQ(CountOf(log.All(), "Server unresponsive"), 1U);
    EXPECT_EQ(HttpClientResets(), resetsBefore + 1);
}

}  // namespace
}  // namespace game::services::network
