// The league ladder: finding the current league in every form, promotions,
// demotions and groups with their errors, and the cash of a season start and
// of final placements on small documents (salary 10^skill, two significant
// figures of default rounding).

#include "network/rules/league/league_match_maker_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/config/platform/account.h"
#include "network/config/player/contract.h"
#include "network/config/values/curves.h"
#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"

namespace network::rules {
namespace {

namespace LMM = ::Message::Services::LeagueMatchMaker;
using test_kit::messages::New;
using test_kit::messages::Vec;
using U = LeagueMatchMakerUtils;
using Text = std::optional<std::string>;

// A group league has no promotion number of its own here; how many rise into it follows from its
// DemotionAmount. GroupAmount defaults to 1, which leaves products of demotions and groups
// unchanged.
std::shared_ptr<LMM::GroupLeagueTrackerValues> Group(const std::string& id, std::uint32_t demotions,
                                                     std::uint32_t groups = 1) {
    return New<LMM::GroupLeagueTrackerValues>([&](auto& l) {
        l.LeagueIdentifier = id;
        l.DemotionAmount = demotions;
        l.GroupAmount = groups;
    });
}

// A void league carries its own PromotionAmount, unlike a group league, and has no GroupAmount
// set.
std::shared_ptr<LMM::VoidLeagueTrackerValues> Void(const std::string& id, std::uint32_t demotions,
                                                   std::uint32_t promotions) {
    return New<LMM::VoidLeagueTrackerValues>([&](auto& l) {
        l.LeagueIdentifier = id;
        l.DemotionAmount = demotions;
        l.PromotionAmount = promotions;
    });
}

// Leagues are listed from the highest to the lowest, so the neighbour before an entry is the
// higher league and the one after it the lower.
U::Trackers Ladder(std::vector<U::Tracker> leagues) { return Vec(std::move(leagues)); }

// "-" stands for no league and "?" for a league without an identifier, so the two cannot be
// confused in a failed comparison.
std::string IdOf(const U::Tracker& league) { return league ? league->LeagueIdentifier.value_or("?") : "-"; }

// ---- the ladder ----

struct LadderCase {
    // May be absent, which must behave like an identifier that is not on the ladder.
    Text current;
    bool found;
    const char* higher;
    const char* currentId;
    const char* lower;
};

// Runs every case through the ladder form, the selector form, the index form and the ladder of
// config trackers, and expects the same neighbours from all four.
TEST(LeagueLadderTest, CurrentLeagueWithItsNeighboursInEveryForm) {
    const auto ladder = Ladder({Group("L1", 2), Group("L2", 3), Group("L3", 1)});
    // A copy of the list that shares the trackers, so the results of the other forms can be
    // compared by pointer.
    const std::vector<U::Tracker> list = *ladder;
    // Config trackers are a different type with the same identifiers, so their results are
    // compared by identifier instead.
    auto configLadder = Vec<U::ConfigGroupTracker>({});
    for (const auto& league : list) {
        configLadder->push_back(New<::Config::LeagueMatchMaker::GroupLeagueTrackerValues>(
            [&](auto& l) { l.LeagueIdentifier = league->LeagueIdentifier; }));
    }

    // When the league is not found, the higher league is still the last one of the ladder, L3, as
    // if the club stood just below the bottom. Current and lower are then empty.
    for (const LadderCase& c : std::vector<LadderCase>{{"L2", true, "L1", "L2", "L3"},
                                                       {"L1", true, "-", "L1", "L2"},
                                                       {"L3", true, "L2", "L3", "-"},
                                                       {"L9", false, "L3", "-", "-"},
                                                       {std::nullopt, false, "L3", "-", "-"}}) {
        SCOPED_TRACE(c.current.value_or("[absent]"));
        // The outputs start with stale leagues, so the test notices if one is left unwritten, also
        // in the cases that return false.
        U::Tracker lower = Group("stale", 0), current = Group("stale", 0), higher = Group("stale", 0);
        EXPECT_EQ(U::TryGetCurrentLeague(ladder, c.current, lower, current, higher), c.found);
        EXPECT_EQ(IdOf(higher), c.higher);
        EXPECT_EQ(IdOf(current), c.currentId);
        EXPECT_EQ(IdOf(lower), c.lower);
        // For an unknown or absent identifier both sides are null.
        EXPECT_EQ(U::FindWithId(ladder, c.current), current);

        U::Tracker l2, c2, h2;
        EXPECT_EQ(U::TryGetCurrentLeague(list, [](const U::Tracker& l) { return l->LeagueIdentifier; }, c.current,
                                         l2, c2, h2),
                  c.found);
        EXPECT_EQ(std::vector({l2, c2, h2}), std::vector({lower, current, higher})) << "the selector form";

        U::Tracker l3, c3, h3;
        // A league that is not found has the index -1, which matches no position and so leads to
        // the same result as the other forms.
        EXPECT_EQ(U::TryGetCurrentLeague(list, U::FindIndexWithId(ladder, c.current), l3, c3, h3), c.found);
        EXPECT_EQ(std::vector({l3, c3, h3}), std::vector({lower, current, higher})) << "the index form";

        U::ConfigGroupTracker l4, c4, h4;
        EXPECT_EQ(U::TryGetCurrentLeague(configLadder, c.current, l4, c4, h4), c.found);
        const auto configId = [](const U::ConfigGroupTracker& l) { return l ? l->LeagueIdentifier.value_or("?") : "-"; };
        EXPECT_EQ(configId(h4), c.higher);
        EXPECT_EQ(configId(c4), c.currentId);
        EXPECT_EQ(configId(l4), c.lower);
    }
}

// Covers duplicates, empty and null ladders, and null entries. A null entry matters where the
// search has to read it: before the wanted league it throws, right after it does not.
TEST(LeagueLadderTest, LookUpsAndAbsentParts) {
    const auto ladder = Ladder({Group("L1", 2), Group("L2", 3), Group("L2", 1)});
    EXPECT_EQ(U::FindIndexWithId(ladder, "L2"), 1) << "the first of two";
    EXPECT_EQ(U::FindIndexWithId(ladder, "L9"), -1);
    EXPECT_EQ(U::FindWithId(ladder, "L9"), nullptr);
    EXPECT_EQ(U::FindIndexWithId(Ladder({}), "L1"), -1);

    U::Tracker lower, current, higher;
    // With no last league to fall back on, the higher one is null as well.
    EXPECT_FALSE(U::TryGetCurrentLeague(Ladder({}), "L1", lower, current, higher));
    EXPECT_EQ(higher, nullptr);
    EXPECT_THROW(U::TryGetCurrentLeague(U::Trackers(), "L1", lower, current, higher), platform::errors::ArgumentNullError);
    EXPECT_THROW(U::FindIndexWithId(nullptr, "L1"), platform::errors::ArgumentNullError);
    EXPECT_THROW(U::FindIndexWithId(Ladder({nullptr, Group("L1", 0)}), "L1"), platform::errors::ArgumentNullError);
    // The element below the current league is taken without reading it.
    EXPECT_TRUE(U::TryGetCurrentLeague(Ladder({Group("L1", 0), nullptr}), "L1", lower, current, higher));
    EXPECT_EQ(lower, nullptr);
    EXPECT_THROW(U::TryGetCurrentLeague(Ladder({nullptr, Group("L1", 0)}), "L1", lower, current, higher),
                 platform::errors::ArgumentNullError);

    // The index form matches no position for an index outside the list.
    const std::vector<int> numbers{10, 20, 30};
    // The index form works on any element type, and a missing neighbour becomes that type's
    // default value, here 0.
    int l = 0, c = 0, h = 0;
    EXPECT_TRUE(U::TryGetCurrentLeague(numbers, 0, l, c, h));
    // The order is lower, current, higher: 10 is current, 20 follows it, and nothing stands before
    // it.
    EXPECT_EQ(std::vector({l, c, h}), std::vector({20, 10, 0}));
    // Index 3 is one past the end, so no element is current and the last one, 30, is reported as
    // the higher.
    EXPECT_FALSE(U::TryGetCurrentLeague(numbers, 3, l, c, h));
    EXPECT_EQ(std::vector({l, c, h}), std::vector({0, 0, 30}));
}

// ---- promotions, demotions and groups ----

TEST(LeaguePromotionTest, PromotionsAndDemotions) {
    // Typed null pointers, so that each call picks the overload for its kind of league; a null
    // means something different in each of them.
    const std::shared_ptr<const LMM::GroupLeagueTrackerValues> noGroup;
    const std::shared_ptr<const LMM::VoidLeagueTrackerValues> noVoid;
    const auto higher = Group("L1", 2);

    // A void league answers with its own amount of 4 and ignores what stands above it.
    EXPECT_EQ(U::Promotions(Void("V", 0, 4)), 4u);
    EXPECT_EQ(U::Promotions(higher, Void("V", 0, 4)), 4u) << "whatever the higher league";
    EXPECT_EQ(U::Promotions(noGroup, Void("V", 0, 4)), 4u);
    // For a group league the promotions are the demotions of the league above: as many rise as
    // fall, here 2. With no league above it is 0.
    EXPECT_EQ(U::Promotions(higher, Group("L2", 3)), 2u);
    EXPECT_EQ(U::Promotions(higher, nullptr), 2u);
    EXPECT_EQ(U::Promotions(noGroup, Group("L2", 3)), 0u);
    EXPECT_EQ(U::Promotions(higher), 2u);
    EXPECT_EQ(U::Promotions(noGroup), 0u);
    // A void league is the source of its own number, so here a null is an error and not a zero.
    EXPECT_THROW(U::Promotions(noVoid), platform::errors::ArgumentNullError);

    // Demotions are the amount per group times the number of groups below: 2 * 3 = 6. With no
    // league below, the amount counts once.
    EXPECT_EQ(U::Demotions(higher, Group("L2", 0, 3)), 6u);
    EXPECT_EQ(U::Demotions(higher, noGroup), 2u);
    EXPECT_EQ(U::Demotions(Void("V", 5, 1), Group("L2", 0, 3)), 15u) << "any kind above";
    // The product is 10^10, more than 32 unsigned bits hold, so the result stays at the maximum
    // instead of wrapping.
    EXPECT_EQ(U::Demotions(Group("L1", 100000), Group("L2", 0, 100000)), std::numeric_limits<std::uint32_t>::max());
    EXPECT_THROW(U::Demotions(std::shared_ptr<const LMM::LeagueTrackerValues>(), Group("L2", 0, 3)),
                 platform::errors::ArgumentNullError);

    using ConfigTracker = ::Config::LeagueMatchMaker::GroupLeagueTrackerValues;
    // The same rules hold for config trackers: 2 * 3 = 6, 2 with nothing below, and an error for a
    // null league above.
    const auto configHigher = New<ConfigTracker>([](auto& l) { l.DemotionAmount = 2; });
    const auto configLower = New<ConfigTracker>([](auto& l) { l.GroupAmount = 3; });
    EXPECT_EQ(U::Demotions(configHigher, configLower), 6u);
    EXPECT_EQ(U::Demotions(configHigher, std::shared_ptr<const ConfigTracker>()), 2u);
    EXPECT_THROW(U::Demotions(std::shared_ptr<const ::Config::LeagueMatchMaker::LeagueTrackerValues>(), configLower),
                 platform::errors::ArgumentNullError);
}

// The groups at an index are the product of GroupAmount from the top down to it: 1, then 1 * 2,
// then 1 * 2 * 4 = 8. The total adds these levels up: 1 + 2 + 8 = 11.
TEST(LeaguePromotionTest, Groups) {
    const auto leagues = Vec<U::GroupTracker>({Group("L1", 0, 1), Group("L2", 0, 2), Group("L3", 0, 4)});
    EXPECT_EQ(U::Groups(leagues, 0), 1u);
    EXPECT_EQ(U::Groups(leagues, 1), 2u);
    EXPECT_EQ(U::Groups(leagues, 2), 8u);
    EXPECT_EQ(U::TotalGroups(leagues), 11u);
    EXPECT_EQ(U::TotalGroups(Vec<U::GroupTracker>({})), 0u);
    EXPECT_THROW(U::Groups(leagues, 3), platform::errors::ArgumentOutOfRangeError);
    EXPECT_THROW(U::Groups(nullptr, 0), platform::errors::ArgumentNullError);
    EXPECT_THROW(U::TotalGroups(Vec<U::GroupTracker>({Group("L1", 0, 1), nullptr})), platform::errors::ArgumentNullError);

    // 70000 * 70000 is 4.9 * 10^9, above the 32-bit maximum of 4294967295. The third level doubles
    // a value already at the limit and must stay there, and so must the total.
    const auto huge = Vec<U::GroupTracker>({Group("L1", 0, 70000), Group("L2", 0, 70000), Group("L3", 0, 2)});
    EXPECT_EQ(U::Groups(huge, 2), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(U::TotalGroups(huge), std::numeric_limits<std::uint32_t>::max());
}

// ---- cash ----

// A placement curve of 9x + 1 (10 for first place, 1 for last).
std::shared_ptr<::Config::ConfigPolynomial> Curve() {
    return New<::Config::ConfigPolynomial>([](auto& p) {
        p.RangeX = New<::Config::ConfigMinMaxFloat>([](auto& r) { r.Max = 1; });
        p.StartY = 1;
        p.Multiplier = 9;
        // A single component of order 1 and weight 1 is x itself, so the multiplier and the start
        // value give 9x + 1.
        p.Components = Vec<std::shared_ptr<::Config::ConfigPolynomialComponent>>(
            {New<::Config::ConfigPolynomialComponent>([](auto& c) {
                c.Order = 1;
                c.Weight = 1;
            })});
    });
}

// A league whose base salary is 10^skill.
std::shared_ptr<::Config::LeagueValues> Definition(const std::string& id, std::uint32_t skill,
                                                   std::uint32_t startSalaries, std::uint32_t demotionBonus = 2) {
    return New<::Config::LeagueValues>([&](auto& l) {
        l.Identifier = id;
        l.BaseTeamSkill = skill;
        l.Reward = New<::Config::LeagueReward>([&](auto& r) {
            r.StartSalaries = startSalaries;
            // Paid to a demotion place instead of the curve, as a fixed number of salaries
            // whatever the exact placement.
            r.DemotionBonusSalaries = demotionBonus;
            r.PlacementBonusSalaries = Curve();
        });
    });
}

class LeagueCashTest : public ::testing::Test {
protected:
    // Fills the three documents that the cash rules read. The numbers are kept round so that each
    // expected amount can be worked out by hand.
    LeagueCashTest() {
        league->Seasons = New<::Config::SeasonValues>([](auto& s) { s.SeasonLengthRounds = 10; });
        // Start cash 1000 x 123, 100 x 45 and 10 x 456 before rounding.
        league->Leagues = Vec<std::shared_ptr<::Config::LeagueValues>>(
            {Definition("L1", 3, 123), Definition("L2", 2, 45), Definition("L3", 1, 456)});
        // With a base of 0 and a multiplier of 1 the salary is the coefficient to the power of the
        // skill: 1000 for L1, 100 for L2 and 10 for L3.
        player->Salary = New<::Config::SalaryValues>([](auto& s) {
            s.SalaryBase = 0;
            s.SalaryCoefficient = 10;
            s.SalaryMultiplier = 1;
        });
        account->Transactions = New<::Config::CurrencyTransactionValues>([](auto& t) {
            t.Payments = New<::Config::PaymentValues>([](auto& p) {
                p.DefaultRounding = New<::Config::GameAccount::RoundingValues>([](auto& r) {
                    // Two figures turn 123000 into 120000 and 4560 into 4600, while 4500 stays as
                    // it is.
                    r.SignificantFigures = 2;
                    r.Multiplier = 1;
                });
            });
        });
    }

    // Put together anew at each call from the fixture's pointers, so a test that changes a
    // document in place sees the change in its next call.
    U::Documents Documents() const { return {league, player, account}; }
    // Follows the order of the definitions above: 0 is L1, 1 is L2 and 2 is L3.
    std::shared_ptr<::Config::LeagueValues> Values(std::size_t index) const { return (*league->Leagues)[index]; }

    std::shared_ptr<::Config::LeagueConfig> league = std::make_shared<::Config::LeagueConfig>();
    std::shared_ptr<::Config::PlayerConfig> player = std::make_shared<::Config::PlayerConfig>();
    std::shared_ptr<::Config::AccountConfig> account = std::make_shared<::Config::AccountConfig>();
};

// Writes out runs of equal values, so {{120000, 2}, {4500, 5}} becomes seven entries, one for each
// placement from the first down.
std::vector<std::uint32_t> Repeated(std::vector<std::pair<std::uint32_t, std::size_t>> runs) {
    std::vector<std::uint32_t> values;
    for (const auto& [value, count] : runs) values.insert(values.end(), count, value);
    return values;
}

TEST_F(LeagueCashTest, SeasonStartCashIsRoundedBySignificantFigures) {
    EXPECT_EQ(U::SeasonStartCash(Values(0), Documents()), 120000u) << "123000";
    EXPECT_EQ(U::SeasonStartCash(Values(1), Documents()), 4500u);
    EXPECT_EQ(U::SeasonStartCash(Values(2), Documents()), 4600u) << "4560";

    // Amounts that no unsigned value holds: a negative salary, not a number, too much.
    player->Salary->SalaryBase = -2000;
    EXPECT_EQ(U::SeasonStartCash(Values(0), Documents()), 0u);
    // Each value is put back before the next one is spoiled, so every check has a single cause.
    player->Salary->SalaryBase = 0;
    player->Salary->SalaryMultiplier = std::nan("");
    EXPECT_EQ(U::SeasonStartCash(Values(0), Documents()), 0u);
    player->Salary->SalaryMultiplier = 1;
    // About 4.3 * 10^9 salaries of 1000 exceed the unsigned range, and the result stays at its
    // maximum.
    Values(0)->Reward->StartSalaries = std::numeric_limits<std::uint32_t>::max();
    EXPECT_EQ(U::SeasonStartCash(Values(0), Documents()), std::numeric_limits<std::uint32_t>::max());

    EXPECT_THROW(U::SeasonStartCash(nullptr, Documents()), platform::errors::ArgumentNullError);
    EXPECT_THROW(U::SeasonStartCash(Values(0), U::Documents{league, player, nullptr}),
                 platform::errors::ArgumentNullError);
}

// The list has one entry for each of the ten placements, holding the start cash of the league that
// the placement leads to: the higher league first, then the same one, then the lower.
TEST_F(LeagueCashTest, LeagueStartCashByPlacement) {
    // Two promoted (the higher league's demotions), three demoted (3 x 1 group).
    const auto ladder = Ladder({Group("L1", 2), Group("L2", 3), Group("L3", 1, 1)});
    const auto cash = U::LeagueStartCash(ladder, Documents(), "L2", nullptr);
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(*cash, Repeated({{120000, 2}, {4500, 5}, {4600, 3}}));

    // With no league below, the three demotion places still exist but lead nowhere, so they get 0.
    const auto bottom = U::LeagueStartCash(Ladder({Group("L1", 2), Group("L2", 3)}), Documents(), "L2", nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(*bottom, Repeated({{120000, 2}, {4500, 5}, {0, 3}}));

    const auto top = U::LeagueStartCash(ladder, Documents(), "L1", nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(*top, Repeated({{120000, 8}, {4500, 2}})) << "no one promoted, L1's two demoted";

    // A void league promotes its own amount; a lower group league multiplies the demotions.
    const auto voidLadder = Ladder({Group("L1", 2), Void("L2", 2, 1), Group("L3", 1, 2)});
    // The void league promotes 1 and demotes 2 * 2 = 4, which leaves 10 - 1 - 4 = 5 places that
    // stay.
    EXPECT_EQ(*U::LeagueStartCash(voidLadder, Documents(), "L2", nullptr), Repeated({{120000, 1}, {4500, 5}, {4600, 4}}));

    // Demotions beyond the group: every place not promoted is a demotion place.
    const auto crowded = Ladder({Group("L1", 2), Group("L2", 11), Group("L3", 1)});
    // Promotions are settled first: 2 rise, and the 11 demotions are cut to the 8 places that
    // remain, so no one stays.
    EXPECT_EQ(*U::LeagueStartCash(crowded, Documents(), "L2", nullptr), Repeated({{120000, 2}, {4600, 8}}));

    // A league missing from the ladder gives null, whereas one on the ladder without a definition
    // in the league document, such as LX, throws.
    EXPECT_EQ(U::LeagueStartCash(ladder, Documents(), "L9", nullptr), nullptr);
    EXPECT_THROW(U::LeagueStartCash(Ladder({Group("L1", 2), Group("LX", 3)}), Documents(), "LX", nullptr),
                 platform::errors::KeyNotFoundError);
}

TEST_F(LeagueCashTest, PlacementBonusByPlacement) {
    // Three demotion places (GroupAmount 3 below x DemotionAmount 1), rate 1000.
    const auto ladder = Ladder({Group("L1", 1), Group("L3", 1, 3)});
    const auto bonus = U::PlacementBonusCash(ladder, Documents(), "L1");
    ASSERT_NE(bonus, nullptr);
    // The curve 9x + 1 at x = 1 - (p - 1) / 9 is 11 - p; placements 8 to 10 get 2 salaries.
    EXPECT_EQ(*bonus, (std::vector<std::uint32_t>{10000, 9000, 8000, 7000, 6000, 5000, 4000, 2000, 2000, 2000}));
    // The form that takes the two trackers must agree with the ladder form. The cast is needed
    // because the ladder holds pointers to the base type, while this parameter is a group league.
    EXPECT_EQ(*U::PlacementBonusCash(ladder->front(), Documents(),
                                     std::dynamic_pointer_cast<LMM::GroupLeagueTrackerValues>(ladder->back())),
              *bonus);

    // At the bottom the tracker's own DemotionAmount counts once.
    const auto bottom = U::PlacementBonusCash(Ladder({Group("L2", 5), Group("L3", 2)}), Documents(), "L3");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->at(0), 100u) << "rate 10";
    EXPECT_EQ(bottom->at(8), 20u) << "placement 9 is a demotion place";
    EXPECT_EQ(bottom->at(9), 20u);
    // Placement 8 is on the curve at x = 1 - 7/9, worth 3 salaries or 30, which is above the 20 of
    // a demotion place.
    EXPECT_GT(bottom->at(7), 20u) << "placement 8 is not";

    EXPECT_EQ(U::PlacementBonusCash(ladder, Documents(), "L9"), nullptr);
    EXPECT_THROW(U::PlacementBonusCash(Ladder({Group("LX", 1)}), Documents(), "LX"), platform::errors::KeyNotFoundError);
}

// The arguments after the documents are the placement, the size of the group, the number of
// demotion places and the salary rate.
TEST_F(LeagueCashTest, OnePlacement) {
    const auto values = Values(0);
    const auto docs = Documents();
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 1, 10, 3, 1000), 10000u) << "the curve at 1";
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 7, 10, 3, 1000), 4000u) << "the curve at 1 - 6/9";
    // The last 3 of 10 places are demotion places, so placement 8 is the first of them and gets 2
    // salaries of 1000.
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 8, 10, 3, 1000), 2000u) << "a demotion place";
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 10, 10, 0, 1000), 1000u) << "no demotions: the curve at 0";
    // The formula 1 - (p - 1) / (size - 1) would divide 0 by 0 for a group of one, so this case
    // has to yield the top of the curve.
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 1, 1, 0, 1000), 10000u) << "a group of one: the curve at 1";
    // A demotion place at rate 617 gets 2 * 617 = 1234, so the rounding applies to the bonus as
    // well.
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 9, 10, 3, 617), 1200u) << "1234, rounded";
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 1, 10, 3, -1000), 0u) << "a negative amount";
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 1, 10, 3, std::nan("")), 0u);
    // 10 salaries of 10^12 are more than an unsigned 32-bit value holds, so the maximum is
    // returned.
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 1, 10, 3, 1e12), std::numeric_limits<std::uint32_t>::max());
    // The demotion test is signed: a placement beyond the group is one.
    EXPECT_EQ(U::PlacementBonusCash(values, docs, 12, 10, 0, 1000), 2000u);
    EXPECT_THROW(U::PlacementBonusCash(nullptr, docs, 1, 10, 3, 1000), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace network::rules
