// The league badge against the loopback league match-maker and player
// services on the league request fixture: the user "me" plays group 2 of
// league G3, three and a half rounds into season 2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/league/requests/league_requests_fixture.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/guided_content/badges/badge_test_support.h"
#include "game/services/preferences/preference_utilities.h"
#include "testing/client_data/request_answers.h"
#include "testing/player_data/player_config.h"

namespace game::screens::guided_content::badges::test {
namespace {

using framework::core::identifiers::PreferenceIdentifiers;
using services::preferences::PreferenceUtilities;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string TOP_PLAYERS_PATH = "/api/player/getseasonrecordsleaderboard";

// Stores the teams and routes that the league requests read, so each test has only to choose the
// top players and the preferences before calling Refresh.
class NotificationLeagueTest : public client_data::league::test::LeagueRequestsTest {
protected:
    void SetUp() override {
        LeagueRequestsTest::SetUp();
        ServeTieredPlayerDocument();
        // The user and u1 share league and group, so p1 and p2 can stand in the same ranking.
        StoreTeam(Me(), "G3", false, [](auto& league) { league.CurrentGroup = 2; });
        StoreTeam(Id("u1"), "G3", false, [](auto& league) { league.CurrentGroup = 2; });
    }

    // The league's best players in every category: p1 of u1, then p2 of the user.
    void ServeTopPlayers() {
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> players;
        // The other user's player comes first, so the manager has to pass over an entry that is
        // not the user's before it reaches p2.
        for (const auto& [id, owner] : {std::pair{Id("p1"), Id("u1")}, std::pair{Id("p2"), Me()}}) {
            auto top = test_kit::player_data::Player(id, owner, "First", "Last");
            test_kit::player_data::GiveSkills(*top, 50);
            players.push_back(top);
        }
        service.Route(TOP_PLAYERS_PATH, test_kit::player_data::Answer(players));
    }
    // The season start of the user's league as the requests read it.
    platform::time::DateTime SeasonStart() {
        using client_data::league::LeagueRequests;
        // Taken from the same request the manager uses, so a stored start can equal the league's
        // start exactly.
        const auto [status, league] = League([](auto c) { LeagueRequests::RequestGetLeagueInMyTeam(c); });
        EXPECT_TRUE(status.IsSuccess());
        return league.StartTime();
    }
    void Refresh() {
        // This call just starts the requests; the switch is made in their callback, so
        // expectations belong after Settle.
        badges.manager->RefreshLeagueNotifications();
        badges.Settle();
    }

    BadgeScene badges{loop};
};

// Runs three seen lists against the same ranking, p1 then p2, of which p2 alone belongs to the
// user.
TEST_F(NotificationLeagueTest, TheUsersNewTopPlayerSwitchesTheLeagueBadgeOn) {
    ServeTopPlayers();
    const platform::time::DateTime start = SeasonStart();
    struct Row {
        const char* name;
        Texts seen;
        bool badged;
    };
    // Having seen p1 changes nothing, since p1 is not the user's; p2 in the list leaves no unseen
    // player to badge.
    const Row rows[] = {
        {"not seen yet", {}, true},
        {"another player seen", {Id("p1")}, true},
        {"already seen this season", {Id("p2")}, false},
    };
    NotificationObject* home = badges.Badge("HOME");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The league refresh switches the badge on but not off, so without this the last row would
        // still show the badge of the row before.
        badges.manager->ResetNotifications();
        // An equal start is not earlier than the league's, so the manager takes the season as
        // known and leaves the seen list alone.
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::LAST_TOP_PLAYER_SEASON_START_TIME(), start);
        PreferenceUtilities::SetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON(), row.seen);
        Refresh();
        // The league badge is switched on without an instance, which is recorded as one empty
        // text.
        EXPECT_EQ(badges.On(N::Home::LEAGUE()), row.badged ? Texts{""} : Texts{});
        // The badge attached for HOME shows whether the switch also reached the node above LEAGUE.
        EXPECT_EQ(BadgeScene::Shown(*home), row.badged ? "!" : "hidden");
        EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON()), row.seen)
            << "the same season keeps the list";
    }
}

TEST_F(NotificationLeagueTest, ANewSeasonStartDeletesTheSeenList) {
    ServeTopPlayers();
    const platform::time::DateTime start = SeasonStart();
    // One hour before the league's start is enough to count as an older season.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::LAST_TOP_PLAYER_SEASON_START_TIME(),
                                       start - platform::time::TimeSpan::FromHours(1));
    // The list names p1 but not p2, so the badge is due as well as the deletion.
    PreferenceUtilities::SetPreference(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON(), Texts{Id("p1")});
    Refresh();
    // Asks whether the key exists, because reading the preference could not tell a deleted list
    // from an empty one.
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(PreferenceIdentifiers::SEEN_TOP_PLAYERS_THIS_SEASON()));
    EXPECT_EQ(PreferenceUtilities::GetPreference(PreferenceIdentifiers::LAST_TOP_PLAYER_SEASON_START_TIME()), start);
    EXPECT_THAT(badges.On(N::Home::LEAGUE()), ElementsAre(""));
}

TEST_F(NotificationLeagueTest, WithoutTheUsersPlayersOrWithoutALeagueNothingIsBadged) {
    // Only u1's player is among the best.
    auto top = test_kit::player_data::Player(Id("p1"), Id("u1"), "First", "Last");
    test_kit::player_data::GiveSkills(*top, 50);
    // The same single-player answer serves all four categories, so none of them holds a player of
    // the user.
    service.Route(TOP_PLAYERS_PATH, test_kit::player_data::Answer(std::vector{top}));
    Refresh();
    EXPECT_THAT(badges.On(N::Home::LEAGUE()), IsEmpty());

    // In a void league there are no top players (704, tolerated).
    StoreTeam(Me(), "V1");
    Refresh();
    EXPECT_THAT(badges.On(N::Home::LEAGUE()), IsEmpty());
    // An unbadged result alone could also come from a failed request, so each recorded status is
    // checked against the exceptions its own request was given.
    for (const auto& call : badges.policy.Calls()) {
        EXPECT_TRUE(framework::core::status_policy::IsAccepted(call.status, call.exceptions)) << call.status.ToString();
    }
}

}  // namespace
}  // namespace game::screens::guided_content::badges::test
