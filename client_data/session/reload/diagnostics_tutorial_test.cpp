// The diagnostics settings from PublicConfig's user section, and the reset
// of what unfinished tutorial loops left behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client_data/club/club_manager.h"
#include "client_data/diagnostics/diagnostics_manager.h"
#include "client_data/diagnostics_report/diagnostics_report.h"
#include "client_data/onboarding/tutorial/tutorial_loop_lists.h"
#include "client_data/session/reload/reload_test_fixture.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/player/player_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/reports/slack_report.h"
#include "network/core/requests/request_factory.h"
#include "network/core/time/server_time.h"
#include "network/messages/player/analysis.h"
#include "platform/errors/errors.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/service_texts.h"
#include "testing/session/sign_in_makers.h"

namespace client_data::session::test {
namespace {

using diagnostics::DiagnosticsManager;
using diagnostics::DiagnosticsState;
using network::core::reports::SlackReport;
using UserState = ::Enum::Services::Config::DiagnosticsUserState;
using onboarding::TutorialLoopState;
using onboarding::TutorialLoopType;
using platform::time::TimeSpan;
using test_kit::logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kKey = "xoxb-PLANTED-chat-key-7731";
constexpr const char* kChatPath = "/api/chat.postMessage";
const std::string kReportPath = "/api/config/creatediagnosticsevent";

struct UserEntry {
    std::string id;
    UserState state = UserState::DISABLED;
    std::uint32_t thresholdMs = 0;
    bool reports = false;
    std::optional<std::string> channel;
};

struct DiagnosticsCase {
    const char* name;
    bool global;
    std::optional<UserEntry> entry;
    bool publicFails;
    // Expected:
    std::optional<std::string> channel;  // none: reports off
    const char* line;
    DiagnosticsState stateUser;
    bool capturing;
    bool background;
};

class SetupDiagnosticsTest : public ReloadTest {
protected:
    SetupDiagnosticsTest() {
        network::core::reports::SlackReportSettings settings;
        settings.endpoint = chat.Url(kChatPath);
        settings.clientChannels = {"C-env", "C-env", "C-env"};
        settings.serverChannels = {"C-server", "C-server", "C-server"};
        SlackReport::Configure(std::move(settings));
        chat.Route(kChatPath, Reply{.body = R"({"ok":true,"ts":"1700000000.000100"})"});
        services.Cluster().Route(kReportPath, Reply{.body = R"({"c":[{}],"v":null})"});
    }
    ~SetupDiagnosticsTest() override {
        SlackReport::Disable();
        diagnostics_report::DiagnosticsReport::Setup(false, TimeSpan());
        DiagnosticsManager::SetCapturing(false);
        DiagnosticsManager::SetStateUser(DiagnosticsState::DISABLED);
    }

    void ServePublic(const DiagnosticsCase& row) {
        if (row.publicFails) {
            services.Config().Reply<Config::PublicConfig>(Reply{.status = 503});
            return;
        }
        auto document = std::make_shared<Config::PublicConfigResponse>();
        if (!document->UserDiagnostics) document->UserDiagnostics = std::make_shared<Config::UserDiagnosticsValues>();
        auto& section = *document->UserDiagnostics;
        section.EnableSlackReportGlobally = row.global;
        section.SlackApiKey = std::string(kKey);
        section.Users = std::make_shared<std::vector<std::shared_ptr<Config::DiagnosticsUser>>>();
        auto other = std::make_shared<Config::DiagnosticsUser>();
        other->UserId = std::string("B");
        other->SlackReportEnabled = true;
        other->SlackChannel = std::string("C-other");
        section.Users->push_back(other);
        if (row.entry) {
            auto user = std::make_shared<Config::DiagnosticsUser>();
            user->UserId = row.entry->id;
            user->RequestDiagnosticsState = row.entry->state;
            user->RequestBackgroundReportThresholdMilliseconds = row.entry->thresholdMs;
            user->SlackReportEnabled = row.entry->reports;
            user->SlackChannel = row.entry->channel;
            section.Users->push_back(user);
        }
        services.Config().Answer<Config::PublicConfig>(document);
    }

    // One run of `name` lasting `length` on the loop's clock.
    void Run(const std::string& name, TimeSpan length) {
        diagnostics::DiagnosticsHandle handle = DiagnosticsManager::StartStopwatch(name);
        loop.Clock().Advance(length);
        handle.Dispose();
    }

    test_kit::http::ServiceDouble chat;
};

TEST_F(SetupDiagnosticsTest, ChatReportsAndUserDiagnosticsFollowTheUsersEntry) {
    const DiagnosticsCase cases[] = {
        {"global, no entry", true, std::nullopt, false, "C-env", "SlackReporting enabled as User A",
         DiagnosticsState::DISABLED, false, false},
        {"entry with reports and a channel", false, UserEntry{"A", UserState::DISABLED, 0, true, "C-mine"}, false,
         "C-mine", "SlackReporting enabled as User A", DiagnosticsState::DISABLED, false, false},
        {"reports off", false, UserEntry{"A", UserState::DISABLED, 0, false, "C-mine"}, false, std::nullopt,
         "SlackReporting disabled as User A", DiagnosticsState::DISABLED, false, false},
        {"in the background", false, UserEntry{"A", UserState::ENABLED_IN_BACKGROUND, 300, false, std::nullopt},
         false, std::nullopt, "SlackReporting disabled as User A", DiagnosticsState::ENABLED_PASSIVE, true, true},
        {"in the foreground", false, UserEntry{"A", UserState::ENABLED_IN_FOREGROUND, 300, false, std::nullopt},
         false, std::nullopt, "SlackReporting disabled as User A", DiagnosticsState::ENABLED_ACTIVE, true, false},
        {"no entry", false, std::nullopt, false, std::nullopt, "SlackReporting disabled as User A",
         DiagnosticsState::DISABLED, false, false},
        {"PublicConfig failing", true, UserEntry{"A", UserState::ENABLED_IN_FOREGROUND, 0, true, "C-mine"}, true,
         std::nullopt, "SlackReporting disabled as User A", DiagnosticsState::DISABLED, false, false},
    };
    for (const DiagnosticsCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row starts from the opposite: reports and capture on.
        SlackReport::Enable(true, "before", "C-before");
        DiagnosticsManager::SetCapturing(true);
        Config::PublicConfig::Clear();
        LogCapture::Instance().Clear();
        chat.Reset();
        chat.Route(kChatPath, Reply{.body = R"({"ok":true,"ts":"1700000000.000100"})"});
        ServePublic(row);

        const auto setup = Await([] { return SessionReloadSteps::SetupDiagnostics("A"); });
        ASSERT_TRUE(setup.IsCompletedSuccessfully());

        EXPECT_THAT(LogCapture::Instance().At(LogLevel::INFORMATION), ::testing::Contains(row.line));
        EXPECT_EQ(DiagnosticsManager::StateUser(), row.stateUser);
        EXPECT_EQ(DiagnosticsManager::Capturing(), row.capturing);

        // The receiver posts a report only while on, with the source, channel and key.
        SlackReport::SendManualReport(common::logging::ContextEntry("a report", common::logging::LogLevel::ERROR));
        if (row.channel) {
            // The main message, then the context in its thread.
            ASSERT_TRUE(loop.WaitUntil([&] { return chat.RequestCount() >= 2; }));
            const auto posted = chat.Requests().front();
            EXPECT_THAT(posted.Values("Authorization"), ElementsAre(::testing::HasSubstr(kKey)));
            EXPECT_THAT(posted.body, HasSubstr("\"channel\":\"" + *row.channel + "\""));
            EXPECT_THAT(posted.body, HasSubstr("User A"));
        } else {
            loop.RunWorkers();
            EXPECT_EQ(chat.RequestCount(), 0u);
        }

        const std::size_t reportsBefore = services.RequestsAt(kReportPath).size();
        Run(std::string("Slow") + row.name, TimeSpan::FromMilliseconds(900));
        if (row.background) {
            EXPECT_TRUE(loop.WaitUntil([&] { return services.RequestsAt(kReportPath).size() > reportsBefore; }))
                << "a slow request is reported in the background";
        } else {
            loop.RunWorkers();
            EXPECT_EQ(services.RequestsAt(kReportPath).size(), reportsBefore);
        }
        diagnostics_report::DiagnosticsReport::Setup(false, TimeSpan());
    }
    for (const std::string& line : LogCapture::Instance().All()) EXPECT_THAT(line, Not(HasSubstr(kKey)));
    for (const auto& entry : common::logging::Logger::ContextQueue().ToArray()) {
        EXPECT_THAT(entry.message, Not(HasSubstr(kKey)));
    }
}

// ---------------------------------------------------------------------------
// The tutorial reset.

using Pairs = onboarding::test::LoopPairs;
using T = TutorialLoopType;
using S = TutorialLoopState;

const std::string kCancelPath = "/api/player/cancelanalyseplayer/";

// What a faulted task raised; empty otherwise.
std::string ErrorOf(const Task<>& task) {
    if (!task.IsFaulted()) return {};
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    }
    return "unknown";
}

struct TutorialCase {
    const char* name;
    Pairs loops;
    bool resetFails;
    std::size_t resets;
    std::vector<std::string> cancels;
};

class ResetTutorialTest : public ReloadTest {
protected:
    // The five values the session start fetched.
    TutorialSettings Settings() {
        auto fetching = Await([] {
            return network::core::requests::RequestFactory::Swizzle::Create(
                translation::TranslationManager::Translation().Get(), Config::AccountConfig::Request(),
                Config::PlayerConfig::Request(), Config::RewardTrackConfig::Request(),
                Config::LeagueConfig::Request());
        });
        const auto [status, settings] = fetching.Get();
        EXPECT_TRUE(status.IsSuccess());
        return settings;
    }
    void StoreLoops(const Pairs& pairs) {
        auto account = test_kit::session::GameAccountAnswer("A");
        account->Onboarding->Tutorial->Loops = onboarding::test::LoopsOf<::Message::Services::GameAccount::TutorialLoop>(pairs);
        ASSERT_TRUE(user::UserManager::MyUser()->TrySetCache(account));
    }
    // Players p1 to p3 of A; p2 is analysing.
    void ServePlayers() {
        using namespace test_kit::player_data;
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> players;
        for (const char* id : {"p1", "p2", "p3"}) {
            auto player = Player(std::string(id), std::string("A"), std::string("John"), std::string("Smith"));
            player->Timestamp = network::core::time::ServerTime::UtcNow();
            player->Analysis = std::make_shared<::Message::Services::Player::AnalysisData>();
            if (std::string(id) == "p2") {
                player->Analysis->Progress = std::make_shared<::Message::Services::Player::AnalysisProgressData>();
                player->Analysis->Progress->TargetStage = 2;
                player->Analysis->Progress->End = network::core::time::ServerTime::UtcNow() + TimeSpan::FromHours(1);
            }
            players.push_back(player);
        }
        services.Cluster().Route(GetPlayerByOwnerPath("A"), Answer(players));
        services.Cluster().Route(GetPlayerPath({"p1", "p2", "p3"}), Answer(players));
        auto cancelled = Player(std::string("p2"), std::string("A"), std::string("John"), std::string("Smith"));
        // Of the same time as the list, so the next row's list answer replaces it.
        cancelled->Timestamp = network::core::time::ServerTime::UtcNow();
        services.Cluster().Route(kCancelPath + "p2", Answer(std::vector{cancelled}));
    }
    Task<> Reset(TutorialSettings settings) {
        return Await([settings] {
            return SessionReloadSteps::ResetTutorialObjectsAsync(settings, user::UserManager::MyUser(),
                                                                 club::ClubManager::MyClub(),
                                                                 team::data::TeamManager::MyTeam()->Players());
        });
    }
};

TEST_F(ResetTutorialTest, OnlyActiveLoopsOfTheTwoTypesAreResetOneCallAfterAnother) {
    const TutorialCase cases[] = {
        {"arena finished", {{T::UPGRADE_ARENA, S::FINISHED}}, false, 0, {}},
        {"arena forced active", {{T::UPGRADE_ARENA, S::FORCED_ACTIVE}}, false, 1, {}},
        {"analysis active", {{T::OPEN_PACK, S::ACTIVE}, {T::ANALYZE_PLAYER, S::ACTIVE}}, false, 0, {"p2"}},
        {"inactive and other types", {{T::ANALYZE_PLAYER, S::INACTIVE}, {T::CLAIM_PACK, S::ACTIVE}}, false, 0, {}},
        {"a failing reset", {{T::UPGRADE_ARENA, S::ACTIVE}, {T::UPGRADE_ARENA, S::FORCED_ACTIVE}}, true, 2, {}},
        {"analysis, then the arena", {{T::ANALYZE_PLAYER, S::FORCED_ACTIVE}, {T::UPGRADE_ARENA, S::ACTIVE}}, false, 1,
         {"p2"}},
    };
    const TutorialSettings settings = Settings();
    for (const TutorialCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row from empty caches: the last row's cancel left p2 without progress.
        network::cache::registry::CacheManager::ClearAllCaches();
        network::cache::token::TokenData::MyToken()->RefreshToken->TrySetCache(test_kit::session::RefreshToken("A"));
        const std::size_t before = services.Cluster().RequestCount();
        ServePlayers();
        services.Cluster().Route(test_kit::player_data::RESET_FACILITY_PATH,
                                 row.resetFails ? Reply{.status = 500}
                                                : test_kit::player_data::Answer(std::vector{
                                                      test_kit::player_data::Club(std::string("A"))}));
        StoreLoops(row.loops);

        const auto reset = Reset(settings);
        const auto all = services.Cluster().Requests();
        EXPECT_TRUE(reset.IsCompletedSuccessfully())
            << ErrorOf(reset) << " after " << ::testing::PrintToString(PathsFrom(before));
        std::vector<test_kit::http::RecordedRequest> resets;
        std::vector<std::string> cancels;
        for (std::size_t i = before; i < all.size(); ++i) {
            const std::string path = all[i].target.substr(0, all[i].target.find('?'));
            if (path == test_kit::player_data::RESET_FACILITY_PATH) resets.push_back(all[i]);
            if (path.rfind(kCancelPath, 0) == 0) cancels.push_back(path.substr(kCancelPath.size()));
        }
        ASSERT_EQ(resets.size(), row.resets);
        for (const auto& request : resets) {
            EXPECT_THAT(request.body, HasSubstr("\"facility\":1"));
            EXPECT_THAT(request.body, HasSubstr("\"facilitylevel\":1"));
        }
        EXPECT_EQ(cancels, row.cancels);
    }
}

TEST_F(ResetTutorialTest, AFailingLoopReadRaisesInsteadOfGoingOn) {
    const TutorialSettings settings = Settings();
    user::UserManager::MyUser()->ClearCache();
    services.AnswerAccount("A", Reply{.status = 503});
    const auto reset = Reset(settings);
    ASSERT_TRUE(reset.IsFaulted());
    EXPECT_THROW(reset.Get(), platform::errors::InvalidOperationError);
}

}  // namespace
}  // namespace client_data::session::test
