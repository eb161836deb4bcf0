// Tracker values over the league configuration: the league definition of a
// tracker, and the values made from configuration entries, independent of
// them afterwards.

#include "network/message_rules/league_match_maker/league_tracker_values_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::LeagueMatchMaker {
namespace {

namespace C = ::Config::LeagueMatchMaker;
using test_kit::messages::New;
using test_kit::messages::Vec;
using Text = std::optional<std::string>;

// The name tells apart definitions that share an identifier; a nullopt id gives a league without
// one.
std::shared_ptr<::Config::LeagueValues> League(Text id, std::string name) {
    return New<::Config::LeagueValues>([&](auto& l) {
        l.Identifier = id;
        l.Name = name;
    });
}

TEST(TrackerValuesRulesTest, TheLeagueDefinitionOfATracker) {
    // Two leagues share gold so that list order decides between them, and the nameless one gives
    // the search for an absent identifier something to hit.
    const auto gold = League("gold", "first"), secondGold = League("gold", "second"), nameless = League(std::nullopt, "x");
    auto document = std::make_shared<::Config::LeagueConfig>();
    document->Leagues = Vec<std::shared_ptr<::Config::LeagueValues>>({League("silver", "s"), gold, secondGold, nameless});
    const std::shared_ptr<const ::Config::LeagueConfig> config = document;
    // A group tracker serves here because the lookup accepts a LeagueTrackerValues pointer and
    // reads just its LeagueIdentifier.
    auto tracker = [](Text id) {
        auto values = std::make_shared<GroupLeagueTrackerValues>();
        values->LeagueIdentifier = id;
        return values;
    };
    // Comparing shared pointers compares addresses: the result must be the document's own object,
    // so a copy with equal fields would fail.
    EXPECT_EQ(LeagueTrackerValuesExtensions::LeagueValues(tracker("gold"), config), gold) << "the first of two";
    EXPECT_EQ(LeagueTrackerValuesExtensions::LeagueValues(tracker("bronze"), config), nullptr);
    EXPECT_EQ(LeagueTrackerValuesExtensions::LeagueValues(tracker(std::nullopt), config), nameless);
    EXPECT_THROW(LeagueTrackerValuesExtensions::LeagueValues(nullptr, config), platform::errors::ArgumentNullError);
    // The document inside the configuration argument is null while the tracker is valid, so the
    // error comes from the document check.
    EXPECT_THROW(LeagueTrackerValuesExtensions::LeagueValues(tracker("gold"), std::shared_ptr<const ::Config::LeagueConfig>()),
                 platform::errors::ArgumentNullError);
}

TEST(TrackerValuesRulesTest, ValuesMadeFromConfigurationEntries) {
    auto group = New<C::GroupLeagueTrackerValues>([](auto& g) {
        g.LeagueIdentifier = "gold";
        g.DemotionAmount = 2;
        g.GroupAmount = 4;
    });
    const auto madeGroup = GroupLeagueTrackerValuesExtensions::Create(group);
    // The entry is altered after Create, yet the old values are expected below; that fails if the
    // made object reads through to the entry.
    group->LeagueIdentifier = "changed";
    group->GroupAmount = 9;
    EXPECT_EQ(madeGroup->LeagueIdentifier, "gold");
    EXPECT_EQ(madeGroup->DemotionAmount, 2u);
    EXPECT_EQ(madeGroup->GroupAmount, 4u);

    // The cast to a pointer to the configuration's LeagueTrackerValues selects the overload that
    // takes an entry; the other overload takes the whole configuration.
    const auto qualifying = QualificationLeagueTrackerValuesExtensions::Create(
        std::shared_ptr<const C::LeagueTrackerValues>(New<C::LeagueTrackerValues>([](auto& t) {
            t.LeagueIdentifier = "onboarding";
            // A nonzero amount is needed, since with 0 here the check below could not tell a
            // copied value from an uncopied one.
            t.DemotionAmount = 3;
        })));
    EXPECT_EQ(qualifying->LeagueIdentifier, "onboarding");
    EXPECT_EQ(qualifying->DemotionAmount, 0u) << "whatever the entry holds";
    auto document = std::make_shared<::Config::LeagueConfig>();
    document->OnboardingLeague = "start";
    const auto fromConfig =
        QualificationLeagueTrackerValuesExtensions::Create(std::shared_ptr<const ::Config::LeagueConfig>(document));
    EXPECT_EQ(fromConfig->LeagueIdentifier, "start");
    EXPECT_EQ(fromConfig->DemotionAmount, 0u);

    auto bot = New<C::VoidLeagueBotValues>([](auto& b) { b.Identifier = "bot1"; });
    auto voidLeague = New<C::VoidLeagueTrackerValues>([&](auto& v) {
        v.LeagueIdentifier = "void";
        v.DemotionAmount = 1;
        v.PromotionAmount = 2;
        v.Bots = Vec<std::shared_ptr<C::VoidLeagueBotValues>>({bot, New<C::VoidLeagueBotValues>([](auto& b) {
                                                                    b.Identifier = "bot2";
                                                                })});
    });
    const auto madeVoid = VoidLeagueTrackerValuesExtensions::Create(voidLeague);
    // This bot object is the first element of the entry's list, so the change would show in
    // madeVoid if Create had stored the configuration pointer.
    bot->Identifier = "changed";
    // Shortens the entry's list to one bot; madeVoid must still hold two, which proves its vector
    // is its own.
    voidLeague->Bots->pop_back();
    voidLeague->PromotionAmount = 7;
    EXPECT_EQ(madeVoid->LeagueIdentifier, "void");
    EXPECT_EQ(madeVoid->DemotionAmount, 1u);
    EXPECT_EQ(madeVoid->PromotionAmount, 2u);
    ASSERT_TRUE(madeVoid->Bots);
    ASSERT_EQ(madeVoid->Bots->size(), 2u);
    EXPECT_EQ(madeVoid->Bots->at(0)->Identifier, "bot1");
    EXPECT_EQ(madeVoid->Bots->at(1)->Identifier, "bot2");

    voidLeague->Bots = nullptr;
    EXPECT_FALSE(VoidLeagueTrackerValuesExtensions::Create(voidLeague)->Bots) << "no list, no bots";
    // The valid bot comes first, so the throw happens at index 1, after one bot has already been
    // converted.
    voidLeague->Bots = Vec<std::shared_ptr<C::VoidLeagueBotValues>>({bot, nullptr});
    EXPECT_THROW(VoidLeagueTrackerValuesExtensions::Create(voidLeague), platform::errors::ArgumentNullError);
    // The identifier reads changed because bot was renamed above; this call converts it afresh.
    EXPECT_EQ(VoidLeagueBotValuesExtensions::Create(bot)->Identifier, "changed");

    EXPECT_THROW(GroupLeagueTrackerValuesExtensions::Create(nullptr), platform::errors::ArgumentNullError);
    // Typed null pointers choose between the two Create overloads, so that the null check of each
    // one is run.
    EXPECT_THROW(QualificationLeagueTrackerValuesExtensions::Create(std::shared_ptr<const C::LeagueTrackerValues>()),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(QualificationLeagueTrackerValuesExtensions::Create(std::shared_ptr<const ::Config::LeagueConfig>()),
                 platform::errors::ArgumentNullError);
    EXPECT_THROW(VoidLeagueTrackerValuesExtensions::Create(nullptr), platform::errors::ArgumentNullError);
    EXPECT_THROW(VoidLeagueBotValuesExtensions::Create(nullptr), platform::errors::ArgumentNullError);
}

}  // namespace
}  // namespace Message::Services::LeagueMatchMaker
