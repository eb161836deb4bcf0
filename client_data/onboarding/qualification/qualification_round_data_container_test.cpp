// The round record: its state from the round's flags, its reward from the
// pack's resources and cards, the onboarding league's name.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/onboarding/qualification/qualification_round_data_container.h"
#include "network/config/league/league.h"
#include "network/config/league/league_values.h"
#include "platform/errors/errors.h"
#include "testing/inventory/pack_records.h"
#include "testing/league/league_makers.h"
#include "testing/logging/log_capture.h"

namespace client_data::onboarding::test {
namespace {

using CurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;
using State = QualificationRoundState;
using Reward = QualificationRoundRewardType;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
namespace IIT = ::Message::Services::InventoryItem;

constexpr const char* SALARY_LINE = "Salary reward not supported for qualification round reward display!";

// Each pair is a league's identifier and name, kept in the given order so that a test can check
// which of several matches wins. `onboarding` is stored as given and need not name a listed
// league.
std::shared_ptr<const ::Config::LeagueConfig> LeagueWith(std::vector<std::pair<std::string, std::string>> leagues,
                                                         std::optional<std::string> onboarding) {
    auto league = std::make_shared<::Config::LeagueConfig>();
    league->Leagues = std::make_shared<std::vector<std::shared_ptr<::Config::LeagueValues>>>();
    for (const auto& [id, name] : leagues) league->Leagues->push_back(test_kit::league::LeagueDefinition(id, name, 1));
    league->OnboardingLeague = std::move(onboarding);
    return league;
}

// An empty `entries` gives a list that exists but holds nothing, which is a different input from
// the null list that Make passes by default.
inventory::PackResourcesList Resources(std::vector<std::pair<CurrencyType, std::uint32_t>> entries) {
    auto list = std::make_shared<std::vector<std::shared_ptr<IIT::PackResources>>>();
    for (const auto& [type, amount] : entries) list->push_back(test_kit::inventory::Resource(type, amount));
    return list;
}

// Each pair is the smallest and largest count of one card entry. Giving the two different values,
// as in {2, 4}, shows which end the container takes.
inventory::PackCardsList Cards(std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges) {
    auto list = std::make_shared<std::vector<std::shared_ptr<IIT::PackCards>>>();
    for (const auto& [min, max] : ranges) {
        auto cards = std::make_shared<IIT::PackCards>();
        cards->CardAmount = std::make_shared<::Message::Shared::RangeUInt>();
        cards->CardAmount->Min = min;
        cards->CardAmount->Max = max;
        list->push_back(std::move(cards));
    }
    return list;
}

// Builds a round from the flags and pack alone: the league list is empty, so no league name is
// found, and the opponent is left at its defaults. The flags come in the order current, achieved,
// claimed, while the constructor takes current after the two lists. The result is fixed at 3 to 1.
QualificationRoundDataContainer Make(bool current, bool achieved, bool claimed,
                                     const inventory::PackResourcesList& resources = nullptr,
                                     const inventory::PackCardsList& cards = nullptr) {
    return QualificationRoundDataContainer(QualificationRoundDataContainer::LeagueConfigs(LeagueWith({}, "Q")), {}, {},
                                           achieved, claimed, resources, cards, current, 3, 1);
}

TEST(QualificationRoundDataContainerTest, TheStateFollowsTheCurrentRoundAndItsFlags) {
    // All eight combinations of the three flags. The rows pair up to show which flag is ignored:
    // for a current round `claimed` changes nothing, and for any other round `achieved` changes
    // nothing.
    const struct {
        bool current, achieved, claimed;
        State state;
    } cases[] = {
        {true, false, false, State::CURRENT},
        {true, false, true, State::CURRENT},
        {true, true, false, State::FINISHED_AND_CLAIMABLE},
        {true, true, true, State::FINISHED_AND_CLAIMABLE},
        {false, false, false, State::FUTURE},
        {false, true, false, State::FUTURE},
        {false, false, true, State::FINISHED_AND_CLAIMED},
        {false, true, true, State::FINISHED_AND_CLAIMED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << c.achieved << c.claimed);
        const auto round = Make(c.current, c.achieved, c.claimed);
        EXPECT_EQ(round.State(), c.state);
        // The result is passed through whatever the state, so even a FUTURE round reports 3 to 1
        // here.
        EXPECT_EQ(round.VictoryResult(), (MatchResult{3, 1}));
    }
}

TEST(QualificationRoundDataContainerTest, TheRewardComesFromOneResourceElseOneCardEntry) {
    // The coin and salary rows carry a valid card entry as well, which proves that a single
    // resource shuts the cards out even when it yields no reward. The two rows without a resource
    // differ in an empty against a null list and must both reach the cards, where {2, 4} gives 2.
    // Two card entries give no reward, whereas two resources raise an error.
    const struct {
        const char* name;
        inventory::PackResourcesList resources;
        inventory::PackCardsList cards;
        Reward type;
        std::int32_t amount;
        bool salaryLine;
    } cases[] = {
        {"one coin resource", Resources({{CurrencyType::COIN_ABSOLUTE, 500}}), Cards({{2, 4}}), Reward::COINS, 500,
         false},
        {"one cash resource", Resources({{CurrencyType::CASH_ABSOLUE, 20}}), nullptr, Reward::CASH, 20, false},
        {"one salary resource", Resources({{CurrencyType::CASH_DAILY_SALARIES, 3}}), Cards({{2, 4}}), Reward::DEFAULT,
         0, true},
        {"no resources, one card entry", Resources({}), Cards({{2, 4}}), Reward::ENERGY_CARDS, 2, false},
        {"absent resources, one card entry", nullptr, Cards({{5, 6}}), Reward::ENERGY_CARDS, 5, false},
        {"two card entries", nullptr, Cards({{2, 4}, {1, 1}}), Reward::DEFAULT, 0, false},
        {"no pack", nullptr, nullptr, Reward::DEFAULT, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is one shared instance, so the line logged by the salary row must not still
        // be there when the following rows are checked.
        LogCapture::Instance().Clear();
        const auto round = Make(true, false, false, c.resources, c.cards);
        EXPECT_EQ(round.RewardType(), c.type);
        EXPECT_EQ(round.RewardAmount(), c.amount);
        const auto errors = LogCapture::Instance().At(LogLevel::ERROR);
        // Compares the complete list of errors, so the salary row needs exactly this one line. The
        // other rows only assert that the list differs from it.
        EXPECT_EQ(errors == std::vector<std::string>{SALARY_LINE}, c.salaryLine);
    }
}

// The check on the number of resources does not depend on the flags or the cards: this round is
// neither current nor claimed and has no cards, yet construction throws.
TEST(QualificationRoundDataContainerTest, TwoResourcesAreAnError) {
    EXPECT_THROW(Make(false, false, false,
                      Resources({{CurrencyType::COIN_ABSOLUTE, 1}, {CurrencyType::CASH_ABSOLUE, 2}})),
                 platform::errors::InvalidOperationError);
}

TEST(QualificationRoundDataContainerTest, TheLeagueNameIsTheFirstOnboardingLeagues) {
    // Two leagues share the identifier "Q" in the first row, and "Qualifier" is expected because
    // it is listed before "Second". In the other rows the onboarding identifier matches no listed
    // league, so the name stays empty.
    const struct {
        const char* name;
        std::shared_ptr<const ::Config::LeagueConfig> league;
        std::optional<std::string> expected;
    } cases[] = {
        {"found", LeagueWith({{"A", "Alpha"}, {"Q", "Qualifier"}, {"Q", "Second"}}, "Q"), "Qualifier"},
        {"no such league", LeagueWith({{"A", "Alpha"}}, "Q"), std::nullopt},
        {"no onboarding league named", LeagueWith({{"A", "Alpha"}}, "X"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QualificationRoundDataContainer round(QualificationRoundDataContainer::LeagueConfigs(c.league), {}, {},
                                                    false, false, nullptr, nullptr, false, 0, 0);
        EXPECT_EQ(round.OnboardingLeagueName(), c.expected);
    }
}

}  // namespace
}  // namespace client_data::onboarding::test
