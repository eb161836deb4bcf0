// The trophy rules over the social configuration: a trophy's definition and
// the order of two trophies by their definitions' sort values.

#include "network/message_rules/social_league/social_league_trophy_data_extensions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/errors/errors.h"
#include "testing/messages/message_checks.h"

namespace Message::Services::SocialLeague {
namespace {

namespace Ext = SocialLeagueTrophyDataExtensions;
using ::testing::HasSubstr;
using Definition = std::shared_ptr<::Config::SocialLeagueTrophy>;

// Holds a document whose trophy list mixes an absent entry, a repeated identifier, two spellings
// that differ in case and two equal sort values.
class SocialLeagueTrophyRulesTest : public ::testing::Test {
protected:
    SocialLeagueTrophyRulesTest() {
        config = std::make_shared<::Config::SocialConfig>();
        config->SocialLeague = std::make_shared<::Config::SocialLeagueValues>();
        // The tests rely on these positions: null at 0, gold at 1, silver at 2, Gold at 3, the
        // second gold at 4 and bronze at 5. Inserting an entry shifts the indexes used below.
        config->SocialLeague->Trophies = test_kit::messages::Vec<Definition>(
            {nullptr, Define("gold", 3), Define("silver", 2), Define("Gold", 1), Define("gold", 9), Define("bronze", 2)});
    }
    static Definition Define(std::string id, std::uint32_t sortValue) {
        auto definition = std::make_shared<::Config::SocialLeagueTrophy>();
        definition->Identifier = std::move(id);
        definition->SortValue = sortValue;
        return definition;
    }
    // Only the identifier is set, as it is the one field of the entry that the rules read.
    static SocialLeagueTrophyData Entry(std::optional<std::string> id) {
        SocialLeagueTrophyData entry;
        entry.Identifier = std::move(id);
        return entry;
    }

    std::shared_ptr<::Config::SocialConfig> config;
};

TEST_F(SocialLeagueTrophyRulesTest, ConfigFindsTheFirstDefinitionOfTheIdentifier) {
    // The second gold, at index 4 with sort value 9, must not be returned.
    EXPECT_EQ(Ext::Config(Entry("gold"), config), config->SocialLeague->Trophies->at(1));
    // A search that ignored case would stop at index 1 instead.
    EXPECT_EQ(Ext::Config(Entry("Gold"), config), config->SocialLeague->Trophies->at(3));
    // Out of a record of fetched documents, through the picker.
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::SocialConfig>> values(config);
    EXPECT_EQ(Ext::Config(Entry("silver"), values), config->SocialLeague->Trophies->at(2));

    for (const std::optional<std::string>& id : {std::optional<std::string>("GOLD"), std::optional<std::string>("")}) {
        // A try block is used because the message is checked too: it has to quote the identifier
        // that was not found.
        try {
            Ext::Config(Entry(id), config);
            // Reached only when Config returns normally, which would otherwise let the test pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const platform::errors::InvalidOperationError& e) {
            EXPECT_THAT(e.what(), HasSubstr("'" + *id + "'"));
        }
    }
    EXPECT_THROW(Ext::Config(Entry("gold"), std::shared_ptr<const ::Config::SocialConfig>()),
                 platform::errors::ArgumentNullError);
}

// Covers the three results, the early answer for an absent other, and a missing definition on
// either side.
TEST_F(SocialLeagueTrophyRulesTest, CompareToOrdersBySortValue) {
    const auto gold = Entry("gold");
    const auto silver = Entry("silver");
    const auto bronze = Entry("bronze");
    // Silver has 2 and the first gold 3, hence -1. The next line swaps them and gets 1.
    EXPECT_EQ(Ext::CompareTo(silver, config, &gold), -1);
    EXPECT_EQ(Ext::CompareTo(gold, config, &silver), 1);
    // Both have sort value 2, so different identifiers still compare as equal.
    EXPECT_EQ(Ext::CompareTo(silver, config, &bronze), 0);
    EXPECT_EQ(Ext::CompareTo(gold, config, &gold), 0);

    // An absent other gives 1 without a look-up, even of an unknown entry or without a document.
    const auto unknown = Entry("none");
    EXPECT_EQ(Ext::CompareTo(unknown, config, nullptr), 1);
    EXPECT_EQ(Ext::CompareTo(unknown, std::shared_ptr<const ::Config::SocialConfig>(), nullptr), 1);
    // This Swizzle holds a null document, so the template overload has to return before it reads
    // through the picker.
    const common::swizzle::Swizzle<std::shared_ptr<const ::Config::SocialConfig>> values{std::shared_ptr<const ::Config::SocialConfig>()};
    EXPECT_EQ(Ext::CompareTo(unknown, values, nullptr), 1);

    // The unknown entry is on the left here and on the right in the next line, as both sides need
    // a definition.
    EXPECT_THROW(Ext::CompareTo(unknown, config, &gold), platform::errors::InvalidOperationError);
    EXPECT_THROW(Ext::CompareTo(gold, config, &unknown), platform::errors::InvalidOperationError);
}

}  // namespace
}  // namespace Message::Services::SocialLeague
