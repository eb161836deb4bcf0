// The read rules on a small world of their own: the market filter with its
// sort and page, name searches, the unique-name check and the chat history's
// pages.

#include "tools/local_service/rules/reads/read_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "network/core/messages/shared.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/social/chat.h"
#include "network/messages/team/team_response.h"
#include "platform/time/time_span.h"
#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::reads {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace club = ::Message::Services::Club;
namespace social = ::Message::Services::Social;
using Sided = ::Enum::Services::Player::SidedPlayingPosition;

const DateTime kNow = DateTime::FromCivil(2027, 1, 1, 12, 0, 0, 0, platform::time::DateTimeKind::Utc);

template <class T>
std::shared_ptr<T> Read(const std::string& text) {
    auto record = common::json::Deserializer::Deserialize<T>(text);
    EXPECT_TRUE(record) << text;
    return record;
}

class ReadRules : public ::testing::Test {
protected:
    ReadRules() : store(std::nullopt, calls::RecordClasses(calls::ServedCalls())) {
        AddReadRules(rules, nullptr);
        store.Create("me", kNow);
        world.emplace(std::move(*store.Begin("me")));
    }

    const calls::ServedCall& Call(std::string_view name) const {
        for (const calls::ServedCall& call : calls::ServedCalls()) {
            if (call.FullName() == name) return call;
        }
        throw std::invalid_argument(std::string(name));
    }

    RuleAnswer Run(std::string_view name, std::vector<std::string> ids, std::vector<world::RecordPtr> requests = {},
                   calls::CallOptions options = {}) {
        const calls::ServedCall& call = Call(name);
        CallContext context{call, store, std::string("me"), &*world, std::move(ids), std::move(requests), options, kNow};
        return (*rules.Find(call))(context);
    }

    // An open auction of a player of `position` with `price` as its current price, ending `hours` from now.
    void Auction(const std::string& id, Sided position, int price, double hours, bool finished = false) {
        auto auction = Read<club::PlayerTransferAuctionResponse>(
            R"({"id":")" + id + R"(","player":{"id":")" + id + R"(-p","owner":"bot","skills":[],"potentialskill":{},
                "gpps":[)" + std::to_string(static_cast<int>(position)) + R"(],"averageskill":40},"startingprice":)" +
            std::to_string(price) + "}");
        auction->EndTime = kNow + TimeSpan::FromHours(hours);
        auction->Finished = finished;
        world->Put(*auction);
    }

    void Team(const std::string& id, const std::string& name, const std::string& unique) {
        auto team = Read<::Message::Services::Team::TeamResponse>(
            R"({"id":")" + id + R"(","teamname":")" + name + R"(","uniquename":")" + unique + R"("})");
        world->Put(*team);
    }

    calls::RuleSet rules;
    world::WorldStore store;
    std::optional<world::Transaction> world;
};

std::vector<std::string> AuctionIds(const RuleAnswer& answer) {
    std::vector<std::string> ids;
    const auto& page = static_cast<const club::TransferFilterResponse&>(*answer.records.at(0));
    for (const auto& auction : *page.Auctions) ids.push_back(auction->Identifier.value_or(""));
    return ids;
}

TEST_F(ReadRules, TheMarketFilterKeepsOpenAuctionsOfThePositionSortedAndPaged) {
    Auction("a", Sided::CENTER_BACK, 300, 5);
    Auction("b", Sided::CENTER_BACK, 100, 5);
    Auction("c", Sided::CENTER_BACK, 200, 5);
    Auction("d", Sided::GOALKEEPER, 50, 5);
    Auction("ended", Sided::CENTER_BACK, 10, -1);
    Auction("finished", Sided::CENTER_BACK, 10, 5, true);
    struct Case {
        bool ascending;
        int page;
        int count;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {true, 0, 10, {"b", "c", "a"}},
        {false, 0, 10, {"a", "c", "b"}},
        {true, 1, 2, {"a"}},
        {true, 2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ascending << " page " << c.page);
        auto filter = std::make_shared<club::TransferFilterRequest>();
        filter->Ascending = c.ascending;
        filter->Sort = ::Enum::Services::Club::TransferSorting::LAST_BID_PRICE;
        filter->PlayingPositions = std::make_shared<std::vector<Sided>>(std::vector<Sided>{Sided::CENTER_BACK});
        filter->Page = std::make_shared<::Message::Shared::ContentPage>();
        filter->Page->Page = c.page;
        filter->Page->Count = c.count;
        const RuleAnswer answer = Run("ClubRouting.GetPlayerAuctionByFilter", {}, {filter});
        ASSERT_TRUE(answer.IsSuccess());
        EXPECT_EQ(AuctionIds(answer), c.ids);
        EXPECT_EQ(static_cast<const club::TransferFilterResponse&>(*answer.records[0]).TotalAuctionCount, 3u);
    }
}

TEST_F(ReadRules, TeamNamesAreSearchedIgnoringCaseAndAUniqueNameTakenAnswers704) {
    Team("t1", "Harbour Town", "harbour-town");
    Team("t2", "Harbour Rovers", "harbour-rovers");
    Team("t3", "Marsh End", "marsh-end");
    calls::CallOptions one;
    one.SetInteger("maxcount", 1);
    EXPECT_EQ(Run("TeamRouting.SearchTeamByName", {"harbour"}).records.size(), 2u);
    EXPECT_EQ(Run("TeamRouting.SearchTeamByName", {"harbour"}, {}, one).records.size(), 1u);
    EXPECT_TRUE(Run("TeamRouting.SearchTeamByName", {"nowhere"}).records.empty());
    EXPECT_EQ(Run("TeamRouting.GetTeamByName", {"Marsh End"}).records.size(), 1u);
    EXPECT_EQ(Run("TeamRouting.GetTeamByName", {"marsh"}).code, RequestStatusCode::NotFound);
    EXPECT_EQ(Run("TeamRouting.UniqueNameVacant", {"Marsh-End"}).code, RequestStatusCode::NotFound);
    EXPECT_TRUE(Run("TeamRouting.UniqueNameVacant", {"new-name"}).IsSuccess());
}

TEST_F(ReadRules, TheChatHistoryPagesBackFromTheNewestMessage) {
    for (int i = 0; i < 5; ++i) {
        auto message = Read<social::ChatMessageResponse>(R"({"id":"m)" + std::to_string(i) +
                                                          R"(","chatid":"chat","type":1,"senderid":"me"})");
        message->Date = kNow - TimeSpan::FromHours(5 - i);
        world->Put(*message);
    }
    const auto page = [&](DateTime start, int count) {
        auto request = std::make_shared<social::ChatHistoryRequest>();
        request->ChatId = "chat";
        request->StartTime = start;
        request->MaxMessageCount = count;
        const RuleAnswer answer = Run("SocialRouting.GetChatHistory", {}, {request});
        const auto& history = static_cast<const social::ChatHistoryResponse&>(*answer.records.at(0));
        EXPECT_EQ(history.OldestMessageTime, kNow - TimeSpan::FromHours(5));
        std::vector<std::string> ids;
        for (const auto& message : *history.Messages) ids.push_back(message->Identifier.value_or(""));
        return ids;
    };
    EXPECT_THAT(page(DateTime(), 2), ::testing::ElementsAre("m4", "m3"));
    EXPECT_THAT(page(kNow - TimeSpan::FromHours(2), 2), ::testing::ElementsAre("m2", "m1"));
    EXPECT_THAT(page(kNow - TimeSpan::FromHours(4), 10), ::testing::ElementsAre("m0"));
}

TEST_F(ReadRules, ThingsALocalWorldNeverHasAnswerNoneOr704) {
    EXPECT_EQ(Run("MatchRouting.GetUnfinishedMatches", {"me"}).code, RequestStatusCode::NotFound);
    EXPECT_EQ(Run("VKDAccountRouting.GetVKDAccountByGameAccount", {"me"}).code, RequestStatusCode::NotFound);
    const RuleAnswer external = Run("VKDAccountRouting.GetExternalItems", {"me"});
    EXPECT_TRUE(external.IsSuccess());
    EXPECT_TRUE(external.records.empty());
}

}  // namespace
}  // namespace tools::local_service::reads
