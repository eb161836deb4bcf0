// The league sections: every class through the per-class contract, the
// season, league-definition, colour, bot-curve and tracker rules with their
// texts, the outcome table refilled by key, and the written forms.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/serializer.h"
#include "network/config/league/leaderboard.h"
#include "network/config/league/league_values.h"
#include "network/config/values/curves.h"
#include "network/config/values/shared_values.h"
#include "testing/messages/default_texts.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/wire_texts.h"

namespace Config {
namespace {

using test_kit::messages::DefaultOf;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::New;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::WithPair;
using test_kit::messages::Written;
using Text = std::optional<std::string>;
template <class E>
using Array = common::reflection::Array<E>;
using Enum::Services::Match::MatchOutcome;
namespace M = LeagueMatchMaker;
using Bots = Array<std::shared_ptr<M::VoidLeagueBotValues>>;

// The text of a new curve: its zero start values are left out and the empty segment array is
// written. It is a macro so that the compiler can join it with the raw literals next to it.
#define CURVE R"({"segments":[]})"
// The first entry is an empty object because its outcome is 0 and zero numbers are left out; the
// other two show their outcome but not their 0 points.
#define OUTCOMES R"({"outcomepoints":[{},{"outcome":1},{"outcome":2}]})"

// Builds one row per class. Expected texts of nested sections come from DefaultOf where possible,
// so a change in a child's default does not have to be repeated in each parent.
std::vector<MessageRow> LeagueValuesRows() {
    std::vector<MessageRow> rows;
    const std::string polynomial = DefaultOf<ConfigPolynomial>();
    rows.push_back(Row<SeasonValues, void>(
        "SeasonValues",
        [](auto& m) {
            // Six of the nine members are set. The other three stay at 0 and must be missing from
            // the filled text.
            m.SeasonLengthRounds = 10;
            m.RoundLengthMinutes = 60.5;
            // The date is written as month, day, year and time down to milliseconds without
            // separators: 4 March 2024 at 12:00 becomes 03 04 2024 12 00 00 000. A default start
            // time is written too, unlike the zero numbers.
            m.StartTime = platform::time::DateTime::FromCivil(2024, 3, 4, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);
            m.MatchPlanningIntervalMinutes = 10;
            m.MatchPlanningMarginMinutes = 5;
            m.TrackerRoundPlanTimeMinutes = 2;
        },
        R"({"starttime":)" ZERO_DATE "}",
        R"({"seasonlengthrounds":10,"roundlengthminutes":60.5,"starttime":"03042024120000000",)"
        R"("matchplanningintervalminutes":10,"matchplanningmarginminutes":5,"trackerroundplantimeminutes":2})"));
    // WithPair adds two member pointers to the row, with a sample value for each, given in the
    // same order as the members.
    rows.push_back(WithPair<OutcomePoints, MatchOutcome, std::int32_t>(
        Row<OutcomePoints, void>(
            "OutcomePoints",
            [](auto& m) {
                m.Outcome = MatchOutcome::TIE;
                // Points are signed, so a negative value must be written as it is; only zero is
                // left out.
                m.Points = -1;
            },
            "{}", R"({"outcome":2,"points":-1})"),
        &OutcomePoints::Outcome, &OutcomePoints::Points, MatchOutcome::LOSS, 3));
    rows.push_back(Row<MatchPointValues, void>(
        "MatchPointValues",
        [](auto& m) {
            // The entry now writes its points but still no outcome, because its outcome is 0.
            m.OutcomePoints->at(0)->Points = 3;
            // The absent entry is written as null and not dropped, so the table keeps three
            // positions.
            m.OutcomePoints->at(2) = nullptr;
        },
        OUTCOMES, R"({"outcomepoints":[{"points":3},{"outcome":1},null]})"));
    rows.push_back(Row<BotVsBotResultsValues, void>(
        "BotVsBotResultsValues",
        [](auto& m) {
            // One required and one optional curve are changed, which shows that each writes its
            // own start value while the two untouched curves keep the default text.
            m.TieChance->StartY = 0.25;
            m.RubberbandingBaseSkillBonus->StartX = 2;
        },
        R"({"tiechance":)" CURVE R"(,"winchance":)" CURVE R"(,"rubberbandingbaseskillbonus":)" CURVE
        R"(,"rubberbandingnegativeskillbonusmodifier":)" CURVE "}",
        R"({"tiechance":{"starty":0.25,"segments":[]},"winchance":)" CURVE
        R"(,"rubberbandingbaseskillbonus":{"startx":2,"segments":[]},"rubberbandingnegativeskillbonusmodifier":)" CURVE
        "}"));
    rows.push_back(Row<LeagueBotValues, void>(
        "LeagueBotValues",
        [](auto& m) {
            m.GroupBotSkill->Max = 80;
            // This number is missing from the default text and, once set, appears between the two
            // sections. The key order follows the class and not which members happen to be filled.
            m.RemainingGroupBotsAlert = 4;
            m.BotVsBotResults->WinChance->StartY = 1;
        },
        R"({"groupbotskill":{},"botvsbotresults":)" + DefaultOf<BotVsBotResultsValues>() + "}",
        R"({"groupbotskill":{"max":80},"remaininggroupbotsalert":4,"botvsbotresults":{"tiechance":)" CURVE
        R"(,"winchance":{"starty":1,"segments":[]},"rubberbandingbaseskillbonus":)" CURVE
        R"(,"rubberbandingnegativeskillbonusmodifier":)" CURVE "}}"));
    rows.push_back(WithPair<LeagueBonusReward, std::uint32_t, std::shared_ptr<Shared::TranslationLink>>(
        Row<LeagueBonusReward, void>(
            "LeagueBonusReward",
            [](auto& m) {
                m.CoinReward = 500;
                // The description exists in a new reward already, so it can be filled without
                // creating it, and the default text shows its empty key.
                m.Description->Key = "bonus.top";
            },
            R"({"description":{"key":""}})", R"({"coinreward":500,"description":{"key":"bonus.top"}})"),
        &LeagueBonusReward::CoinReward, &LeagueBonusReward::Description, 1u,
        std::make_shared<Shared::TranslationLink>()));
    rows.push_back(Row<LeagueReward, void>(
        "LeagueReward",
        [](auto& m) {
            m.StartSalaries = 3;
            m.DemotionBonusSalaries = 1;
            // Replaces the empty list with one absent element, which is written as null inside the
            // array.
            m.BonusRewards = Vec<std::shared_ptr<LeagueBonusReward>>({nullptr});
        },
        R"({"placementbonussalaries":)" + polynomial + R"(,"bonusrewards":[]})",
        R"({"startsalaries":3,"placementbonussalaries":)" + polynomial +
            R"(,"demotionbonussalaries":1,"bonusrewards":[null]})"));
    // The league row does not touch the reward, so the same text ends both its default and its
    // filled form.
    const std::string reward = DefaultOf<LeagueReward>();
    rows.push_back(Row<LeagueValues, void>(
        "LeagueValues",
        [](auto& m) {
            m.Identifier = "gold";
            // The quotation marks check escaping: the expected raw literal contains the
            // backslashes that must appear in the written text.
            m.Name = "Gold \"League\"";
            m.PrimaryColor = "FF8800";
            m.MaxAttendance = 40000;
            // A default trophy is written with its empty identifier, and the secondary colour left
            // unset stays in the text as an empty string.
            m.PlacementTrophies->push_back(std::make_shared<PlacementTrophy>());
            m.PromotionTrophy = "gold_promo";
        },
        R"({"identifier":"","name":"","primarycolor":"","secondarycolor":"","placementtrophies":[],)"
        R"("promotiontrophy":"","reward":)" +
            reward + "}",
        R"({"identifier":"gold","name":"Gold \"League\"","primarycolor":"FF8800","secondarycolor":"",)"
        R"("maxattendance":40000,"placementtrophies":[{"trophyidentifier":""}],"promotiontrophy":"gold_promo","reward":)" +
            reward + "}"));
    rows.push_back(WithPair<M::LeagueTrackerValues, Text, std::uint32_t>(
        Row<M::LeagueTrackerValues, void>(
            "LeagueTrackerValues",
            [](auto& m) {
                m.LeagueIdentifier = "silver";
                m.DemotionAmount = 3;
            },
            R"({"leagueidentifier":""})", R"({"leagueidentifier":"silver","demotionamount":3})"),
        &M::LeagueTrackerValues::LeagueIdentifier, &M::LeagueTrackerValues::DemotionAmount, Text("x"), 1u));
    // The identifier and demotion amount belong to the base class, so the pair is typed on
    // LeagueTrackerValues although the row is for the group tracker. The filled text has no
    // demotion amount because it is still 0.
    rows.push_back(WithPair<M::LeagueTrackerValues, Text, std::uint32_t>(
        Row<M::GroupLeagueTrackerValues, void>(
            "GroupLeagueTrackerValues",
            [](auto& m) {
                m.LeagueIdentifier = "gold";
                m.GroupAmount = 4;
            },
            R"({"leagueidentifier":""})", R"({"leagueidentifier":"gold","groupamount":4})"),
        &M::LeagueTrackerValues::LeagueIdentifier, &M::LeagueTrackerValues::DemotionAmount, Text("y"), 2u));
    // Kept in a local because this class gets two pairs, one for the base's members and one for
    // its own.
    MessageRow voidRow = Row<M::VoidLeagueTrackerValues, void>(
        "VoidLeagueTrackerValues",
        [](auto& m) {
            m.DemotionAmount = 2;
            m.PromotionAmount = 1;
            // One present and one absent bot, to show both forms side by side in a single array.
            m.Bots = Vec<std::shared_ptr<M::VoidLeagueBotValues>>(
                {New<M::VoidLeagueBotValues>([](auto& b) { b.Identifier = "bot1"; }), nullptr});
        },
        R"({"leagueidentifier":"","bots":[]})",
        R"({"leagueidentifier":"","demotionamount":2,"promotionamount":1,"bots":[{"identifier":"bot1"},null]})");
    // The row is moved in and the result is assigned back to the same variable, so it is valid
    // again for the second wrap.
    voidRow = WithPair<M::LeagueTrackerValues, Text, std::uint32_t>(
        std::move(voidRow), &M::LeagueTrackerValues::LeagueIdentifier, &M::LeagueTrackerValues::DemotionAmount,
        Text("z"), 7u);
    // The second pair covers the members this class adds itself. The row is moved from here on and
    // must not be used afterwards.
    rows.push_back(WithPair<M::VoidLeagueTrackerValues, std::uint32_t, Bots>(
        std::move(voidRow), &M::VoidLeagueTrackerValues::PromotionAmount, &M::VoidLeagueTrackerValues::Bots, 5u,
        Bots()));
    rows.push_back(Row<M::VoidLeagueBotValues, void>(
        "VoidLeagueBotValues", [](auto& m) { m.Identifier = "bot7"; }, R"({"identifier":""})",
        R"({"identifier":"bot7"})"));
    return rows;
}

// Its own fixture type gives these rows a suite separate from the document's messages.
class LeagueValuesRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(LeagueValuesRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// Each test is named after its row, so two rows must not share a name.
INSTANTIATE_TEST_SUITE_P(LeagueValues, LeagueValuesRowTest, ::testing::ValuesIn(LeagueValuesRows()),
                         [](const auto& info) { return info.param.name; });

// The same wording serves different measures: a number's value for rounds and length, the count of
// characters for the name and the colours, and the count of elements for the components.
const std::string kRounds = "SeasonValues: 'this.SeasonLengthRounds' is less than minimum of 1, or is null";
const std::string kLength = "SeasonValues: 'this.RoundLengthMinutes' is less than minimum of 0, or is null";
const std::string kName = "LeagueValues: 'this.Name' is less than minimum of 1, or is null";
// A range of 6 to 6 means exactly six characters; an absent colour gives the same text.
const std::string kPrimary = "LeagueValues: 'this.PrimaryColor' is outside range of 6 to 6, or is null";
const std::string kSecondary = "LeagueValues: 'this.SecondaryColor' is outside range of 6 to 6, or is null";
const std::string kComponents = "ConfigPolynomial: 'this.Components' is less than minimum of 1, or is null";

// A league definition that passes.
void MakeValid(LeagueValues& m) {
    m.Name = "Gold";
    m.PrimaryColor = "FF8800";
    m.SecondaryColor = "000000";
    // The default polynomial has no components and would otherwise add its own text to every case
    // built on this.
    m.Reward->PlacementBonusSalaries->Components->push_back(std::make_shared<ConfigPolynomialComponent>());
}

// Returns a factory that runs later, after this function has ended, so the length is captured by
// value; a reference would dangle.
std::function<std::shared_ptr<network::core::message::NetworkMessageContent>()> Season(double length) {
    return Made<SeasonValues>([length](auto& m) {
        // One round is the lowest accepted value, which leaves the round length as the only thing
        // that can fail.
        m.SeasonLengthRounds = 1;
        // The minimum of 0 is inclusive, so 0 passes and -0.5 fails. Not-a-number passes as well,
        // because comparing it as less than 0 is false.
        m.RoundLengthMinutes = length;
    });
}

TEST(LeagueValuesTest, RuleForms) {
    using L = LeagueValues;
    // Where a case lists several texts, they appear in the order the members are checked: name,
    // primary colour, secondary colour, then the reward's polynomial for a default league.
    const std::vector<RuleCase> cases = {
        {"a default season", Made<SeasonValues>([](auto&) {}), {kRounds}},
        {"a round length of 0", Season(0), {}},
        {"a round length below 0", Season(-0.5), {kLength}},
        {"a round length that is not a number", Season(std::numeric_limits<double>::quiet_NaN()), {}},
        {"a default league definition", Made<L>([](auto&) {}), {kName, kPrimary, kSecondary, kComponents}},
        {"colours of six characters", Made<L>([](auto& m) { MakeValid(m); }), {}},
        {"any six characters", Made<L>([](auto& m) {
             MakeValid(m);
             // Only the length is checked, so six characters that are not hexadecimal digits are
             // accepted. Code that parses a colour cannot rely on this rule for its format.
             m.PrimaryColor = "zz-zz!";
         }),
         {}},
        {"colours of seven and five characters", Made<L>([](auto& m) {
             MakeValid(m);
             // A leading hash makes seven characters and fails, so colours have to be stored
             // without it.
             m.PrimaryColor = "#FF8800";
             m.SecondaryColor = "FF880";
         }),
         {kPrimary, kSecondary}},
        {"absent texts", Made<L>([](auto& m) {
             MakeValid(m);
             // Absent counts as failing for texts that have a length rule, with the same wording
             // as for too short ones.
             m.Name = m.PrimaryColor = std::nullopt;
             // These two have no rule, so their absence adds nothing to the list.
             m.Identifier = m.PromotionTrophy = std::nullopt;
         }),
         {kName, kPrimary}},
        {"absent trophies and reward", Made<L>([](auto& m) {
             MakeValid(m);
             // Every absent element is reported, so two nulls give the same text twice. The
             // default trophy between them passes even with an empty identifier.
             m.PlacementTrophies = Vec<std::shared_ptr<PlacementTrophy>>({nullptr, std::make_shared<PlacementTrophy>(), nullptr});
             // An absent reward is reported once, and nothing is said about the polynomial it
             // would have held.
             m.Reward = nullptr;
         }),
         {"LeagueValues: 'this.PlacementTrophies[i]' is null", "LeagueValues: 'this.PlacementTrophies[i]' is null",
          "LeagueValues: 'this.Reward' is null"}},
        {"no trophy list", Made<L>([](auto& m) {
             MakeValid(m);
             // The list as a whole may be absent, although an absent element inside it is an error
             // in the case above.
             m.PlacementTrophies = nullptr;
         }),
         {}},
        {"a reward without its polynomial; bonus rewards absent or with an absent element",
         Made<LeagueReward>([](auto& m) {
             m.PlacementBonusSalaries = nullptr;
             // An absent bonus reward is skipped without a text, unlike an absent trophy.
             m.BonusRewards->push_back(nullptr);
             // A present bonus reward is checked, so its absent description is reported under the
             // bonus reward's own class name.
             m.BonusRewards->push_back(New<LeagueBonusReward>([](auto& b) { b.Description = nullptr; }));
         }),
         {"LeagueReward: 'this.PlacementBonusSalaries' is null", "LeagueBonusReward: 'this.Description' is null"}},
        {"a default bot section passes", Made<LeagueBotValues>([](auto&) {}), {}},
        {"bots without their children", Made<LeagueBotValues>([](auto& m) {
             // Both children are required, and the first absence does not stop the second from
             // being reported.
             m.GroupBotSkill = nullptr;
             m.BotVsBotResults = nullptr;
         }),
         {"LeagueBotValues: 'this.GroupBotSkill' is null", "LeagueBotValues: 'this.BotVsBotResults' is null"}},
        {"every curve absent", Made<BotVsBotResultsValues>([](auto& m) {
             m.TieChance = m.WinChance = nullptr;
             // These two curves are optional: setting them to null adds nothing, while the tie and
             // win curves above must exist.
             m.RubberbandingBaseSkillBonus = m.RubberbandingNegativeSkillBonusModifier = nullptr;
         }),
         {"BotVsBotResultsValues: 'this.TieChance' is null", "BotVsBotResultsValues: 'this.WinChance' is null"}},
        {"present optional curves are validated", Made<BotVsBotResultsValues>([](auto& m) {
             // Optional means the curve may be absent, not that its content is ignored. Each of
             // the two curves reports its own null segment, which gives the same text twice.
             m.RubberbandingBaseSkillBonus->Segments->push_back(nullptr);
             m.RubberbandingNegativeSkillBonusModifier->Segments->push_back(nullptr);
         }),
         {"ConfigSegmentedLinear: 'this.Segments[i]' is null", "ConfigSegmentedLinear: 'this.Segments[i]' is null"}},
        {"outcome entries: absent elements and an absent array pass", Made<MatchPointValues>([](auto& m) {
             // Neither an absent entry nor, in the next case, an absent table is reported, so
             // readers of the table have to handle both.
             m.OutcomePoints->at(1) = nullptr;
         }),
         {}},
        {"no outcome table", Made<MatchPointValues>([](auto& m) { m.OutcomePoints = nullptr; }), {}},
        {"a default void league", Made<M::VoidLeagueTrackerValues>([](auto&) {}),
         {"VoidLeagueTrackerValues: 'this.PromotionAmount' is less than minimum of 1, or is null"}},
        {"a void league with absent bots", Made<M::VoidLeagueTrackerValues>([](auto& m) {
             // The promotion amount is set to its minimum so that only the null bot could cause a
             // text, and it does not.
             m.PromotionAmount = 1;
             m.Bots = Vec<std::shared_ptr<M::VoidLeagueBotValues>>({nullptr});
         }),
         {}},
        {"a group league passes", Made<M::GroupLeagueTrackerValues>([](auto& m) { m.LeagueIdentifier = std::nullopt; }),
         {}},
    };
    test_kit::messages::CheckRuleCases(cases);
}

// Lists the outcome of each entry, with -1 for an absent one, which cannot be confused with
// outcomes 0 to 2. The table itself must exist, as it is dereferenced unchecked.
std::vector<int> Outcomes(const MatchPointValues& points) {
    std::vector<int> outcomes;
    for (const auto& e : *points.OutcomePoints) outcomes.push_back(e ? static_cast<int>(e->Outcome) : -1);
    return outcomes;
}

TEST(LeagueValuesTest, RepairRefillsTheOutcomesByKeyAndCreatesEveryCurve) {
    MatchPointValues points;
    points.OutcomePoints = nullptr;
    // Repair does not leave the new table empty: it holds the same three entries as a new message,
    // which the written text below confirms.
    points.AssertNoNull();
    EXPECT_EQ(Outcomes(points), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Written(points), OUTCOMES);

    MatchPointValues holed;
    // The table still exists here, so repair keeps it as it is and does not add outcome 1 back.
    // After repair an entry can therefore still be null.
    holed.OutcomePoints->at(1) = nullptr;
    holed.AssertNoNull();
    EXPECT_EQ(Outcomes(holed), (std::vector<int>{0, -1, 2})) << "an absent element stays absent";

    LeagueBotValues bots;
    // The nulls sit one level below the section, so this checks that repair goes into children
    // that already exist and does not only replace absent ones.
    bots.BotVsBotResults->TieChance = nullptr;
    // Repair creates this curve as well, although validation accepts its absence.
    bots.BotVsBotResults->RubberbandingNegativeSkillBonusModifier = nullptr;
    bots.GroupBotSkill = nullptr;
    bots.AssertNoNull();
    ASSERT_TRUE(bots.GroupBotSkill);
    EXPECT_TRUE(bots.BotVsBotResults->TieChance && bots.BotVsBotResults->RubberbandingNegativeSkillBonusModifier);

    LeagueValues league;
    league.Reward = nullptr;
    league.PlacementTrophies = nullptr;
    league.Name = std::nullopt;
    league.AssertNoNull();
    // The reward was absent as a whole, so its replacement must come with a polynomial of its own.
    ASSERT_TRUE(league.Reward && league.Reward->PlacementBonusSalaries && league.PlacementTrophies);
    // A repaired league can therefore still fail validation for its name.
    EXPECT_FALSE(league.Name) << "texts are not filled";

    M::VoidLeagueTrackerValues voidLeague;
    voidLeague.Bots = nullptr;
    voidLeague.AssertNoNull();
    ASSERT_TRUE(voidLeague.Bots);
}

TEST(LeagueValuesTest, WrittenForms) {
    const SeasonValues season;
    EXPECT_EQ(Written(season), R"({"starttime":)" ZERO_DATE "}") << "only the start time";
    // The second argument turns on writing of zero values, so all nine keys appear, including the
    // three that the season's row leaves unset.
    EXPECT_EQ(Written(season, true),
              R"({"seasonlengthrounds":0,"roundlengthminutes":0,"starttime":)" ZERO_DATE
              R"(,"matchplanningintervalminutes":0,"matchplanningmarginminutes":0,"statsupdateintervalminutes":0,)"
              R"("playerleaderboardmissedmatches":0,"clientseasonendpaddingseconds":0,"trackerroundplantimeminutes":0})");

    M::VoidLeagueTrackerValues voidLeague;
    voidLeague.LeagueIdentifier = "bronze";
    voidLeague.DemotionAmount = 1;
    voidLeague.PromotionAmount = 2;
    // The identifier and demotion amount come from the base class and precede the promotion amount
    // and bots that the derived class adds.
    EXPECT_EQ(Written(voidLeague), R"({"leagueidentifier":"bronze","demotionamount":1,"promotionamount":2,"bots":[]})")
        << "the base's keys first";
    EXPECT_EQ(Written(M::GroupLeagueTrackerValues()), R"({"leagueidentifier":""})");
    // With zero values written, the base's demotion amount also comes before the group amount; the
    // shorter form above hides both.
    EXPECT_EQ(Written(M::GroupLeagueTrackerValues(), true),
              R"({"leagueidentifier":"","demotionamount":0,"groupamount":0})");
}

}  // namespace
}  // namespace Config

#undef CURVE
#undef OUTCOMES
