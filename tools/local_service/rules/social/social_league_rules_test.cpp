// The social league's season summaries on a small world of their own: the
// summaries of the account's group by season, none found, another's group.

#include "tools/local_service/rules/social/social_league_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/messages/match/season.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/social_league/social_league.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace league_msg = ::Message::Services::SocialLeague;

// A fixed time keeps the calls independent of the clock.
const platform::time::DateTime kNow =
    platform::time::DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

// The check is an EXPECT because gtest's fatal ASSERT cannot be used in a function that returns a
// value; the message shows the text that failed to parse.
template <class T>
std::shared_ptr<T> Read(const std::string& text) {
    auto record = common::json::Deserializer::Deserialize<T>(text);
    EXPECT_TRUE(record) << text;
    return record;
}

// Seeds two groups and three summaries. The account "me" belongs to "mine", which has seasons 1
// and 2, but not to "theirs", which has season 1. The placements 2, 1 and 3 all differ, so a test
// can tell from the placement which summary came back.
class SocialLeagueRules : public ::testing::Test {
protected:
    SocialLeagueRules() : store(std::nullopt, calls::RecordClasses(calls::ServedCalls())) {
        AddSocialLeagueRules(rules);
        store.Create("me", kNow);
        // The transaction stays open through the test, and the rule reads the records put into it
        // here without a commit.
        world.emplace(std::move(*store.Begin("me")));
        world->Put(*Read<league_msg::SocialGroupResponse>(R"({"id":"mine","name":"Mine","members":[{"identifier":"me"},{"identifier":"bot"}]})"));
        world->Put(*Read<league_msg::SocialGroupResponse>(R"({"id":"theirs","name":"Theirs","members":[{"identifier":"bot"}]})"));
        Summary("mine-1", "mine", 1, 2);
        Summary("mine-2", "mine", 2, 1);
        Summary("theirs-1", "theirs", 1, 3);
    }

    // The strings are joined into the JSON as they are, so an id or group holding a quote or a
    // backslash would break it.
    void Summary(const std::string& id, const std::string& group, int season, int placement) {
        world->Put(*Read<league_msg::SocialLeagueSummaryResponse>(R"({"id":")" + id + R"(","socialgroupid":")" + group +
                                                           R"(","season":)" + std::to_string(season) +
                                                           R"(,"placement":)" + std::to_string(placement) + "}"));
    }

    // Calls the rule directly with one request for each pair of group and season, in the order
    // given. The served call is looked up by its full name, because both the rule set and the
    // context need it.
    RuleAnswer Ask(const std::vector<std::pair<std::string, std::uint32_t>>& wanted) {
        std::vector<world::RecordPtr> requests;
        for (const auto& [group, season] : wanted) {
            auto request = std::make_shared<::Message::Services::Match::SeasonMatchesRequest>();
            request->Identifier = group;
            request->Season = season;
            requests.push_back(std::move(request));
        }
        for (const calls::ServedCall& call : calls::ServedCalls()) {
            if (call.FullName() != "SocialLeagueRouting.GetSocialLeagueSummary") continue;
            // Moving the requests inside a loop works because the function returns straight after,
            // so no later pass sees the emptied vector.
            CallContext context{call, store, std::string("me"), &*world, {}, std::move(requests), {}, kNow};
            return (*rules.Find(call))(context);
        }
        ADD_FAILURE() << "no such call";
        return {};
    }

    world::WorldStore store;
    // Optional because the transaction can begin only after the constructor body has created the
    // world. Declared after the store, so it is destroyed before it.
    std::optional<world::Transaction> world;
    calls::RuleSet rules;
};

TEST_F(SocialLeagueRules, TheSummariesOfTheAccountsGroupBySeason) {
    const RuleAnswer one = Ask({{"mine", 2}});
    ASSERT_EQ(one.code, RequestStatusCode::HttpOK);
    ASSERT_EQ(one.records.size(), 1u);
    EXPECT_EQ(static_cast<const league_msg::SocialLeagueSummaryResponse&>(*one.records[0]).Placement, 1);

    // Season 7 has no summary: it adds nothing, yet does not fail the batch, so three requests
    // give two records, season 1 first as asked.
    const RuleAnswer both = Ask({{"mine", 1}, {"mine", 2}, {"mine", 7}});
    ASSERT_EQ(both.code, RequestStatusCode::HttpOK);
    ASSERT_EQ(both.records.size(), 2u);
    EXPECT_EQ(static_cast<const league_msg::SocialLeagueSummaryResponse&>(*both.records[0]).Season, 1);
}

TEST_F(SocialLeagueRules, NoneFoundAndAnotherGroupAreRefused) {
    // An empty result is NotFound only for a group the account belongs to. The unknown group
    // "nowhere" is refused just like a foreign one.
    EXPECT_EQ(Ask({{"mine", 7}}).code, RequestStatusCode::NotFound);
    EXPECT_EQ(Ask({{"theirs", 1}}).code, RequestStatusCode::HttpForbidden);
    EXPECT_EQ(Ask({{"mine", 1}, {"theirs", 1}}).code, RequestStatusCode::HttpForbidden) << "one foreign group refuses all";
    EXPECT_EQ(Ask({{"nowhere", 1}}).code, RequestStatusCode::HttpForbidden);
}

}  // namespace
}  // namespace tools::local_service::rules
