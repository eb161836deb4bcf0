/*
 * Makes the set-up arguments of a live team from a handful of values. LiveTeamArgs joins the
 * tactics message from LiveTactics with two functions the team can call later: one builds the
 * sixteen players, the other turns a tactics message into the screen's record through
 * LiveTacticsRecord. Both tactics and players are laid out for a 4-4-2, so a change of formation
 * has to be made in both places.
 */
#include "testing/game_match/live_teams.h"

#include <utility>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "network/rules/positions/player_utils.h"
#include "testing/game_match/match_screen_fixture.h"
#include "testing/player_data/record_makers.h"
#include "testing/reward_data/reward_documents.h"

namespace test_kit::game {

namespace {

using ::client_data::match::live::LivePlayerDataContainer;
using ::client_data::team::containers::TeamTacticsDataContainer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using StatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using TacticsType = ::Enum::Services::Team::TacticsType;
using TeamFormation = ::Enum::Services::Team::TeamFormation;

// Built at the first call and shared from then on by every record made here.
std::shared_ptr<const ::Config::RewardTrackConfig> Track() {
    static const std::shared_ptr<const ::Config::RewardTrackConfig> track = test_kit::reward_data::RewardTrackDocument(
        test_kit::reward_data::ManagerLevelTrack({test_kit::reward_data::TrackLevel{.need = 10}}));
    return track;
}

}  // namespace

// Each entry holds a tactic, its selected value and its unlocked values. `others` is selected for
// six tactics with lists of two lengths: 2 is in all of them, while 3 is in PASS's list but not in
// those of the first five. Nothing here checks that the selection is unlocked.
std::shared_ptr<::Message::Services::Team::TacticsData> LiveTactics(const LiveTeamValues& values) {
    std::vector<test_kit::player_data::TacticsEntry> entries;
    for (const TacticsType type : {TacticsType::PRESSURE, TacticsType::LONG_PASS, TacticsType::LONG_SHOOT,
                                   TacticsType::PASSING_TEMPO, TacticsType::TACKLE}) {
        entries.push_back({type, values.others, {0, 1, 2}});
    }
    entries.push_back({TacticsType::PASS, values.others, {0, 1, 2, 3, 4}});
    entries.push_back({TacticsType::MENTALITY, values.mentality, {0, 1, 2, 3, 4}});
    // The formation travels as one more tactic, its enum values cast to numbers.
    entries.push_back({TacticsType::TEAM_FORMATION, static_cast<std::uint32_t>(TeamFormation::FORMATION_442),
                       {static_cast<std::uint32_t>(TeamFormation::FORMATION_433),
                        static_cast<std::uint32_t>(TeamFormation::FORMATION_442)}});
    return test_kit::player_data::Tactics(entries);
}

// The same track goes into the record and into its level progress, so the two cannot disagree
// about the levels.
TeamTacticsDataContainer LiveTacticsRecord(const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics) {
    return TeamTacticsDataContainer(Track(), tactics,
                                    ::client_data::rewards::progress::ManagerLevelProgressDataContainer(Track(), 5));
}

::live_match::team::LiveTeam::SetupArgs LiveTeamArgs(const std::string& guid, const LiveTeamValues& values) {
    const std::vector<FormationSlot> eleven = ::network::rules::PlayerUtils::GetFormationSlots(TeamFormation::FORMATION_442);
    // The player function keeps its own copies of the slots and the first number, as `values` is a
    // reference that may be gone when the team calls it. Each call builds new players.
    return ::live_match::team::LiveTeam::SetupArgs(
        guid, guid, LiveTactics(values),
        [eleven, first = values.firstPlayer] {
            std::vector<LivePlayerDataContainer> players;
            for (int n = 1; n <= 16; ++n) {
                LivePlayerDataContainer player;
                // With a first number of 17, n = 1 gives player 17 and n = 16 gives player 32; the
                // last names follow as P17 to P32.
                player.SetGUID(MatchScreenFixture::PlayerGuid(first + n - 1));
                player.SetLastName("P" + std::to_string(first + n - 1));
                player.SetEnergy(80);
                // The skill is 50 in whatever position is asked for.
                player.SetAverageSkillFromSidedPlayingPositionFunction([](Position) {
                    return ::client_data::player::containers::AverageSkillDataContainer(50.0);
                });
                player.SetPlayingPositions(
                    std::make_shared<const std::vector<Position>>(std::vector<Position>{Position::CENTER_MIDFIELDER}));
                player.SetStatusEffects(std::make_shared<const std::vector<StatusEffect>>());
                // n counts from 1 and the slots from 0: player 11 takes eleven[10], and 12 to 16
                // go to the bench without touching the list.
                player.SetTeamFormationSlot(n <= 11 ? eleven[static_cast<std::size_t>(n - 1)] : FormationSlot::BENCH);
                players.push_back(std::move(player));
            }
            return players;
        },
        ::client_data::team::containers::TeamJerseyDataContainer({}, values.primaryColor, "FFFFFF", "000000"), {},
        [](const std::shared_ptr<const ::Message::Services::Team::TacticsData>& tactics) {
            return LiveTacticsRecord(tactics);
        });
}

}  // namespace test_kit::game
