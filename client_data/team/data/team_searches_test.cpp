// The onboarding-league test and the searches over a team's players, on
// squads served by the loopback team and player services.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/data/team_manager.h"
#include "client_data/team/data/team_record_fixture.h"
#include "network/config/league/league.h"
#include "network/config/league/league_document.h"
#include "network/core/status/request_status_code.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"

namespace client_data::team::data::test {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::player_data::Member;
using ::testing::ElementsAre;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;

// Rests on the base fixture's set-up, which holds the league document before any squad is read.
class TeamSearchesTest : public TeamRecordTest {
protected:
    // `shape` may change the team record that is served, for example its league; left empty, the
    // squad is served without such a change.
    std::shared_ptr<TeamData> Squad(std::string_view name, const std::vector<Member>& members,
                                    const std::function<void(TeamResponse&)>& shape = {}) {
        test_kit::player_data::ServeSquad(service, Id(name), members, false, {}, shape);
        return TeamManager::Teams()->GetOrCreate(Id(name));
    }
    const TeamData::PlayerConfigs playerConfig{test_kit::player_data::SquadPlayerConfig()};
};

// ---------------------------------------------------------------------------
// The onboarding league.

TEST_F(TeamSearchesTest, InTheQualificationLeagueExactlyWhenTheCurrentLeagueIsTheOnboardingOne) {
    // This configuration is handed straight to the call under test and is separate from the league
    // document that the base fixture holds.
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->OnboardingLeague = "onboarding";
    const TeamData::LeagueConfigs leagueConfig{league};
    // `withLeague` tells two kinds of missing id apart: a league record without a current id, and
    // no league record at all. Both have to give false with success.
    const struct {
        const char* name;
        std::optional<std::string> current;
        bool withLeague;
        bool expected;
    } rows[] = {
        {"onboarding", "onboarding", true, true},
        {"another league", "bronze", true, false},
        {"differs in case", "Onboarding", true, false},
        {"no current id", std::nullopt, true, false},
        {"no league data", std::nullopt, false, false},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto team = Squad("q" + std::to_string(index++), {}, [&row](TeamResponse& record) {
            // Returning here leaves the team's league as the kit made it, which is the row without
            // league data.
            if (!row.withLeague) return;
            record.League = std::make_shared<::Message::Services::Team::TeamLeagueData>();
            record.League->CurrentId = row.current;
        });
        const auto [status, inQualification] = team->IsInQualificationLeague(leagueConfig).Get();
        EXPECT_TRUE(status.IsSuccess());
        EXPECT_EQ(inQualification, row.expected);
    }
}

// ---------------------------------------------------------------------------
// Claimable abilities.

Member WithSlot(std::optional<std::uint32_t> required) {
    // Gives a player one unclaimed ability slot with the requirement `required`, or no change at
    // all when there is none. The lambda captures the number by value because it runs after this
    // function has returned.
    Member member;
    member.shape = [required](PlayerResponse& player) {
        if (!required) return;
        // The first argument is the element count: the list holds a single slot.
        player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::SpecialAbilityData>>>(
            1, test_kit::player_data::UnclaimedSlot(*required));
    };
    return member;
}

TEST_F(TeamSearchesTest, TheClaimableAbilitiesInListOrder) {
    // The requirements 40 and 50 are met and 60 is not, and the third player has no slot set. The
    // expected ids are therefore those at positions 0 and 3, in list order.
    const auto team = Squad("c1", {WithSlot(40), WithSlot(60), WithSlot(std::nullopt), WithSlot(50)});
    const auto [status, ids] = team->GetPlayersWithClaimableSpecialAbility(playerConfig).Get();
    EXPECT_TRUE(status.IsSuccess());
    ASSERT_NE(ids, nullptr);
    EXPECT_THAT(*ids, ElementsAre(Id("c1") + "-p0", Id("c1") + "-p3"));

    const auto [noneStatus, none] =
        Squad("c2", {WithSlot(60), WithSlot(std::nullopt)})->GetPlayersWithClaimableSpecialAbility(playerConfig).Get();
    EXPECT_TRUE(noneStatus.IsSuccess());
    // Nobody qualifying is a success with an empty list; null would mean that the read had failed.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

// ---------------------------------------------------------------------------
// The free analysis.

enum class Analysis { NONE, FREE, FREE_CLAIMED, RUNNING };

// Each value changes just the parts of the record that the search looks at, so the rows below can
// be written as lists of states.
Member WithAnalysis(Analysis analysis) {
    Member member;
    member.shape = [analysis](PlayerResponse& player) {
        namespace P = ::Message::Services::Player;
        if (analysis == Analysis::NONE) return;
        player.Analysis = std::make_shared<P::AnalysisData>();
        player.Analysis->Special = std::make_shared<P::AnalysisSpecialData>();
        // Set for FREE and for FREE_CLAIMED alike; the two differ only in the ability list made
        // below.
        player.Analysis->Special->FreeAnalysis = analysis != Analysis::RUNNING;
        if (analysis == Analysis::FREE_CLAIMED) {
            // The list being there, though empty, is what makes the bonus count as claimed. A FREE
            // player gets no such list here and is therefore found.
            player.SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<P::SpecialAbilityData>>>();
        }
        if (analysis == Analysis::RUNNING) {
            player.Analysis->Progress = std::make_shared<P::AnalysisProgressData>();
            player.Analysis->Progress->TargetStage = 1;
            // The end lies two hours ahead on the server clock, so the analysis is still running
            // when the search reads it.
            player.Analysis->Progress->End =
                network::core::time::ServerTime::UtcNow() + platform::time::TimeSpan::FromHours(2);
        }
    };
    return member;
}

TEST_F(TeamSearchesTest, TheFirstFreeAnalysisUnlessOneRunsBeforeIt) {
    // `found` is the position of the expected player in the row, from which the expected id is
    // built. The two rows with RUNNING hold the same states in opposite order, which shows that a
    // running analysis hides only the free ones after it.
    const struct {
        const char* name;
        std::vector<Analysis> players;
        std::optional<std::size_t> found;  // none: 704
    } rows[] = {
        {"the second is free", {Analysis::NONE, Analysis::FREE, Analysis::FREE}, 1},
        {"a claimed bonus is passed over", {Analysis::FREE_CLAIMED, Analysis::FREE}, 1},
        {"analysing before the free one", {Analysis::RUNNING, Analysis::FREE}, std::nullopt},
        {"analysing after the free one", {Analysis::FREE, Analysis::RUNNING}, 0},
        {"nobody free", {Analysis::NONE, Analysis::FREE_CLAIMED}, std::nullopt},
        {"no players", {}, std::nullopt},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Member> members;
        for (const Analysis analysis : row.players) members.push_back(WithAnalysis(analysis));
        // A new name for each row keeps its squad apart from the players cached for the rows
        // before.
        const std::string name = "f" + std::to_string(index++);
        const auto [status, id] = Squad(name, members)->GetPlayerWithAvailableFreeAnalysis(playerConfig).Get();
        if (row.found) {
            EXPECT_TRUE(status.IsSuccess());
            EXPECT_EQ(id, Id(name) + "-p" + std::to_string(*row.found));
        } else {
            // The reads succeed in these rows too; the status comes from the search itself, and
            // the id has to be absent with it.
            EXPECT_EQ(status.Code(), RequestStatusCode::NotFound);
            EXPECT_EQ(id, std::nullopt);
        }
    }
}

}  // namespace
}  // namespace client_data::team::data::test
