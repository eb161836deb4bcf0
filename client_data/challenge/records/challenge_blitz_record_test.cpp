// The blitz record gathered from a challenge leaderboard, against the
// loopback leaderboard and team services.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/challenge/leaderboards/leaderboard_test_fixture.h"
#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/translation/translation_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/challenge/challenge_document.h"
#include "testing/config/translation_samples.h"
#include "testing/player_data/player_config.h"

namespace client_data::challenge::records {
namespace {

using leaderboards::ChallengeLeaderboardData;
using leaderboards::LeaderboardType;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using Language = ::Enum::Shared::TranslationLanguage;
using Outcome = ::Enum::Services::Match::MatchOutcome;
using TrackerState = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using test_kit::player_data::Link;
namespace kit = test_kit::records;

// Holds the pieces of a blitz record and the canned replies. A test sets its routes first and then
// calls Create, which asks for the record with a new board, tracker and configs each time, so
// cases in a loop share only the routes and the fixture's own state.
class BlitzRecordTest : public leaderboards::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        // The language is a static setting that outlives the fixture, so it is set after the base
        // set-up and put back to NONE before the base tear-down. The translations in Configs exist
        // in English only.
        translation::TranslationSettings::SetCurrentLanguage(Language::ENGLISH);
    }
    void TearDown() override {
        translation::TranslationSettings::SetCurrentLanguage(Language::NONE);
        LeaderboardTest::TearDown();
    }

    std::shared_ptr<ChallengeLeaderboardData> Board() {
        auto board = network::cache::entry::MakeEntry<ChallengeLeaderboardData>(
            Id("blitz"), Id("top"), false, std::nullopt);
        // The board is registered for removal before a test can use it, so that its cached entries
        // do not carry over into the next test.
        TakeEntriesOffAfterwards(board);
        return board;
    }
    std::shared_ptr<::Config::BlitzChallenge> Blitz(const std::string& id) const {
        auto blitz = std::make_shared<::Config::BlitzChallenge>();
        blitz->Identifier = id;
        blitz->Display = std::make_shared<::Config::ChallengeDisplayValues>();
        blitz->Display->Title = Link("title");
        blitz->Rewards = std::make_shared<::Config::ChallengeRewards>();
        blitz->Rewards->ResourceRewards =
            std::make_shared<std::vector<std::shared_ptr<::Config::ResourceReward>>>();
        auto coins = std::make_shared<::Config::ResourceReward>();
        // This single reward is where the expected top placement value of 300 comes from.
        coins->Coins = 300;
        blitz->Rewards->ResourceRewards->push_back(coins);
        return blitz;
    }
    // Gives each of the three hot team texts its own wording, so that the text in a record shows
    // which one was chosen. The onboarding text applies when the challenge id equals the
    // onboarding identifier set here; the other two tell a board with a hot team from one without
    // a leader.
    ChallengeInfoDataContainer::ConfigTriple Configs() const {
        auto document = std::make_shared<::Config::ChallengeConfig>();
        document->OnboardingChallenge = std::make_shared<::Config::OnboardingChallenge>();
        document->OnboardingChallenge->Identifier = Id("onboarding");
        document->HotTeamText = std::make_shared<::Config::HotTeamTextValues>();
        document->HotTeamText->OnboardingChallenge = Link("hot.onboarding");
        document->HotTeamText->ActiveChallenge = Link("hot.active");
        document->HotTeamText->NoLeaderChallenge = Link("hot.noleader");
        return ChallengeInfoDataContainer::ConfigTriple(
            test_kit::config::TranslationMap({
                {"title", Language::ENGLISH, "Blitz"},
                {"hot.onboarding", Language::ENGLISH, "You: {your_team_name}"},
                {"hot.active", Language::ENGLISH, "{hot_team_name} won {hot_team_wins}"},
                {"hot.noleader", Language::ENGLISH, "No leader"},
            }),
            std::shared_ptr<const ::Config::ChallengeConfig>(document),
            std::shared_ptr<const ::Config::LeaderboardConfig>(
                std::make_shared<::Config::LeaderboardConfig>()));
    }
    static ChallengeInfoDataContainer::Tracker Tracker() {
        auto tracker =
            std::make_shared<::Message::Services::ChallengeMatchMaker::ChallengeTrackerResponse>();
        tracker->Identifier = "tracker";
        tracker->State = TrackerState::JOINABLE;
        return tracker;
    }
    void ServeLeaderTeam(const std::string& id) {
        auto team = std::make_shared<::Message::Services::Team::TeamResponse>();
        team->Identifier = id;
        // The team is named differently from its leaderboard row, which says "Leaders". The test
        // expecting "Leaders" thereby shows that the leader's name is taken from the row, while
        // the emblem can come only from this reply.
        team->TeamName = "Leaders FC";
        team->Emblem = emblem;
        service.Route(test_kit::player_data::GetTeamPath({id}),
                      test_kit::player_data::Answer(std::vector{team}));
    }
    // Waits for the asynchronous creation to finish and returns the status with the record. All
    // routes the creation reads must be in place before this call.
    std::pair<RequestStatus, ChallengeInfoDataContainer> Create(const std::string& challengeId) {
        return ChallengeInfoDataContainer::CreateBlitzContainerAsync(Configs(), Tracker(),
                                                                     Blitz(challengeId), Board())
            .Get();
    }

    // Built once per fixture object and shared between the served team and the expected value, so
    // both sides of the emblem comparison start from the same colours.
    const std::shared_ptr<::Message::Services::Team::EmblemData> emblem = [] {
        auto made = std::make_shared<::Message::Services::Team::EmblemData>();
        made->MainColor = "ff0000";
        made->BorderColor = "00ff00";
        return made;
    }();
};

TEST_F(BlitzRecordTest, TheLeaderTheHottestEntryAndMine) {
    // The row ranked second has 6 wins in its changelog against the leader's 2, so the hottest
    // entry and the leader are different teams. The total of 120 is far above the three rows,
    // which shows that the player amount is the reported total and not a row count.
    ServeTop({kit::RowWithChangelog(T(1), "Leaders", 900, {{Outcome::WIN, 2}}),
              kit::RowWithChangelog(T(2), "Hot", 800, {{Outcome::WIN, 6}}),
              kit::RowWithChangelog(Me(), "Mine", 700, {})},
             120);
    ServeLeaderTeam(T(1));
    const auto [status, record] = Create(Id("blitz"));
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(record.LeaderEmblem(), team::containers::TeamEmblemDataContainer(emblem));
    EXPECT_EQ(record.LeaderTeamName(), "Leaders");
    EXPECT_EQ(record.LeaderPoints(), 900);
    EXPECT_EQ(record.PlayerAmount(), 120);
    EXPECT_TRUE(record.UserActive());
    EXPECT_EQ(record.TrackerId(), "tracker");
    EXPECT_EQ(record.TopPlacementReward().Value, 300);
    EXPECT_EQ(record.HotTeamText(), "Hot won 6");
    EXPECT_EQ(EntryCalls(), 0u) << "the user is in the top list";
}

TEST_F(BlitzRecordTest, AnEmptyTopListHasNoLeader) {
    // The user is not in the empty top list, so creating the record also reads the user's own
    // entry, and each case below decides how that read ends.
    ServeLeaderboardConfig();
    ServeTop({}, 17);
    struct Case {
        const char* name;
        std::string challengeId;
        Reply entry;
        bool userActive;
        std::string hotTeamText;
    };
    // Status 704 on the entry read counts as "no entry": the creation still succeeds and the user
    // is merely inactive. The board stays the same in both cases; only the challenge id passed to
    // Create differs, and it switches the text to the onboarding one, filled with the name from
    // the user's entry.
    const std::vector<Case> cases = {
        {"a blitz, the user without an entry", Id("blitz"), Reply{.status = 704}, false,
         "No leader"},
        {"the onboarding challenge with the user's entry", Id("onboarding"),
         test_kit::player_data::Answer(kit::LeaderboardRows{kit::Row(Me(), "Mine", 3)}), true,
         "You: Mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry route is set anew for each case, ahead of Create, so that the reply of the
        // case before is not used.
        service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, c.entry);
        const auto [status, record] = Create(c.challengeId);
        // A failed assertion here leaves the whole test, so the remaining cases do not run.
        ASSERT_TRUE(status.IsSuccess()) << status.ToString();
        EXPECT_EQ(record.LeaderEmblem(), team::containers::TeamEmblemDataContainer());
        EXPECT_EQ(record.LeaderTeamName(), std::nullopt);
        EXPECT_EQ(record.LeaderPoints(), 0);
        EXPECT_EQ(record.PlayerAmount(), 17);
        EXPECT_EQ(record.UserActive(), c.userActive);
        EXPECT_EQ(record.HotTeamText(), c.hotTeamText);
    }
}

TEST_F(BlitzRecordTest, AFailedLeaderTeamReadLeavesTheLeaderEmpty) {
    ServeTop({kit::RowWithChangelog(T(1), "Leaders", 900, {{Outcome::WIN, 2}}),
              kit::RowWithChangelog(Me(), "Mine", 700, {})},
             2);
    // The leader's row is present but its team cannot be read. The creation still succeeds, yet
    // the name and the 900 points are dropped together with the emblem, so a record does not show
    // half a leader.
    service.Route(test_kit::player_data::GetTeamPath({T(1)}), Reply{.status = 503});
    const auto [status, record] = Create(Id("blitz"));
    ASSERT_TRUE(status.IsSuccess()) << status.ToString();
    EXPECT_EQ(record.LeaderEmblem(), team::containers::TeamEmblemDataContainer());
    EXPECT_EQ(record.LeaderTeamName(), std::nullopt);
    EXPECT_EQ(record.LeaderPoints(), 0);
    EXPECT_EQ(record.PlayerAmount(), 2);
    // The hot team text needs only the rows, so it survives the failed team read: 2 wins beat the
    // user's empty changelog.
    EXPECT_EQ(record.HotTeamText(), "Leaders won 2");
}

TEST_F(BlitzRecordTest, AFailedTopListOrUserEntryGivesTheEmptyRecord) {
    ServeLeaderboardConfig();
    struct Case {
        const char* name;
        Reply top;
        Reply entry;
    };
    // In the first case the entry reply is the harmless 704, so the 503 can stem only from the top
    // list. In the second the top list succeeds without the user, which forces the entry read that
    // then fails with 503, a real error unlike 704.
    const std::vector<Case> cases = {
        {"the top list", Reply{.status = 503}, Reply{.status = 704}},
        {"the user's entry",
         test_kit::player_data::Answer(std::vector{
             kit::TopListOf(Id("top"), 0, LeaderboardType::CHALLENGE, kit::Rows(T(), 2), 2)}),
         Reply{.status = 503}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.Route(leaderboards::GET_LEADERBOARD_PATH, c.top);
        service.Route(leaderboards::GET_LEADERBOARD_ENTRY_PATH, c.entry);
        const auto [status, record] = Create(Id("blitz"));
        EXPECT_EQ(status.Code(), static_cast<RequestStatusCode>(503)) << status.ToString();
        // The record is empty as a whole, even in the second case where a top list with two rows
        // had already arrived; nothing gathered before the failure is kept.
        EXPECT_EQ(record.ChallengeId(), std::nullopt);
        EXPECT_EQ(record.Display(), std::nullopt);
        EXPECT_EQ(record.PlayerAmount(), 0);
    }
}

}  // namespace
}  // namespace client_data::challenge::records
