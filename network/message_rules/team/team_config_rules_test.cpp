// The team rules that read configuration: records from their configuration
// twins, unlocking every value of a tactics type, a bot's promotion trophies
// over a small league document, and trophy definitions and their order.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/team/team.h"
#include "network/message_rules/team/team_config_rules.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::Team {
namespace {

using ::platform::time::DateTime;
using ::platform::time::DateTimeKind;
using test_kit::messages::New;
using test_kit::messages::Vec;
using TacticsType = ::Enum::Services::Team::TacticsType;
using U = std::vector<std::uint32_t>;
using Text = std::optional<std::string>;

// Create has to carry Type and Current over unchanged and to share the list of unlocked values.
// The same configuration record then serves as an entry of the unlock data, so the second half
// builds on the first.
TEST(TeamConfigRules, RecordsFromConfiguration) {
    auto config = std::make_shared<::Config::Team::GenericTacticsData>();
    config->Type = TacticsType::PASS;
    config->Current = 2;
    config->Unlocked = Vec<std::uint32_t>({1, 2});
    const auto tactics = GenericTacticsDataExtensions::Create(config);
    EXPECT_EQ(tactics->Type, TacticsType::PASS);
    EXPECT_EQ(tactics->Current, 2u);
    // Both sides are shared pointers, so equality means one list with two owners. A change made to
    // the list through the new record would show in the configuration as well.
    EXPECT_EQ(tactics->Unlocked, config->Unlocked);  // the list itself

    auto unlockConfig = std::make_shared<::Config::Team::TacticsFeatureUnlockData>();
    // One source record stands in the list twice. With two different sources, a rule that reused
    // one result per source object would go unnoticed by the inequality check below.
    unlockConfig->GenericTactics = Vec<std::shared_ptr<::Config::Team::GenericTacticsData>>({config, config});
    const auto unlock = TacticsFeatureUnlockDataExtensions::Create(unlockConfig);
    ASSERT_EQ(unlock->GenericTactics->size(), 2u);
    EXPECT_NE((*unlock->GenericTactics)[0], (*unlock->GenericTactics)[1]);  // one new setting per entry
    EXPECT_EQ((*unlock->GenericTactics)[1]->Unlocked, config->Unlocked);
    // An absent array is an error here and is not read as an unlock without tactics.
    unlockConfig->GenericTactics = nullptr;
    EXPECT_THROW(TacticsFeatureUnlockDataExtensions::Create(unlockConfig), platform::errors::ArgumentNullError);

    auto cards = std::make_shared<::Config::Team::MatchCardFeatureUnlockData>();
    cards->AdditionalMatchCardSlots = 2;
    EXPECT_EQ(MatchCardFeatureUnlockDataExtensions::Create(cards)->AdditionalMatchCardSlots, 2u);
}

// UnlockAll must give the values 0 to count - 1 in ascending order. MENTALITY with a count of 5
// gives {0, 1, 2, 3, 4}. The counts are literals, so this table has to change together with the
// set of values that UnlockAll gives for a type.
TEST(TeamConfigRules, UnlockAll) {
    struct Case {
        TacticsType type;
        std::uint32_t count;
    };
    const std::vector<Case> cases = {
        {TacticsType::TEAM_FORMATION, 17}, {TacticsType::MENTALITY, 5},    {TacticsType::TACKLE, 3},
        {TacticsType::PASS, 5},            {TacticsType::PASSING_TEMPO, 3}, {TacticsType::LONG_PASS, 3},
        {TacticsType::LONG_SHOOT, 3},      {TacticsType::PRESSURE, 3},
    };
    for (const Case& c : cases) {
        auto tactics = std::make_shared<GenericTacticsData>();
        tactics->Type = c.type;
        // The selection starts at 1 and not at 0, so a rule that reset it while unlocking would be
        // caught by the last check of the loop.
        tactics->Current = 1;
        GenericTacticsDataExtensions::UnlockAll(tactics);
        U expected;
        // Vectors compare element by element, so both the order and the absence of duplicates are
        // checked here.
        for (std::uint32_t v = 0; v < c.count; ++v) expected.push_back(v);
        EXPECT_EQ(*tactics->Unlocked, expected) << static_cast<int>(c.type);
        EXPECT_EQ(tactics->Current, 1u);
    }
    auto outside = std::make_shared<GenericTacticsData>();
    // 8 is the first number past the eight types in the table above, which run from 0 to 7.
    outside->Type = static_cast<TacticsType>(8);
    outside->Unlocked = Vec<std::uint32_t>({4});
    // Keeping the pointer allows two checks after the throw: the same pointer shows that the list
    // was not replaced, and the content {4} shows that it was not edited in place. A refused type
    // must leave the record as it was.
    const auto before = outside->Unlocked;
    EXPECT_THROW(GenericTacticsDataExtensions::UnlockAll(outside), platform::errors::ArgumentOutOfRangeError);
    EXPECT_EQ(outside->Unlocked, before);
    EXPECT_EQ(*outside->Unlocked, U{4});
}

// Leagues L1 (trophy t1), L2 (t2), L3 (none), G1 (t1 again), G2 (tg2); void
// leagues L1, L2, L3 and group leagues G1, G2.
LeagueRecord Leagues() {
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>();
    // The empty text of L3 means that the league gives no trophy. It must add nothing to a result:
    // for a bot in L2 the walk passes L3 first, yet the list is {"t2"} with no blank in front.
    for (const auto& [id, trophy] : std::vector<std::pair<const char*, const char*>>{
             {"L1", "t1"}, {"L2", "t2"}, {"L3", ""}, {"G1", "t1"}, {"G2", "tg2"}}) {
        league->Leagues->push_back(New<::Config::LeagueValues>([&](auto& l) {
            l.Identifier = id;
            l.PromotionTrophy = trophy;
        }));
    }
    league->VoidLeagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueMatchMaker::VoidLeagueTrackerValues>>>();
    // The order of this list carries meaning. The rule walks it from its last entry towards the
    // first, so L3 is where a walk begins and L1 is the farthest it can go.
    for (const char* id : {"L1", "L2", "L3"}) {
        league->VoidLeagues->push_back(
            New<::Config::LeagueMatchMaker::VoidLeagueTrackerValues>([&](auto& l) { l.LeagueIdentifier = id; }));
    }
    league->GroupLeagues =
        std::make_shared<std::vector<std::shared_ptr<::Config::LeagueMatchMaker::GroupLeagueTrackerValues>>>();
    // The group leagues form a list of their own. G1 repeats the trophy of L1 on purpose, which
    // gives the rule a duplicate to drop.
    for (const char* id : {"G1", "G2"}) {
        league->GroupLeagues->push_back(
            New<::Config::LeagueMatchMaker::GroupLeagueTrackerValues>([&](auto& l) { l.LeagueIdentifier = id; }));
    }
    // The record takes a pointer to const, so the document is filled completely before it is
    // wrapped.
    return LeagueRecord(std::shared_ptr<const ::Config::LeagueConfig>(league));
}

// Makes a team that counts as a bot because its Bot part is present. The tests turn it into a user
// by setting that part to null.
std::shared_ptr<TeamResponse> Bot(Text current) {
    auto team = std::make_shared<TeamResponse>();
    team->Identifier = "bot1";
    team->Bot = std::make_shared<BotTeamData>();
    // Without an id the team has no League part at all, which is a different input from a League
    // part whose id is unknown. The tests use both.
    if (current) {
        team->League = std::make_shared<TeamLeagueData>();
        team->League->CurrentId = current;
    }
    return team;
}

std::vector<std::string> Ids(const common::reflection::Array<std::shared_ptr<TrophyData>>& trophies) {
    std::vector<std::string> ids;
    for (const auto& t : *trophies) ids.push_back(t->Identifier.value_or("<none>"));
    return ids;
}

// The trophies a bot is shown follow from its current league alone. For L1 the walk passes L3,
// which has none, takes t2 from L2, then takes t1 from L1 and ends there, so the trophy of the
// current league is included.
TEST(TeamConfigRules, BotPromotionTrophies) {
    using Ids_ = std::vector<std::string>;
    struct Case {
        const char* name;
        Text current;
        Ids_ expected;
    };
    // A bot in a group league has all void leagues behind it: t2 and t1 come first, then tg2 from
    // G2. The order of the expected lists is checked too.
    const std::vector<Case> cases = {
        {"the last void league", "L3", {}},
        {"a void league: the walk from the last entry stops at it", "L2", {"t2"}},
        {"the first void league", "L1", {"t2", "t1"}},
        // t1 is named by G1 too and added once.
        {"a group league", "G1", {"t2", "t1", "tg2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ids(TeamResponseExtensions::BotPromotionTrophies(Bot(c.current), Leagues())), c.expected) << c.name;
    }
    // The first id is one that no league has, the second stands for a team without a League part.
    // In that case the id in the message is empty, which leaves two blanks in a row: "league id
    // of bot team bot1".
    for (const Text& unknown : {Text("X"), Text()}) {
        // The capture is one shared instance, so messages logged before this call have to go, or
        // they could satisfy the check.
        test_kit::logging::LogCapture::Instance().Clear();
        EXPECT_TRUE(TeamResponseExtensions::BotPromotionTrophies(Bot(unknown), Leagues())->empty());
        EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains(
            "Couldn't find current league id " + unknown.value_or("") + " of bot team bot1"));
    }
    // L1 would give a bot two trophies, so the empty list can only come from the missing Bot part.
    auto user = Bot("L1");
    user->Bot = nullptr;
    EXPECT_TRUE(TeamResponseExtensions::BotPromotionTrophies(user, Leagues())->empty());
}

// Stored trophies come first and the promotion trophies that are not among them follow. The walk
// for L1 gives {t2, t1}; t1 is stored already, so only t2 is added and the result is {t1, t2}.
TEST(TeamConfigRules, RealAndFakeBotTrophies) {
    const auto earned = New<TrophyData>([](auto& t) { t.Identifier = "t1"; });
    auto bot = Bot("L1");
    bot->Trophies = Vec<std::shared_ptr<TrophyData>>({earned});
    const auto shown = TeamResponseExtensions::RealAndFakeBotTrophies(bot, Leagues());
    EXPECT_EQ(Ids(shown), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ((*shown)[0], earned);  // the stored one is kept
    auto user = Bot("L1");
    user->Bot = nullptr;
    // The user has the same league and the same list as the bot. Only the absent Bot part can
    // therefore explain that t2 is not added and that no new list is made.
    user->Trophies = bot->Trophies;
    EXPECT_EQ(TeamResponseExtensions::RealAndFakeBotTrophies(user, Leagues()), user->Trophies);  // the list itself
}

// The order of trophies has three keys: the sort value of the definition, then the season, then
// the earn time. A key counts only when the ones before it are equal.
TEST(TeamConfigRules, TrophyDefinitionsAndOrder) {
    auto team = std::make_shared<::Config::TeamConfig>();
    team->Trophy = std::make_shared<::Config::TrophyValues>();
    // Identifiers and sort values run in opposite directions: "a" has 2 and "b" has 1. A
    // comparison by identifier would give the wrong sign in the rows below.
    team->Trophy->Trophies = Vec<std::shared_ptr<::Config::Trophy>>(
        {New<::Config::Trophy>([](auto& t) { t.Identifier = "a"; t.SortValue = 2; }),
         New<::Config::Trophy>([](auto& t) { t.Identifier = "b"; t.SortValue = 1; })});
    const TeamConfigRecord config{std::shared_ptr<const ::Config::TeamConfig>(team)};
    // Without a season the trophy gets no League part at all, which is what the rows "without a
    // league" need. Only the relation between the days matters, not the month or year.
    const auto trophy = [](Text id, std::optional<std::uint32_t> season, int day) {
        return New<TrophyData>([&](auto& t) {
            t.Identifier = id;
            t.EarnTime = DateTime::FromCivil(2025, 1, day, 0, 0, 0, 0, DateTimeKind::Utc);
            if (season) {
                t.League = std::make_shared<TrophyLeagueData>();
                t.League->SeasonNumber = *season;
            }
        });
    };
    // Pointer equality: the lookup returns the definition held by the document, here the second
    // entry.
    EXPECT_EQ(TrophyDataExtensions::Config(trophy("b", 1, 1), config), (*team->Trophy->Trophies)[1]);
    // An identifier without a definition throws in the direct lookup, while CompareTo answers 0
    // for the same trophy in the table below.
    EXPECT_THROW(TrophyDataExtensions::Config(trophy("z", 1, 1), config), platform::errors::InvalidOperationError);
    struct Case {
        const char* name;
        std::shared_ptr<TrophyData> a;
        std::shared_ptr<TrophyData> b;
        std::int32_t expected;
    };
    // Several rows set a later key against the deciding one. In the reversed row b has season 9
    // against 1, yet its sort value 1 against 2 gives -1. For season 3 against 2 the result is 1
    // although day 1 is before day 9. A trophy without a league counts as season 0 and so comes
    // before season 1 despite its later day.
    const std::vector<Case> cases = {
        {"absent other", trophy("a", 1, 1), nullptr, 1},
        {"by sort value", trophy("a", 1, 1), trophy("b", 1, 1), 1},
        {"by sort value, reversed", trophy("b", 9, 1), trophy("a", 1, 1), -1},
        {"a missing definition", trophy("z", 1, 1), trophy("a", 1, 1), 0},
        {"same identifier: a later season", trophy("a", 3, 1), trophy("a", 2, 9), 1},
        {"same identifier: an earlier season", trophy("a", 1, 9), trophy("a", 2, 1), -1},
        {"same season: by earn time", trophy("a", 2, 1), trophy("a", 2, 5), -1},
        {"same season and time", trophy("a", 2, 5), trophy("a", 2, 5), 0},
        {"without a league: season 0", trophy("a", std::nullopt, 9), trophy("a", 1, 1), -1},
        {"both without a league: by earn time", trophy("a", std::nullopt, 9), trophy("a", std::nullopt, 1), 1},
    };
    for (const Case& c : cases) {
        // The exact values -1, 0 and 1 are expected, not just the sign.
        EXPECT_EQ(TrophyDataExtensions::CompareTo(c.a, config, c.b), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace Message::Services::Team
