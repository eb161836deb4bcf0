// Loading, reloading and clearing every document through the config-service
// double: the members of each group in table order, a load that finds every
// variant held, reloads with one and two failing documents, and clearing
// two tag strings' variants.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/config/card/card_document.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/pack_document.h"
#include "network/config/economy/promo_code_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/economy/ticket_document.h"
#include "network/config/league/leaderboard_document.h"
#include "network/config/league/league_document.h"
#include "network/config/loading/config_loading.h"
#include "network/config/match/match_document.h"
#include "network/config/match/match_maker_document.h"
#include "network/config/match/match_statistics_document.h"
#include "network/config/match/simulator_shared_document.h"
#include "network/config/platform/account_document.h"
#include "network/config/platform/client_document.h"
#include "network/config/platform/debug_document.h"
#include "network/config/platform/email_push_document.h"
#include "network/config/platform/inbox_document.h"
#include "network/config/platform/misc_document.h"
#include "network/config/platform/public_document.h"
#include "network/config/platform/service_document.h"
#include "network/config/platform/translation_document.h"
#include "network/config/player/player_document.h"
#include "network/config/region/region_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "network/config/social/social_document.h"
#include "network/config/team/team_document.h"
#include "network/config/transfer/transfer_document.h"
#include "testing/config/document_fetch_test.h"
#include "testing/logging/log_capture.h"

namespace Config {
namespace {

using network::core::requests::RequestBase;
using network::core::requests::RequestGroup;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using test_kit::http::Reply;
using Tags = std::optional<std::string>;

// Operations over every accessor of a table, in its order.
template <class... Ds>
struct Table {
    // Expected results are sized from this, for example 28 counts of 1 after a first load of the
    // config table.
    static constexpr std::size_t SIZE = sizeof...(Ds);

    static std::vector<std::string_view> Names() { return {Ds::DOCUMENT_NAME...}; }
    // The document name of each member's accessor, "?" for a member of another kind.
    static std::vector<std::string_view> MemberNames(const RequestGroup& group) {
        // The fold tries a cast to each accessor's request type and overwrites the name on a hit.
        // A member whose type is not in the table keeps "?", so a document missing from this table
        // shows up as a mismatch instead of being skipped.
        std::vector<std::string_view> names;
        for (std::int32_t i = 0; i < group.Count(); ++i) {
            std::string_view name = "?";
            ((std::dynamic_pointer_cast<typename Ds::DocumentRequest>(group[i]) ? (void)(name = Ds::DOCUMENT_NAME)
                                                                              : void()),
             ...);
            names.push_back(name);
        }
        return names;
    }
    // Registers a default-constructed response for each document, so that a test needs to override
    // only the documents it wants to fail.
    static void AnswerAll(test_kit::config::ConfigServiceDouble& config) {
        (config.Answer<Ds>(std::make_shared<typename Ds::ResponseType>()), ...);
    }
    // How often each document was fetched so far, and with which tags.
    static std::vector<std::size_t> Fetches(const test_kit::config::ConfigServiceDouble& config) {
        // The counts are totals since the double began recording, over all tag strings: loading
        // "A" and then "B" gives 2 for each document. Failed fetches count too.
        return {config.RequestsFor<Ds>().size()...};
    }
    // Gives one inner list per document, joining the tag header values of all its requests. Two
    // fetches with "A" would give {"A", "A"}, so comparing with {"A"} also checks that there was a
    // single fetch.
    static std::vector<std::vector<std::string>> FetchTags(const test_kit::config::ConfigServiceDouble& config) {
        auto tagsOf = [](const auto& requests) {
            std::vector<std::string> tags;
            for (const auto& r : requests)
                for (const auto& value : r.Values("KLD-AB-Tags")) tags.push_back(value);
            return tags;
        };
        return {tagsOf(config.template RequestsFor<Ds>())...};
    }
    // Counts every clear event of the variants of `tags`.
    static void CountClears(const Tags& tags, std::shared_ptr<int> clears) {
        (VariantOf<Ds>(tags)->OnConfigCacheClear().Add([clears](const auto&) { ++*clears; }), ...);
    }
    // Through a pointer, so the variant table is not built again here (slow to compile).
    template <class D>
    static std::shared_ptr<typename D::VariantCache> VariantOf(const Tags& tags) {
        // A pointer to a const-or-not member function cannot be called alone; it is applied to the
        // accessor's shared Variants object below. As volatile, it is read at run time, which
        // keeps Item from being inlined here.
        static std::shared_ptr<typename D::VariantCache> (D::Variants::*const volatile item)(const Tags&) =
            &D::Variants::Item;
        return (D::Value().*item)(tags);
    }
};

// The config service's documents in the order of the loading table.
using ConfigTable =
    Table<MiscConfig, PublicConfig, ServiceConfig, ClientConfig, DebugConfig, InboxConfig, AccountConfig, CardConfig,
          PackConfig, ShopConfig, ClubConfig, LeagueConfig, MatchConfig, MatchMakerConfig, PlayerConfig, TeamConfig,
          ChallengeConfig, RewardTrackConfig, SimulatorConfig, SimulatorSharedConfig, SocialConfig,
          TransferGeneratorConfig, MatchStatisticsConfig, PromoCodeConfig, TranslationConfig, RegionConfig,
          TicketConfig, LeaderboardConfig>;
using AccountTable = Table<VKDAccount::EmailPush>;

// Written out by hand, so that a reordering of the type table does not silently change the
// expectation as well. Positions matter to the reload test: CardConfig is at index 7 and
// TicketConfig at index 26, counted from zero.
const std::vector<std::string_view> kOrder = {
    "MiscConfig",   "PublicConfig",          "ServiceConfig",         "ClientConfig",     "DebugConfig",
    "InboxConfig",  "AccountConfig",         "CardConfig",            "PackConfig",       "ShopConfig",
    "ClubConfig",   "LeagueConfig",          "MatchConfig",           "MatchMakerConfig", "PlayerConfig",
    "TeamConfig",   "ChallengeConfig",       "RewardTrackConfig",     "SimulatorConfig",  "SimulatorSharedConfig",
    "SocialConfig", "TransferGeneratorConfig", "MatchStatisticsConfig", "PromoCodeConfig", "TranslationConfig",
    "RegionConfig", "TicketConfig",          "LeaderboardConfig"};

// Sends the group and blocks until its combined status is there, so the fetch counts can be
// compared right after it returns.
RequestStatus Send(const std::shared_ptr<RequestGroup>& group) {
    return group->SendUnwrapCodeAsync().Get();
}

// Every document of both services, dropped before and after each test.
template <class... Ds>
struct FixtureOf;
// Unpacks both tables into one fixture type. Two packs can be deduced here because each is
// enclosed in its own Table. The primary template has no definition, so other arguments do not
// compile.
template <class... Cs, class... As>
struct FixtureOf<Table<Cs...>, Table<As...>> {
    using Type = test_kit::config::DocumentFetchTest<Cs..., As...>;
};

// The answers are registered in the constructor, before a test body sends its first request. Each
// test therefore starts with every document of both tables succeeding.
class ConfigLoadingTest : public FixtureOf<ConfigTable, AccountTable>::Type {
protected:
    ConfigLoadingTest() {
        ConfigTable::AnswerAll(config);
        AccountTable::AnswerAll(config);
    }
};

// Needs no fixture or double, because the groups are only built and inspected, never sent.
TEST(ConfigLoadingOrderTest, EachGroupHoldsItsDocumentsInTableOrder) {
    // Checked first and fatally, since MemberNames takes its names from the same table: with a
    // wrong table the comparisons below would mean nothing.
    ASSERT_EQ(ConfigTable::Names(), kOrder) << "the test's own table";
    for (const auto& group : {LoadAll("A"), ReloadAll("A")}) {
        EXPECT_EQ(ConfigTable::MemberNames(*group), kOrder);
        EXPECT_FALSE(group->HasSent());
    }
    // One group gets a tag string and the other none, showing that the members do not depend on
    // the tags.
    for (const auto& group : {VKDAccount::LoadAll("A"), VKDAccount::ReloadAll(std::nullopt)})
        EXPECT_THAT(AccountTable::MemberNames(*group), ::testing::ElementsAre("EmailPush"));
    for (const auto& outer : {ConfigServices::LoadAll("A"), ConfigServices::ReloadAll("A")}) {
        // The count and the casts are fatal checks because the lines after them index and
        // dereference the two members.
        ASSERT_EQ(outer->Count(), 2);
        const auto config = std::dynamic_pointer_cast<RequestGroup>(outer->Get(0));
        const auto account = std::dynamic_pointer_cast<RequestGroup>(outer->Get(1));
        ASSERT_TRUE(config && account);
        EXPECT_EQ(ConfigTable::MemberNames(*config), kOrder);
        EXPECT_THAT(AccountTable::MemberNames(*account), ::testing::ElementsAre("EmailPush"));
    }
}

// The first load fetches each document once. The second finds the variants for "A" held, so it
// succeeds while the counts stay at 1.
TEST_F(ConfigLoadingTest, ALoadFetchesEachDocumentOnceWithTheGivenTags) {
    EXPECT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    EXPECT_EQ(ConfigTable::Fetches(config), std::vector<std::size_t>(ConfigTable::SIZE, 1));
    EXPECT_EQ(ConfigTable::FetchTags(config), std::vector<std::vector<std::string>>(ConfigTable::SIZE, {"A"}))
        << "the given tags, not the user's";
    EXPECT_THAT(AccountTable::FetchTags(config), ::testing::ElementsAre(std::vector<std::string>{"A"}));

    EXPECT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS) << "every variant held";
    EXPECT_EQ(ConfigTable::Fetches(config), std::vector<std::size_t>(ConfigTable::SIZE, 1));
    EXPECT_EQ(AccountTable::Fetches(config), std::vector<std::size_t>{1});
}

// Follows the totals through a partly failing reload. Loading "A" and "B" gives 2 fetches per
// document, and reloading "A" makes 3. Loading "A" again retries TicketConfig alone, making 4 for
// it, and loading "B" adds none.
TEST_F(ConfigLoadingTest, AReloadGivesTheFirstFailureAndStoresEveryOtherDocument) {
    ASSERT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    ASSERT_EQ(Send(ConfigServices::LoadAll("B")), RequestStatus::SUCCESS);
    // Stays in force for the rest of the test, so each later fetch of TicketConfig fails as well.
    config.Reply<TicketConfig>(Reply{.status = 503});
    // Drops what the two setup loads logged, so the message found below must come from the reload.
    test_kit::logging::LogCapture::Instance().Clear();

    EXPECT_EQ(Send(ConfigServices::ReloadAll("A")).Code(), RequestStatusCode::HttpServiceUnavailable);
    EXPECT_TRUE(test_kit::logging::LogCapture::Instance().AnyContains("Failed to get config cache for Config.TicketConfig"));
    // The failing TicketConfig stands at 3 like the others, because the double counts requests
    // rather than successes.
    EXPECT_EQ(ConfigTable::Fetches(config), std::vector<std::size_t>(ConfigTable::SIZE, 3));
    EXPECT_EQ(AccountTable::Fetches(config), std::vector<std::size_t>{3});

    // Only the failed document is fetched again; variant B was left alone.
    EXPECT_EQ(Send(ConfigServices::LoadAll("A")).Code(), RequestStatusCode::HttpServiceUnavailable);
    // Succeeds although TicketConfig still answers 503: variant "B" holds its value, so no request
    // goes out.
    EXPECT_EQ(Send(ConfigServices::LoadAll("B")), RequestStatus::SUCCESS);
    auto expected = std::vector<std::size_t>(ConfigTable::SIZE, 3);
    // Index 26 is TicketConfig in kOrder. Moving documents in the table means adjusting this
    // number.
    expected[26] = 4;
    EXPECT_EQ(ConfigTable::Fetches(config), expected);

    // Now two documents fail, CardConfig with 500 and TicketConfig with 503. The earlier one in
    // the list gives the group's status, whatever order the replies arrive in.
    config.Reply<CardConfig>(Reply{.status = 500});
    EXPECT_EQ(Send(ReloadAll("A")).Code(), RequestStatusCode::HttpInternalServerError) << "CardConfig comes before TicketConfig";
    // The nested group now has a 500 from config and a 502 from the account service. It reports
    // 500, and only the account group sent by itself shows the 502.
    config.Reply<VKDAccount::EmailPush>(Reply{.status = 502});
    EXPECT_EQ(Send(ConfigServices::ReloadAll("B")).Code(), RequestStatusCode::HttpInternalServerError) << "the config group comes first";
    EXPECT_EQ(Send(VKDAccount::ReloadAll("B")).Code(), RequestStatusCode::HttpBadGateway);
}

// Clearing raises an event only for a variant that held a value. "A" and the default variant are
// loaded, while "C" is subscribed to but never loaded, so it must add nothing.
TEST_F(ConfigLoadingTest, ClearingEmptiesTheVariantsOfBothTagStrings) {
    ASSERT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    ASSERT_EQ(Send(ConfigServices::LoadAll(std::nullopt)), RequestStatus::SUCCESS);
    // Shared, because each handler keeps its own reference and may outlive this test body.
    auto clears = std::make_shared<int>(0);
    // Subscribing comes after the loads and before the clear, so that the counter sees exactly the
    // events of the clears below.
    for (const Tags& tags : {Tags("A"), Tags(), Tags("C")}) {
        ConfigTable::CountClears(tags, clears);
        AccountTable::CountClears(tags, clears);
    }

    ConfigServices::ClearAll();
    // With 28 config documents and one account document, two loaded variants each give 2 * 29 = 58
    // events. The second clear must leave it at 58.
    EXPECT_EQ(*clears, static_cast<int>(2 * (ConfigTable::SIZE + 1))) << "one event per dropped value, none for C";
    ConfigServices::ClearAll();
    EXPECT_EQ(*clears, static_cast<int>(2 * (ConfigTable::SIZE + 1))) << "nothing was left to drop";

    // Makes the third fetch of each document: one for "A", one for the default variant and one for
    // "A" after the clear.
    EXPECT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    EXPECT_EQ(ConfigTable::Fetches(config), std::vector<std::size_t>(ConfigTable::SIZE, 3)) << "fetched again";
}

// Each clear is followed by a load of both services, and only the cleared side's count may grow.
// The config and account counts go from 1 and 1 to 1 and 2 after the account clear, then to 2 and
// 2 after the config clear.
TEST_F(ConfigLoadingTest, EachServicesClearDropsOnlyItsOwnDocuments) {
    ASSERT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    VKDAccount::ClearAll();
    EXPECT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    EXPECT_EQ(ConfigTable::Fetches(config), std::vector<std::size_t>(ConfigTable::SIZE, 1));
    EXPECT_EQ(AccountTable::Fetches(config), std::vector<std::size_t>{2});
    ClearAll();
    EXPECT_EQ(Send(ConfigServices::LoadAll("A")), RequestStatus::SUCCESS);
    EXPECT_EQ(ConfigTable::Fetches(config), std::vector<std::size_t>(ConfigTable::SIZE, 2));
    EXPECT_EQ(AccountTable::Fetches(config), std::vector<std::size_t>{2});
}

}  // namespace
}  // namespace Config
