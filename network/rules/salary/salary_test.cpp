// Salaries, best players, skill averages and the match-making skill.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "network/config/league/league_values.h"
#include "network/config/match/match_maker.h"
#include "network/config/match/match_sections.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/config/team/team.h"
#include "network/config/values/curves.h"
#include "network/messages/player/formation_status.h"
#include "network/rules/salary/player_utils.h"
#include "testing/logging/log_capture.h"
#include "testing/rules/rule_fixtures.h"

namespace network::rules {
namespace {

using ::Enum::Services::Player::PlayerStatusEffect;
using ::Enum::Services::Player::PlayingPosition;
using ::Message::Services::Player::PlayerResponse;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using P = PlayingPosition;

// One shape serves two uses below: a clamp on ages (18 to 35) and a span of salary factors (1 to
// 1.5), so the unit of Min and Max depends on the field it is stored in.
std::shared_ptr<::Config::ConfigMinMaxFloat> Range(double min, double max) {
    auto range = std::make_shared<::Config::ConfigMinMaxFloat>();
    range->Min = min;
    range->Max = max;
    return range;
}

std::shared_ptr<::Config::SineAndLinearFunction> AgeCurve(double constantBase) {
    auto f = std::make_shared<::Config::SineAndLinearFunction>();
    // Ages outside this range count as its nearer end, and its lower end is also where the slope
    // starts counting.
    f->ClampX = Range(18, 35);
    f->SineCenter = 27;
    f->SineAmplitude = 0.3;
    f->SineLength = 5;
    f->LinearCoefficient = -0.01;
    f->ConstantBase = constantBase;
    return f;
}

// SalaryBase 100, coefficient 1.1, multiplier 2; potential scaling from 50
// over 1 to 1.5 up to the top skill 100; goalkeepers earn 0.8.
std::shared_ptr<::Config::PlayerConfig> SalaryConfig() {
    auto config = test_kit::rules::OneSkillConfig();
    config->Salary = std::make_shared<::Config::SalaryValues>();
    auto& salary = *config->Salary;
    salary.SalaryBase = 100;
    salary.SalaryCoefficient = 1.1;
    salary.SalaryMultiplier = 2;
    salary.PotentialScalingStart = 50;
    salary.PotentialScalingRange = Range(1, 1.5);
    // Only goalkeepers get an entry. A position missing from the list must earn a factor of 1,
    // which Formulas checks with CENTER_FORWARD.
    auto keeper = std::make_shared<::Config::PlayingPositionSalaryMultiplier>();
    keeper->PlayingPosition = P::GOALKEEPER;
    keeper->Multiplier = 0.8;
    salary.PlayingPositionSalaryMultipliers =
        std::make_shared<std::vector<std::shared_ptr<::Config::PlayingPositionSalaryMultiplier>>>(
            std::vector<std::shared_ptr<::Config::PlayingPositionSalaryMultiplier>>{keeper});
    // With a base of 0.7 the curve stays below 1 at every age, so the expected salaries can use
    // the plain formula without a cap.
    salary.AgeMultiplierFunction = AgeCurve(0.7);
    config->Skills->GeneratingSkill->SkillRange = std::make_shared<::Config::Shared::RangeFloat>();
    // Potential scaling ends at this skill. With the start at 50, the extra 0.5 is spread over 50
    // points, or 0.01 for each point of potential.
    config->Skills->GeneratingSkill->SkillRange->Max = 100;
    return config;
}

// The two skills feed separate salary functions. Giving them different values lets a test notice
// when one is read in place of the other.
std::shared_ptr<::Config::LeagueValues> League(const std::string& id, std::uint32_t base, std::uint32_t cash) {
    auto league = std::make_shared<::Config::LeagueValues>();
    league->Identifier = id;
    league->BaseTeamSkill = base;
    league->CashExchangeTeamSkill = cash;
    return league;
}

TEST(SalaryTest, Formulas) {
    const auto config = SalaryConfig();
    const auto& f = *config->Salary->AgeMultiplierFunction;
    // Repeats the curve independently of the code under test, but without clamping, so pass it
    // only ages from 18 to 35. The slope counts years since 18: age(25) is 0.7 + 0.3 * cos(-0.4) -
    // 0.07, about 0.906.
    const auto age = [](double x) { return 0.7 + 0.3 * std::cos((x - 27) / 5) - 0.01 * (x - 18); };
    using namespace PlayerUtils;

    // The skill is an exponent, so pay grows ever faster: skill 10 adds about 2.6 to the base of
    // 100, skill 60 about 304.
    EXPECT_DOUBLE_EQ(BaseSalary(*config, 10), 100 + std::pow(1.1, 10));
    // A last argument of -1 selects the configured SalaryMultiplier of 2. Zero or more replaces
    // it, so 3 is used as given and 0 makes the whole salary 0 instead of falling back to the
    // configured value.
    EXPECT_DOUBLE_EQ(ModifiedSalary(*config, 1000, 1.2, 0.9, 0.8, -1), 1000 * 1.2 * 0.9 * 0.8 * 2);
    EXPECT_DOUBLE_EQ(ModifiedSalary(*config, 1000, 1.2, 0.9, 0.8, 3), 1000 * 1.2 * 0.9 * 0.8 * 3);
    EXPECT_EQ(ModifiedSalary(*config, 1000, 1.2, 0.9, 0.8, 0), 0);

    // Potential equal to or below the current skill brings no bonus, and the factor never drops
    // under 1 here.
    EXPECT_DOUBLE_EQ(PotentialMultiplier(*config, 60, 60), 1);
    EXPECT_DOUBLE_EQ(PotentialMultiplier(*config, 60, 50), 1);
    EXPECT_DOUBLE_EQ(PotentialMultiplier(*config, 60, 80), 1 + 0.5 / 50 * 20);
    // Growth below PotentialScalingStart does not count. From 40 to 60 only the 10 points above 50
    // are paid, giving 1.1 and not 1.2.
    EXPECT_DOUBLE_EQ(PotentialMultiplier(*config, 40, 60), 1 + 0.5 / 50 * 10);

    // Ages 10 and 40 lie outside the clamp and must give the values of 18 and 35.
    EXPECT_DOUBLE_EQ(AgeMultiplier(f, 10), AgeMultiplier(f, 18));
    EXPECT_DOUBLE_EQ(AgeMultiplier(f, 18), age(18));
    EXPECT_DOUBLE_EQ(AgeMultiplier(f, 25), age(25));
    EXPECT_DOUBLE_EQ(AgeMultiplier(f, 40), age(35));
    // The raw curve would give 1.11 here, so this pins the cap, which is exact and needs no
    // tolerance.
    EXPECT_EQ(AgeMultiplier(*AgeCurve(0.9), 27), 1);

    EXPECT_EQ(PositionMultiplier(*config, P::GOALKEEPER), 0.8);
    EXPECT_EQ(PositionMultiplier(*config, P::CENTER_FORWARD), 1);

    // This overload derives each factor itself from skill, potential, age and position. The base
    // of about 404.5 times 1.2, 0.906, 0.8 and 2 comes to about 704.
    EXPECT_DOUBLE_EQ(ModifiedSalary(*config, 60.0, 80.0, 25, P::GOALKEEPER, -1),
                     (100 + std::pow(1.1, 60)) * 1.2 * age(25) * 0.8 * 2);
    // No potential is passed, so the 1.2 factor is absent. The next check brings it back and
    // passes an explicit multiplier of 1, which switches off the configured 2.
    EXPECT_DOUBLE_EQ(SalaryFromCurrentSkill(*config, 60, 0.9, 0.8, -1), (100 + std::pow(1.1, 60)) * 0.9 * 0.8 * 2);
    EXPECT_DOUBLE_EQ(SalaryFromCurrentAndPotentialSkill(*config, 60, 80, 0.9, 1, 1),
                     (100 + std::pow(1.1, 60)) * 1.2 * 0.9);
}

TEST(SalaryTest, LeagueSalaries) {
    const auto config = SalaryConfig();
    auto leagues = std::make_shared<::Config::LeagueConfig>();
    // Gold has a base skill above its cash exchange skill, the reverse of bronze, so neither a
    // swapped field nor a lookup that takes the first league can pass.
    leagues->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>(
        std::vector<std::shared_ptr<::Config::LeagueValues>>{League("bronze", 40, 45), League("gold", 70, 60)});
    using namespace PlayerUtils;
    // League salaries use only the base salary and the configured multiplier, with no age,
    // position or potential factor: skill 50 gives about 217.4 * 2 = 434.8.
    EXPECT_DOUBLE_EQ(BaseSalaryFromLeague(*config, League("x", 50, 60)), (100 + std::pow(1.1, 50)) * 2);
    EXPECT_DOUBLE_EQ(CashExchangeSalaryFromLeague(*config, League("x", 50, 60)), (100 + std::pow(1.1, 60)) * 2);
    EXPECT_EQ(BaseSalaryFromLeague(*config, nullptr), 0);
    EXPECT_DOUBLE_EQ(BaseSalaryFromLeague(*leagues, *config, std::string("gold")), (100 + std::pow(1.1, 70)) * 2);
    EXPECT_DOUBLE_EQ(CashExchangeSalaryFromLeague(*leagues, *config, std::string("gold")), (100 + std::pow(1.1, 60)) * 2);
    // An unknown identifier and a missing one both give 0, like the null league above, so callers
    // get a number rather than an exception.
    EXPECT_EQ(BaseSalaryFromLeague(*leagues, *config, std::string("silver")), 0);
    EXPECT_EQ(CashExchangeSalaryFromLeague(*leagues, *config, std::nullopt), 0);
}

TEST(SalaryTest, RoundedSalary) {
    struct Case {
        double salary;
        std::int32_t rounded;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. The result is held between
    // 1 and the largest 32-bit integer, so 0.4 and -7 both give 1, and infinity gives the maximum.
    // NaN has no order and must end at 1 as well.
    for (const Case& c : std::vector<Case>{{0.4, 1},
                                           {2.5, 2},
                                           {3.5, 4},
                                           {1234.5, 1234},
                                           {1234.51, 1235},
                                           {-7, 1},
                                           {1e12, 2147483647},
                                           {std::numeric_limits<double>::infinity(), 2147483647},
                                           {std::numeric_limits<double>::quiet_NaN(), 1}}) {
        SCOPED_TRACE(c.salary);
        EXPECT_EQ(PlayerUtils::RoundedSalary(c.salary), c.rounded);
    }
}

TEST(BestPlayersTest, Choice) {
    const auto self = [](double v) { return v; };
    // Starts at a value no call should leave behind, so the checks show that count is written on
    // each path, null and empty input included.
    std::int32_t count = -1;
    const auto eight = std::make_shared<std::vector<double>>(std::vector<double>{5, 8, 1, 7, 3, 9, 2, 4});
    // Asking for more than there is returns the elements in their input order, unsorted, and count
    // reports the 8 found, not the 11 requested.
    auto best = PlayerUtils::BestPlayers(eight, 11, count, self);
    EXPECT_EQ(*best, *eight);
    // Compares pointers, not contents: the result is a new vector, so changing it leaves the input
    // alone.
    EXPECT_NE(best, eight);
    EXPECT_EQ(count, 8);

    const auto five = std::make_shared<std::vector<double>>(std::vector<double>{5, 7, 6, 7, 5});
    const auto values = std::make_shared<std::vector<std::pair<std::string, double>>>(
        std::vector<std::pair<std::string, double>>{{"a", 5}, {"b", 7}, {"c", 6}, {"d", 7}, {"e", 5}});
    // When a real choice is made, the result runs from best to worst. The two entries worth 7 keep
    // their input order, b before d, and then comes c with 6.
    const auto pairs = PlayerUtils::BestPlayers(values, 3, count, [](const auto& p) { return p.second; });
    EXPECT_EQ(count, 3);
    ASSERT_EQ(pairs->size(), 3u);
    EXPECT_EQ((*pairs)[0].first, "b");
    EXPECT_EQ((*pairs)[1].first, "d");
    EXPECT_EQ((*pairs)[2].first, "c");

    // Null input stays null, unlike the empty vector returned for empty input or a negative
    // request. Callers have to tell the two apart before dereferencing.
    EXPECT_EQ(PlayerUtils::BestPlayers(std::shared_ptr<std::vector<double>>(), 3, count, self), nullptr);
    EXPECT_EQ(count, 0);
    best = PlayerUtils::BestPlayers(five, -1, count, self);
    EXPECT_TRUE(best->empty());
    EXPECT_EQ(count, 0);
    best = PlayerUtils::BestPlayers(std::make_shared<std::vector<double>>(), -1, count, self);
    EXPECT_TRUE(best->empty());
    EXPECT_EQ(count, 0);
}

// Records whose role average is their main position's skill.
std::shared_ptr<PlayerResponse> Player(double average, bool injured = false) {
    auto record = std::make_shared<PlayerResponse>();
    record->MainPlayingPosition = P::CENTER_BACK;
    record->Skills = test_kit::rules::Skills({{test_kit::rules::ProfileSkill(P::CENTER_BACK), average}});
    // StatusEffects is set for injured players only, so healthy records also exercise the path
    // where the field is left at its default.
    if (injured) {
        auto effect = std::make_shared<::Message::Services::Player::StatusEffectData>();
        effect->Type = PlayerStatusEffect::INJURED;
        record->StatusEffects = std::make_shared<std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>>(
            std::vector<std::shared_ptr<::Message::Services::Player::StatusEffectData>>{effect});
    }
    return record;
}

// Passing an empty vector gives an array without elements, which is a different input from the
// null array used in Averages.
PlayerUtils::PlayerArray Players(std::vector<std::shared_ptr<PlayerResponse>> players) {
    return std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>(std::move(players));
}

std::shared_ptr<::Config::TeamConfig> Team(std::uint32_t bestPlayers) {
    auto team = std::make_shared<::Config::TeamConfig>();
    team->AverageSkill = std::make_shared<::Config::TeamAverageSkillValues>();
    team->AverageSkill->BestPlayers = bestPlayers;
    return team;
}

std::shared_ptr<::Config::MatchMakerConfig> MatchMaker(std::uint32_t bestPlayerCount) {
    auto config = std::make_shared<::Config::MatchMakerConfig>();
    config->Challenge = std::make_shared<::Config::ChallengeMatchMakerValues>();
    config->Challenge->MatchMakingSkill = std::make_shared<::Config::TeamMatchMakingSkillValues>();
    config->Challenge->MatchMakingSkill->BestPlayerCount = bestPlayerCount;
    return config;
}

TEST(SkillAveragesTest, Averages) {
    const auto config = test_kit::rules::OneSkillConfig();
    using namespace PlayerUtils;
    // Empty and null squads both average to 0, so there is no division by a count of zero.
    EXPECT_EQ(WeightedAverageSkill(Players({}), *config), 0);
    EXPECT_EQ(WeightedAverageSkill(nullptr, *config), 0);
    const auto squad = Players({Player(50), Player(70), Player(60)});
    EXPECT_DOUBLE_EQ(WeightedAverageSkill(squad, *config), 60);
    // Only the best two count, (70 + 60) / 2 = 65. A limit of 11 exceeds the squad, so the divisor
    // is the 3 players present and the result 60.
    EXPECT_DOUBLE_EQ(TeamAverageSkill(squad, *Team(2), *config), 65);
    EXPECT_DOUBLE_EQ(TeamAverageSkill(squad, *Team(11), *config), 60);
    EXPECT_DOUBLE_EQ(MatchMakingSkillWithoutHandicap(squad, *MatchMaker(2), *config), 65);

    // Truncated to integers, 70.2 and 70.9 tie, so the earlier one counts, unrounded.
    const auto close = Players({Player(70.2), Player(69.5), Player(70.9)});
    EXPECT_DOUBLE_EQ(AverageAchievedSkill(close, *Team(1), *config), 70.2);
    // TeamAverageSkill ranks by the full value, so on the same squad it picks 70.9 where
    // AverageAchievedSkill picked 70.2.
    EXPECT_DOUBLE_EQ(TeamAverageSkill(close, *Team(1), *config), 70.9);
    EXPECT_DOUBLE_EQ(AverageAchievedSkill(close, *Team(2), *config), (70.2 + 70.9) / 2);
}

TEST(SkillAveragesTest, MatchMakingSkillWithHandicap) {
    auto config = test_kit::rules::OneSkillConfig();
    config->StatusEffects = std::make_shared<::Config::StatusEffectsValues>();
    // Injury and Effect are created only where the default construction leaves them null, since
    // the multiplier below is written through both pointers.
    if (!config->StatusEffects->Injury) config->StatusEffects->Injury = std::make_shared<::Config::StatusEffectInjury>();
    if (!config->StatusEffects->Injury->Effect) {
        config->StatusEffects->Injury->Effect = std::make_shared<::Config::StatusEffectModifierValues>();
    }
    // An injured player fills half a place. The weight left over must come from someone else,
    // which the first case below relies on.
    config->StatusEffects->Injury->Effect->MatchMakingSkillPlayerMultiplier = 0.5;
    const auto matchMaker = MatchMaker(2);

    struct Case {
        const char* name;
        PlayerUtils::PlayerArray players;
        double skill;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    // With two places, the first case takes 80 at half weight, 70 at full weight and 60 for the
    // missing half: (40 + 70 + 30) / 2 = 70. When nobody healthy is left, the result is the plain
    // mean of the top two, 75, and a warning is logged. One or two players are averaged without
    // the handicap, so 64 and 70 give 67. Fewer than two players also log an error.
    const std::vector<Case> cases{
        {"a healthy player fills the missing weight", Players({Player(80, true), Player(60), Player(70)}), 70, {}, {}},
        {"all injured", Players({Player(80, true), Player(70, true), Player(60, true)}), 75, {},
         {"Not enough healthy players, using 1 injured players"}},
        {"one player", Players({Player(64, true)}), 64, {"MatchMakingSkill received low amount of players: 1"}, {}},
        {"two players", Players({Player(64, true), Player(70)}), 67, {}, {}},
        {"no players", Players({}), 0, {"MatchMakingSkill received low amount of players: 0"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is a singleton shared by all cases. Without clearing it, messages of an
        // earlier case would appear in the exact comparisons below.
        LogCapture::Instance().Clear();
        EXPECT_DOUBLE_EQ(PlayerUtils::MatchMakingSkillWithHandicap(c.players, *matchMaker, *config), c.skill);
        // Whole lists are compared, so an unexpected extra message fails a case just as a missing
        // one does.
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR), c.errors);
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::WARNING), c.warnings);
    }
    // Zero places must give 0 and not a division by zero, even though a player is available.
    EXPECT_EQ(PlayerUtils::MatchMakingSkillWithHandicap(Players({Player(50)}), *MatchMaker(0), *config), 0);
}

}  // namespace
}  // namespace network::rules
