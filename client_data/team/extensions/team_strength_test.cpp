// The estimated strength of squads served by the loopback team and player
// services: the worked line-up, a team without field players, a wing back,
// the include filter, and the swap preview.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/team/data/team_manager.h"
#include "client_data/team/extensions/team_strength.h"
#include "network/config/league/league_document.h"
#include "testing/http/service_double.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/squad.h"

namespace client_data::team::extensions::test {
namespace {

using containers::EstimatedTeamStrengthDataContainer;
using test_kit::player_data::Member;
using test_kit::player_data::SlotsAt;
using test_kit::player_data::StrengthTactics;
using Mentality = ::Enum::Services::Team::StrategyMentality;
using P = ::Enum::Services::Player::PlayingPosition;
using Slot = ::Enum::Services::Player::FormationSlot;
using Strength = EstimatedTeamStrengthDataContainer;

// A player whose average is `skill` at every position (`forward` as a centre forward when given).
Member At(Slot slot, double skill, std::optional<double> forward = std::nullopt) {
    Member member;
    member.slot = slot;
    // Captures by value because the function is stored in the member and runs after At has
    // returned.
    member.shape = [skill, forward](::Message::Services::Player::PlayerResponse& player) {
        std::array<double, 10> averages;
        averages.fill(skill);
        // Positions on the field are numbered from 1 and the array from 0, hence the minus one.
        if (forward) averages[static_cast<std::size_t>(P::CENTER_FORWARD) - 1] = *forward;
        player.Skills = test_kit::rules::SkillsForAverages(averages);
    };
    return member;
}

// All members of a line get the same skill, so its average is that skill whatever the count.
std::vector<Member> Line(P position, std::size_t count, double skill) {
    std::vector<Member> members;
    for (const Slot slot : SlotsAt(position, count)) members.push_back(At(slot, skill));
    return members;
}

// Eleven players, one goalkeeper and five pairs. The strengths expected in the first test belong
// to exactly these counts and skills, so a change here needs new values there.
std::vector<Member> WorkedLineUp() {
    std::vector<Member> members;
    for (const auto& [position, count, skill] : std::vector<std::tuple<P, std::size_t, double>>{
             {P::GOALKEEPER, 1, 60}, {P::CENTER_BACK, 2, 50}, {P::FULL_BACK, 2, 50}, {P::CENTER_MIDFIELDER, 2, 55},
             {P::SIDE_MIDFIELDER, 2, 55}, {P::CENTER_FORWARD, 2, 70}}) {
        // The temporary vector lives until the loop ends, so its members can be moved out of it.
        for (Member& member : Line(position, count, skill)) members.push_back(std::move(member));
    }
    return members;
}

// Serves squads with chosen tactics and reads their strength with one fixed pair of
// configurations. The expected strengths in the tests are written with attack first, then defence.
class TeamStrengthTest : public test_kit::player_data::CachedDataTest {
protected:
    void SetUp() override {
        CachedDataTest::SetUp();
        test_kit::player_data::AnswerSeasons(config, test_kit::player_data::DaySeasonsFromAnHourAgo());
        ASSERT_TRUE(::Config::LeagueConfig::Get().Get().first.IsSuccess());
    }
    std::shared_ptr<data::TeamData> Squad(std::string_view name, const std::vector<Member>& members,
                                          std::shared_ptr<::Message::Services::Team::TacticsData> tactics = StrengthTactics()) {
        // The last argument puts the tactics on the served team record; it holds the shared
        // pointer by value, so the tactics last as long as the callback.
        test_kit::player_data::ServeSquad(service, Id(name), members, false, {},
                                          [tactics](::Message::Services::Team::TeamResponse& team) { team.Tactics = tactics; });
        return data::TeamManager::Teams()->GetOrCreate(Id(name));
    }
    // Waits for the result in Get. The check is a non-fatal one, since googletest's fatal
    // assertions cannot be used in a function that returns a value.
    Strength Of(const std::shared_ptr<data::TeamData>& team) {
        const auto [status, strength] = GetEstimatedTeamStrengthDataContainerAsync(team, configs).Get();
        EXPECT_TRUE(status.IsSuccess());
        return strength;
    }
    const StrengthConfigs configs{std::make_shared<const ::Config::TeamConfig>(), test_kit::player_data::SquadPlayerConfig()};
};

TEST_F(TeamStrengthTest, TheWorkedLineUpWithAndWithoutAttackingMentality) {
    std::vector<Member> members = WorkedLineUp();
    // Off the field: left out.
    members.push_back(At(Slot::BENCH, 99));
    // A skill of 99 is far above the line-up's, so either player would show in the result if he
    // were counted.
    members.push_back(At(Slot::NONE, 99));
    EXPECT_EQ(Of(Squad("w1", members)), Strength(59.545456f, 53.787876f));
    EXPECT_EQ(Of(Squad("w2", members, StrengthTactics(Mentality::VERY_OFFENSIVE))), Strength(61.545456f, 51.787876f));
}

// The rows isolate parts of the sum. Without field players only the 2 and -2 of the tactics
// remain. With a wing back of 50 and a forward of 70 the attack stays at 70, so the wing back does
// not pull it down. A forward alone gives 70 + 5 in attack and 0 - 5 in defence, the same lean
// with opposite signs.
TEST_F(TeamStrengthTest, WeightsOfTheSlots) {
    const Slot forward = SlotsAt(P::CENTER_FORWARD, 1)[0];
    const struct {
        const char* name;
        std::vector<Member> members;
        std::shared_ptr<::Message::Services::Team::TacticsData> tactics;
        Strength expected;
    } rows[] = {
        {"no field players: the tactics alone", {At(Slot::BENCH, 50)}, StrengthTactics(Mentality::VERY_OFFENSIVE),
         Strength(2, -2)},
        {"a wing back counts only in defence", {At(SlotsAt(P::WING_BACK, 1)[0], 50), At(forward, 70)}, StrengthTactics(),
         Strength(70, 50)},
        {"a lone forward leans fully to attack", {At(forward, 70)}, StrengthTactics(), Strength(75, -5)},
    };
    int index = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Of(Squad("s" + std::to_string(index++), row.members, row.tactics)), row.expected);
    }
}

// The defence value of 40 is the bench player's average as a centre forward; his other positions
// would have given 10. The forward counts although the filter does not accept him, because the
// filter only adds players to the formation.
TEST_F(TeamStrengthTest, TheIncludeFilterTakesABenchPlayerWithHisMainPositionsSkill) {
    const auto team = Squad("b1", {At(SlotsAt(P::CENTER_FORWARD, 1)[0], 70), At(Slot::BENCH, 10, 40)});
    const auto [status, strength] =
        GetEstimatedTeamStrengthDataContainerAsync(team, configs,
                                                   [](const ::Message::Services::Player::PlayerResponse& player) {
                                                       return player.FormationSlot == Slot::BENCH;
                                                   },
                                                   nullptr)
            .Get();
    EXPECT_TRUE(status.IsSuccess());
    EXPECT_EQ(strength, Strength(70, 40));
}

TEST_F(TeamStrengthTest, TheSwapPreviewPutsTheIncomingPlayerInTheOutgoingOnesSlot) {
    const Slot keeper = SlotsAt(P::GOALKEEPER, 1)[0];
    const Slot forward = SlotsAt(P::CENTER_FORWARD, 1)[0];
    // p0 keeps goal, p1 plays up front, p2 sits on the bench: 10 everywhere but 80 as a forward.
    const auto team = Squad("x1", {At(keeper, 60), At(forward, 70), At(Slot::BENCH, 10, 80)});
    // The player ids are the team id with the member's index in the squad, from "-p0" to "-p2".
    const std::string id = Id("x1");
    const auto [status, strength] =
        GetSwapEstimatedTeamStrengthDataContainerAsync(team, configs, id + "-p2", id + "-p1").Get();
    EXPECT_TRUE(status.IsSuccess());
    // The 80 is the incoming player's skill as a forward and not his 10 elsewhere, so he is rated
    // at the slot he takes over. The goalkeeper's 60 is untouched by the swap.
    EXPECT_EQ(strength, Strength(80, 60)) << "the forward went to the bench and dropped out";
    EXPECT_EQ(Of(team), Strength(70, 60)) << "the cached line-up is unchanged";

    // Each of the two calls has one valid id, so the checks for the incoming and the outgoing
    // player are reached separately.
    EXPECT_ANY_THROW(GetSwapEstimatedTeamStrengthDataContainerAsync(team, configs, "stranger", id + "-p1").Get());
    EXPECT_ANY_THROW(GetSwapEstimatedTeamStrengthDataContainerAsync(team, configs, id + "-p2", "stranger").Get());
}

// Two kinds of failure: a failed read comes back as a status with an empty strength, while missing
// tactics surface as an exception from Get.
TEST_F(TeamStrengthTest, AFailedReadOrMissingTacticsKind) {
    service.Route(test_kit::player_data::GetTeamPath({Id("e1")}), test_kit::http::Reply{.status = 503});
    const auto [status, strength] =
        GetEstimatedTeamStrengthDataContainerAsync(data::TeamManager::Teams()->GetOrCreate(Id("e1")), configs).Get();
    EXPECT_EQ(static_cast<int>(status.Code()), 503);
    EXPECT_EQ(strength, Strength());

    auto tactics = StrengthTactics();
    tactics->GenericTactics->pop_back();
    // The line-up is the complete worked one, so the removed tactics entry is the only difference.
    // The exception leaves Of before its status check.
    EXPECT_ANY_THROW(Of(Squad("e2", WorkedLineUp(), tactics)));
}

}  // namespace
}  // namespace client_data::team::extensions::test
