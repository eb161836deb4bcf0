// The A/B tags of the access token: the text helpers, the constant tags with
// their refresh rule, and the two tag reads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "network/cache/token/token_test_support.h"

namespace network::cache::token::test {
namespace {

using Tags = std::optional<std::string>;

TEST(AbTagTextTest, AddABTag) {
    struct Case {
        Tags str;
        Tags tag;
        Tags expected;
    };
    const Case cases[] = {
        {std::nullopt, "red", "red"},        {"", " red ", "red"},           {"  ", "red", "red"},
        {"red", std::nullopt, "red"},        {"red", "", "red"},             {"red", " \t", "red"},
        {"red", " blue ", "red;blue"},       {"red", "a;b", "red;a;b"},      {"red", "red", "red;red"},
        {" red ", "blue", " red ;blue"},     {std::nullopt, "  ", std::nullopt},
    };
    for (const Case& c : cases) {
        Tags str = c.str;
        AccessTokenData::AddABTag(str, c.tag);
        EXPECT_EQ(str, c.expected) << c.str.value_or("<none>") << " + " << c.tag.value_or("<none>");
    }
}

TEST(AbTagTextTest, SplitAndJoin) {
    using List = std::vector<std::string>;
    const auto split = AccessTokenData::TagsListFromCombined(std::string("red ; ,blue,,;green"));
    EXPECT_EQ(*split, (List{"red", "blue", "green"}));
    EXPECT_EQ(*AccessTokenData::TagsListFromCombined(std::string("a, a")), (List{"a", "a"}));
    for (const Tags& blank : {Tags(), Tags(""), Tags(" \t ")}) {
        EXPECT_EQ(AccessTokenData::TagsListFromCombined(blank), AccessTokenData::TAGS_EMPTY_ARRAY());
    }
    EXPECT_TRUE(AccessTokenData::TAGS_EMPTY_ARRAY()->empty());

    const List padded{"", "red", " blue "};
    EXPECT_EQ(AccessTokenData::TagsCombinedFromList(&padded), "red;blue");
    const List blanks{"", "  "};
    EXPECT_EQ(AccessTokenData::TagsCombinedFromList(&blanks), std::nullopt);
    const List none;
    EXPECT_EQ(AccessTokenData::TagsCombinedFromList(&none), std::nullopt);
    EXPECT_EQ(AccessTokenData::TagsCombinedFromList(nullptr), std::nullopt);
}

using AbTagsTest = TokenCacheTest;

TEST_F(AbTagsTest, ServiceConstantAndFlowTagsThroughBothReads) {
    struct Case {
        const char* name;
        Tags service;
        std::vector<std::string> constant;
        Tags flow;
        Tags expected;
    };
    const Case cases[] = {
        {"all three", "red;blue", {"green"}, "gold", "red;blue;green;gold"},
        {"none anywhere", std::nullopt, {}, std::nullopt, std::nullopt},
        {"also assigned by the service", "green", {"green"}, std::nullopt, "green;green"},
        {"blank service text", "  ", {"green"}, std::nullopt, "green"},
        {"only the flow's", std::nullopt, {}, "gold", "gold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& tag : c.constant) Access().AddConstantABTag(tag);
        requester_.SetDefault(Requester::Success(Requester::MakeTokens("access", c.service)));
        const Tags previous = Access().SetAsyncLocalTags(c.flow);
        const auto both = Finish(Access().GetAccessTokenAndTagsAsync());
        EXPECT_EQ(both.status, RequestStatus::SUCCESS);
        EXPECT_EQ(both.abTags, c.expected);
        const auto tags = Finish(Access().GetTagsAsync());
        EXPECT_EQ(tags.first, RequestStatus::SUCCESS);
        EXPECT_EQ(tags.second, c.expected);
        Access().SetAsyncLocalTags(previous);
        for (const std::string& tag : c.constant) Access().RemoveConstantABTag(tag);
        Settle();  // the refresh that the removal started
        registry::CacheManager::ClearAllCaches();
    }
}

TEST_F(AbTagsTest, AFailedFetchGivesTheConstantTagsOnlyToTheTagRead) {
    requester_.SetDefault(Requester::Failure(RequestStatusCode::HttpUnauthorized));
    Access().AddConstantABTag("green");
    for (const Tags& flow : {Tags(), Tags("gold")}) {
        Access().SetAsyncLocalTags(flow);
        const auto tags = Finish(Access().GetTagsAsync());
        EXPECT_EQ(tags.first, RequestStatus::SUCCESS);
        EXPECT_EQ(tags.second, flow ? Tags("green;gold") : Tags("green"));
        const auto both = Finish(Access().GetAccessTokenAndTagsAsync());
        EXPECT_EQ(both.status, RequestStatusCode::HttpUnauthorized);
        EXPECT_FALSE(both.token.has_value());
        EXPECT_EQ(both.abTags, flow);
    }
}

TEST_F(AbTagsTest, ConstantTagChangesAndTheirRefreshRule) {
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access", "red")));
    // While NO_RESPONSE, changes refresh nothing; the next fetch takes them up.
    Access().AddConstantABTag(" green ");
    Access().AddConstantABTag("   ");
    Settle();
    EXPECT_EQ(Access().GetConstantTags(), "green");
    EXPECT_EQ(requester_.CallCount(), 0u);
    EXPECT_EQ(Finish(Access().GetTagsAsync()).second, "red;green");

    struct Step {
        const char* name;
        void (AccessTokenData::*change)(std::string_view);
        const char* tag;
        Tags constant;
        std::size_t calls;
    };
    const Step steps[] = {
        {"add again", &AccessTokenData::AddConstantABTag, "green", "green", 2},
        {"add blank", &AccessTokenData::AddConstantABTag, " ", "green", 2},
        {"add second", &AccessTokenData::AddConstantABTag, "blue", "green;blue", 3},
        {"remove first", &AccessTokenData::RemoveConstantABTag, " green ", "blue", 4},
        {"remove absent", &AccessTokenData::RemoveConstantABTag, "violet", "blue", 5},
        {"remove blank", &AccessTokenData::RemoveConstantABTag, "", "blue", 5},
        {"added again goes last", &AccessTokenData::AddConstantABTag, "green", "blue;green", 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (Access().*step.change)(step.tag);
        Settle();
        EXPECT_EQ(Access().GetConstantTags(), step.constant);
        EXPECT_EQ(requester_.CallCount(), step.calls);
        // The refreshed answer carries the current set.
        Tags expected = "red";
        AccessTokenData::AddABTag(expected, step.constant);
        EXPECT_EQ(Finish(Access().GetTagsAsync()).second, expected);
    }
}

TEST_F(AbTagsTest, TheConstantTagTextIsStable) {
    for (const char* tag : {"t1", "t2", "t3", "t2"}) Access().AddConstantABTag(tag);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Access().GetConstantTags(), "t1;t2;t3");
}

Task<> SetFlowTagsInside(std::shared_ptr<AccessTokenData> access, Tags tags) {
    access->SetAsyncLocalTags(std::move(tags));
    co_return;
}

TEST_F(AbTagsTest, AFlowsTagsAreNotSeenByTheFlowThatStartedIt) {
    requester_.SetDefault(Requester::Success(Requester::MakeTokens("access")));
    (void)Finish(SetFlowTagsInside(tokens_->AccessToken, "gold"));
    EXPECT_EQ(Finish(Access().GetTagsAsync()).second, std::nullopt);
    EXPECT_EQ(Access().SetAsyncLocalTags("silver"), std::nullopt);
    EXPECT_EQ(Finish(Access().GetTagsAsync()).second, "silver");
    EXPECT_EQ(Access().SetAsyncLocalTags(std::nullopt), "silver");
}

}  // namespace
}  // namespace network::cache::token::test
