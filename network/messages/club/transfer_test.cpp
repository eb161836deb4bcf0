// The transfer market's and the loans' messages through the test kit's
// per-class checks, then their validation, patch behaviour, key maps and wire
// edge cases.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "network/core/message/network_request.h"
#include "network/core/message/network_response.h"
#include "network/core/messages/shared.h"
#include "network/messages/club/loan.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_records.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skill.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "testing/messages/key_checks.h"
#include "testing/messages/message_checks.h"
#include "testing/messages/patch_checks.h"
#include "testing/messages/sample_dates.h"

namespace Message::Services::Club {
namespace {

using common::json::Deserializer;
using network::core::message::NetworkDatabaseRequest;
using network::core::message::NetworkDatabaseResponse;
using network::core::message::NetworkMessageContent;
using network::core::message::NetworkRequest;
using network::core::message::NetworkResponse;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using test_kit::messages::JuneDay;
using test_kit::messages::Made;
using test_kit::messages::MessageRow;
using test_kit::messages::Row;
using test_kit::messages::RuleCase;
using test_kit::messages::Vec;
using test_kit::messages::Written;
using test_kit::messages::WithPair;
using Text = std::optional<std::string>;
using Player::PlayerAuctionValues;
using Player::PlayerResponse;
using Shared::ContentPage;
using Shared::RangeInt;
namespace E = Enum::Services::Club;
namespace PE = Enum::Services::Player;
using AuctionPtr = std::shared_ptr<PlayerTransferAuctionResponse>;
using LoanPtr = std::shared_ptr<PlayerTransferLoanResponse>;

// The stamp expected in every response text. It matches only while the clock stands at this
// moment; WireEdgeCases gets that from a ManualClock it leaves unset.
#define TS "\"ts\":\"01012024000000000\""
// How an unset date is written. Dates appear in the texts even when unset, while zero numbers,
// false flags and absent objects are left out, so the default text of a class with dates still
// names each of them.
#define ZERO_DATE "\"01010001000000000\""
#define DB_DEFAULT R"({"id":null,"id":null})"
#define RESPONSE_DEFAULT "{" TS "," TS "}"
#define DB_RESPONSE_DEFAULT "{" TS R"(,"id":null,"id":null,)" TS "}"

// A bound of 0 is left out of the written text, as Range(18, 0) in the search row shows.
std::shared_ptr<RangeInt> Range(int min, int max) {
    auto range = std::make_shared<RangeInt>();
    range->Min = min;
    range->Max = max;
    return range;
}

// A player snapshot that passes validation.
std::shared_ptr<PlayerAuctionValues> Snapshot(Text id) {
    auto player = std::make_shared<PlayerAuctionValues>();
    player->Identifier = std::move(id);
    // An empty list is enough here, because the rule is about null and not about emptiness. The
    // list and the empty PotentialSkill both show up in the expected texts, as "skills":[] and
    // "potentialskill":{}.
    player->Skills = Vec<std::shared_ptr<Player::Skill>>({});
    player->PotentialSkill = std::make_shared<Shared::RangeFloat>();
    return player;
}

// An auction that passes validation.
AuctionPtr Auction(Text id) {
    auto auction = std::make_shared<PlayerTransferAuctionResponse>();
    auction->Identifier = std::move(id);
    auction->Player = Snapshot("p1");
    // 1 is the lowest price the rule accepts. Several expected texts below spell out this auction
    // in full, so a change to what this helper or Snapshot sets has to be carried into each of
    // them.
    auction->StartingPrice = 1;
    return auction;
}

LoanPtr Loan(Text id) {
    auto loan = std::make_shared<PlayerTransferLoanResponse>();
    // A loan has no validation rules, so the identifier is all it needs. Its four dates stay unset
    // and appear as ZERO_DATE wherever a loan is nested in an expected text.
    loan->Identifier = std::move(id);
    return loan;
}

std::vector<MessageRow> ClubMessagesRows() {
    using NMC = NetworkMessageContent;
    using NR = NetworkRequest;
    using NDR = NetworkDatabaseRequest;
    using NS = NetworkResponse;
    using NDS = NetworkDatabaseResponse;
    // Each row gives a class name, a function that fills the message, the text of an untouched
    // message and the text of the filled one. The second type argument goes with the base keys in
    // those texts: NDS has ts and id, NS has ts, NDR has id, NR and NMC have neither. In these
    // rows the base keys stand both before and after the message's own members.
    std::vector<MessageRow> rows;
    // ---- auctions and bids ----
    rows.push_back(Row<PlayerTransferBidResponse, NDS>(
        "PlayerTransferBidResponse",
        [](auto& m) {
            m.Identifier = "b1";
            m.Owner = "a1";
            m.UserId = "t2";
            // JuneDay(2) is written as 06022025180509007: month, day and year first, then nine
            // digits for the time of day.
            m.Time = JuneDay(2);
            m.BidIndex = 3;
            // This amount is above 2147483647, the largest signed 32-bit value, so the row fails
            // if the amount is ever written as a signed number.
            m.BidAmount = 4000000000u;
            m.IsBuyNow = true;
            // An absent element is written as null in its place, so the list keeps its length and
            // order.
            m.ReserveTransactions = Vec<Text>({"tx1", std::nullopt});
        },
        R"({)" TS R"(,"id":null,"time":)" ZERO_DATE R"(,"id":null,)" TS R"(})",
        R"({)" TS
        R"(,"id":"b1","owner":"a1","userid":"t2","time":"06022025180509007","bidindex":3,)"
        R"("bidamount":4000000000,"isbuynow":true,"reservetransactions":["tx1",null],"id":"b1",)" TS
        R"(})"));
    // The summary has no time member, so its default text holds no ZERO_DATE, unlike that of the
    // full bid above.
    rows.push_back(Row<PlayerTransferBidSummary, NDS>(
        "PlayerTransferBidSummary",
        [](auto& m) {
            m.Identifier = "b1";
            m.BidIndex = 1;
            m.BidAmount = 250;
        },
        R"({)" TS R"(,"id":null,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"b1","bidindex":1,"bidamount":250,"id":"b1",)" TS R"(})"));
    rows.push_back(Row<PlayerTransferAuctionResponse, NDS>(
        "PlayerTransferAuctionResponse",
        [](auto& m) {
            m.Identifier = "a1";
            m.Player = std::make_shared<PlayerAuctionValues>();
            // Only the owner is set, so the nested player's text has just that key between its
            // base keys. With no Skills this player would fail validation, but the text expected
            // from writing it does not depend on that.
            m.Player->Owner = "seller";
            m.LastBid = std::make_shared<PlayerTransferBidSummary>();
            m.LastBid->BidAmount = 120;
            m.CreationTime = JuneDay(1);
            m.EndTime = JuneDay(3);
            m.EndTimeExtensions = 2;
            m.Finished = true;
            m.StartingPrice = 100;
            // Enums are written as their numeric values, here 1.
            m.Type = E::TransferAuctionType::BUY_NOW;
            m.PlayerContractRefundAmount = 7;
            // This bid has no time set, so its nested text carries ZERO_DATE, while the LastBid
            // summary with the same amount shows only the amount. The null after it is written as
            // null.
            auto bid = std::make_shared<PlayerTransferBidResponse>();
            bid->BidAmount = 120;
            m.BidHistory = Vec<std::shared_ptr<PlayerTransferBidResponse>>({bid, nullptr});
        },
        R"({)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
        R"(,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"a1","player":{)" TS R"(,"id":null,"owner":"seller","id":null,)" TS
        R"(},"lastbid":{)" TS R"(,"id":null,"bidamount":120,"id":null,)" TS
        R"(},"creationtime":"06012025180509007","endtime":"06032025180509007","endtimeextensions":2,)"
        R"("finished":true,"startingprice":100,"type":1,"playercontractrefundamount":7,)"
        R"("bidhistory":[{)" TS R"(,"id":null,"time":)" ZERO_DATE
        R"(,"bidamount":120,"id":null,)" TS R"(},null],"id":"a1",)" TS R"(})"));
    // The filler leaves the base identifier alone, so the filled text still has "id":null at both
    // ends: that key is written even when there is no value.
    rows.push_back(Row<PlayerTransferAuctionCreateRequest, NDR>(
        "PlayerTransferAuctionCreateRequest",
        [](auto& m) {
            m.PlayerId = "p1";
            m.DurationHours = 24;
            m.StartingPrice = 500;
            m.Type = E::TransferAuctionType::BUY_NOW;
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"playerid":"p1","durationhours":24,"startingprice":500,"type":1,"id":null})"));
    // WithPair adds two members of the message and one more value for each. Here these values
    // differ from what the filler sets: a failure code instead of SUCCESS, and no auction instead
    // of a1.
    rows.push_back(WithPair(
        Row<PlayerTransferAuctionCreateResponse, NS>(
            "PlayerTransferAuctionCreateResponse",
            [](auto& m) {
                m.Code = E::TransferCreateAuctionResponseCode::SUCCESS;
                m.Auction = Auction("a1");
            },
            R"({)" TS R"(,)" TS R"(})",
            R"({)" TS R"(,"code":1,"auction":{)" TS R"(,"id":"a1","player":{)" TS
            R"(,"id":"p1","skills":[],"potentialskill":{},"id":"p1",)" TS
            R"(},"creationtime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
            R"(,"startingprice":1,"id":"a1",)" TS R"(},)" TS R"(})"),
        &PlayerTransferAuctionCreateResponse::Code, &PlayerTransferAuctionCreateResponse::Auction,
        E::TransferCreateAuctionResponseCode::FAIL_PLAYER_RETIRING, AuctionPtr()));
    rows.push_back(Row<TransferPlaceBidRequest, NR>(
        "TransferPlaceBidRequest",
        [](auto& m) {
            m.ExpectedBidIndex = 2;
            m.AuctionId = "a1";
            m.UserId = "t2";
            m.BidAmount = 130;
        },
        R"({})", R"({"expectedbidindex":2,"auctionid":"a1","userid":"t2","bidamount":130})"));
    // The second values cover a changed text and an absent one: a2 replaces a1, and the user is
    // not set at all.
    rows.push_back(WithPair(Row<TransferBuyNowRequest, NR>(
                                "TransferBuyNowRequest",
                                [](auto& m) {
                                    m.AuctionId = "a1";
                                    m.UserId = "t2";
                                },
                                R"({})", R"({"auctionid":"a1","userid":"t2"})"),
                            &TransferBuyNowRequest::AuctionId, &TransferBuyNowRequest::UserId,
                            Text("a2"), Text()));
    rows.push_back(
        WithPair(Row<TransferPlaceBidResponse, NS>(
                     "TransferPlaceBidResponse",
                     [](auto& m) {
                         // The code is written as 201, and the answer carries an auction along
                         // with the failure. The extra pair turns this round with SUCCESS and
                         // another auction.
                         m.Code = E::TransferBidAuctionResponseCode::FAIL_BID_INDEX_MISMATCH;
                         m.Auction = Auction("a1");
                     },
                     R"({)" TS R"(,)" TS R"(})",
                     R"({)" TS R"(,"code":201,"auction":{)" TS R"(,"id":"a1","player":{)" TS
                     R"(,"id":"p1","skills":[],"potentialskill":{},"id":"p1",)" TS
                     R"(},"creationtime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
                     R"(,"startingprice":1,"id":"a1",)" TS R"(},)" TS R"(})"),
                 &TransferPlaceBidResponse::Code, &TransferPlaceBidResponse::Auction,
                 E::TransferBidAuctionResponseCode::SUCCESS, Auction("a2")));
    // ---- the market search ----
    rows.push_back(Row<TransferFilterRequest, NR>(
        "TransferFilterRequest",
        [](auto& m) {
            m.Ascending = true;
            m.Sort = E::TransferSorting::AGE;
            // TransferTypeFilter::BUY_NOW is written as 2, while TransferAuctionType::BUY_NOW is
            // written as 1 in the auction rows. The two enums share a member name but not its
            // value, so they must not be swapped.
            m.Type = E::TransferTypeFilter::BUY_NOW;
            m.AverageSkillRange = Range(40, 60);
            // The upper bound of 0 does not reach the text, which has only "min":18. On the wire a
            // bound of 0 therefore looks the same as one that was never set.
            m.AgeRange = Range(18, 0);
            m.PlayingPositions =
                Vec<PE::SidedPlayingPosition>({PE::SidedPlayingPosition::GOALKEEPER});
            auto skill = std::make_shared<TransferFilterRequest::TransferFilterSkill>();
            skill->Skill = PE::SkillType::HEADING;
            skill->Range = Range(10, 20);
            // The null second skill has to come out as null in the array.
            // RequestsValidateWholeWhateverTheirOperations checks that such an entry also passes
            // validation.
            m.Skills =
                Vec<std::shared_ptr<TransferFilterRequest::TransferFilterSkill>>({skill, nullptr});
            m.Page = std::make_shared<ContentPage>();
            m.Page->Count = 20;
            m.Page->Page = 2;
        },
        R"({})",
        R"({"ascending":true,"sort":5,"type":2,"averageskillrange":{"min":40,"max":60},)"
        R"("agerange":{"min":18},"playingpositions":[14],"skills":[{"skill":19,"range":{"min":10,)"
        R"("max":20}},null],"page":{"count":20,"page":2}})"));
    // The class is nested in TransferFilterRequest, but its row uses the short name. A name with
    // "::" could not serve as a test name in the instantiation below.
    rows.push_back(WithPair(Row<TransferFilterRequest::TransferFilterSkill, NMC>(
                                "TransferFilterSkill",
                                [](auto& m) {
                                    m.Skill = PE::SkillType::PASSING;
                                    // The negative lower bound shows that range bounds are signed:
                                    // the text must hold "min":-1.
                                    m.Range = Range(-1, 99);
                                },
                                R"({})", R"({"skill":16,"range":{"min":-1,"max":99}})"),
                            &TransferFilterRequest::TransferFilterSkill::Skill,
                            &TransferFilterRequest::TransferFilterSkill::Range,
                            PE::SkillType::SPEED, Range(1, 2)));
    rows.push_back(Row<TransferFilterResponse, NS>(
        "TransferFilterResponse",
        [](auto& m) {
            // The null comes first here, so the test sees that an absent auction keeps its place
            // in front of a present one.
            m.Auctions = Vec<AuctionPtr>({nullptr, Auction("a1")});
            m.Page = std::make_shared<ContentPage>();
            // Count stays 0 and is left out, so the page is written as {"page":1}.
            m.Page->Page = 1;
            m.TotalAuctionCount = 41;
        },
        R"({)" TS R"(,)" TS R"(})",
        R"({)" TS R"(,"auctions":[null,{)" TS R"(,"id":"a1","player":{)" TS
        R"(,"id":"p1","skills":[],"potentialskill":{},"id":"p1",)" TS
        R"(},"creationtime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
        R"(,"startingprice":1,"id":"a1",)" TS R"(}],"page":{"page":1},"totalauctioncount":41,)" TS
        R"(})"));
    // ---- loans ----
    rows.push_back(Row<PlayerTransferLoanResponse, NDS>(
        "PlayerTransferLoanResponse",
        [](auto& m) {
            m.Identifier = "l1";
            m.Owner = "lender";
            m.PlayerId = "p1";
            m.LoanUserId = "borrower";
            // The four dates get four different days, 1, 2, 3 and 9, so that two dates written
            // under each other's keys would change the text.
            m.CreationTime = JuneDay(1);
            m.SignTime = JuneDay(2);
            m.ExpireTime = JuneDay(3);
            m.EndTime = JuneDay(9);
            m.State = E::TransferLoanState::SIGNED;
            // A loan's price is signed, unlike a bid's amount: -250 must keep its sign in the
            // text.
            m.Price = -250;
        },
        R"({)" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"signtime":)" ZERO_DATE
        R"(,"expiretime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(,"id":null,)" TS R"(})",
        R"({)" TS R"(,"id":"l1","owner":"lender","playerid":"p1","loanuserid":"borrower",)"
        R"("creationtime":"06012025180509007","signtime":"06022025180509007",)"
        R"("expiretime":"06032025180509007","endtime":"06092025180509007","state":1,"price":-250,)"
        R"("id":"l1",)" TS R"(})"));
    rows.push_back(Row<PlayerTransferLoanCreateRequest, NDR>(
        "PlayerTransferLoanCreateRequest",
        [](auto& m) {
            m.Owner = "lender";
            m.PlayerId = "p1";
            m.ChatId = "chat";
        },
        R"({"id":null,"id":null})",
        R"({"id":null,"owner":"lender","playerid":"p1","chatid":"chat","id":null})"));
    rows.push_back(WithPair(
        Row<PlayerTransferLoanCreateResponse, NS>(
            "PlayerTransferLoanCreateResponse",
            [](auto& m) {
                // Loan creation answers with the same code enum as auction creation. This member
                // is written as 200.
                m.Code = E::TransferCreateAuctionResponseCode::FAIL_TEAM_TOO_SMALL;
                m.Loan = Loan("l1");
            },
            R"({)" TS R"(,)" TS R"(})",
            R"({)" TS R"(,"code":200,"loan":{)" TS R"(,"id":"l1","creationtime":)" ZERO_DATE
            R"(,"signtime":)" ZERO_DATE R"(,"expiretime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
            R"(,"id":"l1",)" TS R"(},)" TS R"(})"),
        &PlayerTransferLoanCreateResponse::Code, &PlayerTransferLoanCreateResponse::Loan,
        E::TransferCreateAuctionResponseCode::SUCCESS, LoanPtr()));
    rows.push_back(WithPair(Row<PlayerTransferLoanSignRequest, NR>(
                                "PlayerTransferLoanSignRequest",
                                [](auto& m) {
                                    m.LoanId = "l1";
                                    m.UserId = "borrower";
                                },
                                R"({})", R"({"loanid":"l1","userid":"borrower"})"),
                            &PlayerTransferLoanSignRequest::LoanId,
                            &PlayerTransferLoanSignRequest::UserId, Text(), Text("other")));
    // Each call makes a new player, so the rows share no object. The fillers capture the function
    // by value, which keeps them usable after ClubMessagesRows has returned. With only the
    // identifier set, the player's text is the id between two stamps.
    const auto player = [] {
        auto p = std::make_shared<PlayerResponse>();
        p->Identifier = "p1";
        return p;
    };
    // The second values take away the player and exchange the loan; the end answer's row below
    // does the reverse, with a player but no loan.
    rows.push_back(WithPair(Row<PlayerTransferLoanSignResponse, NS>(
                                "PlayerTransferLoanSignResponse",
                                [player](auto& m) {
                                    m.Player = player();
                                    m.Loan = Loan("l1");
                                },
                                R"({)" TS R"(,)" TS R"(})",
                                R"({)" TS R"(,"player":{)" TS R"(,"id":"p1","id":"p1",)" TS
                                R"(},"loan":{)" TS R"(,"id":"l1","creationtime":)" ZERO_DATE
                                R"(,"signtime":)" ZERO_DATE R"(,"expiretime":)" ZERO_DATE
                                R"(,"endtime":)" ZERO_DATE R"(,"id":"l1",)" TS R"(},)" TS R"(})"),
                            &PlayerTransferLoanSignResponse::Player,
                            &PlayerTransferLoanSignResponse::Loan,
                            std::shared_ptr<PlayerResponse>(), Loan("l2")));
    rows.push_back(WithPair(Row<PlayerTransferLoanEndResponse, NS>(
                                "PlayerTransferLoanEndResponse",
                                [player](auto& m) {
                                    m.Player = player();
                                    m.Loan = Loan("l1");
                                },
                                R"({)" TS R"(,)" TS R"(})",
                                R"({)" TS R"(,"player":{)" TS R"(,"id":"p1","id":"p1",)" TS
                                R"(},"loan":{)" TS R"(,"id":"l1","creationtime":)" ZERO_DATE
                                R"(,"signtime":)" ZERO_DATE R"(,"expiretime":)" ZERO_DATE
                                R"(,"endtime":)" ZERO_DATE R"(,"id":"l1",)" TS R"(},)" TS R"(})"),
                            &PlayerTransferLoanEndResponse::Player,
                            &PlayerTransferLoanEndResponse::Loan, player(), LoanPtr()));
    return rows;
}

// GoogleTest names a suite after its fixture class, so this derived class gives these rows a suite
// name of their own.
class ClubMessageRowTest : public test_kit::messages::MessageRowTest {};

TEST_P(ClubMessageRowTest, FollowsTheContract) {
    test_kit::messages::CheckMessageClass(GetParam());
}

// The row's name becomes the last part of the test name, as in
// ClubMessages/ClubMessageRowTest.FollowsTheContract/TransferFilterRequest. GoogleTest requires
// such names to be unique and made of letters, digits and underscores, so a new row must follow
// that too.
INSTANTIATE_TEST_SUITE_P(ClubMessages, ClubMessageRowTest, ::testing::ValuesIn(ClubMessagesRows()),
                         [](const auto& info) { return info.param.name; });

// ---- validation ----

TEST(ClubMessagesTest, RulesReportTheirTexts) {
    const std::string playerNull = "PlayerTransferAuctionResponse: 'this.Player' is null";
    const std::string auctionPrice =
        "PlayerTransferAuctionResponse: 'this.StartingPrice' is less than minimum of 1, or is null";
    const std::string createPrice =
        "PlayerTransferAuctionCreateRequest: 'this.StartingPrice' is less than minimum of 1, or is "
        "null";
    const std::string snapshotSkills = "PlayerAuctionValues: 'this.Skills' is null";
    // The text names PlayerResponseBase although the cases build a PlayerResponse, whereas the
    // auction's texts name the auction class itself.
    const std::string recordNull = "PlayerResponseBase: 'this.Records' is null";
    // Starts from a valid auction and applies one change, so a case reports only what it breaks
    // itself. Auction makes new objects on each call, so clearing the player's Skills in one case
    // cannot affect another.
    const auto auction = [](std::function<void(PlayerTransferAuctionResponse&)> change) {
        return Made<PlayerTransferAuctionResponse>([change](auto& m) {
            m = *Auction("a1");
            change(m);
        });
    };
    // Each case has a title, a message and the texts expected from its validation, in order; an
    // empty list means the message is valid. The create request with price 1 and no hours passes,
    // which shows that the duration has no rule.
    test_kit::messages::CheckRuleCases({
        {"valid auction", auction([](auto&) {}), {}},
        {"default auction, in table order",
         Made<PlayerTransferAuctionResponse>([](auto&) {}),
         {playerNull, auctionPrice}},
        {"auction: the nested player and bids are validated, absent bids are allowed",
         auction([](auto& m) {
             // Of the three changes only the cleared Skills is reported. An empty summary breaks
             // no rule, and the null entry in the history is passed over.
             m.Player->Skills = nullptr;
             m.LastBid = std::make_shared<PlayerTransferBidSummary>();
             m.BidHistory = Vec<std::shared_ptr<PlayerTransferBidResponse>>({nullptr});
         }),
         {snapshotSkills}},
        {"auction: Validate goes on after the first failure",
         auction([](auto& m) {
             // Two faults at different depths: the nested player's text comes first, then the
             // auction's own price, so a failure inside a member does not end the run.
             m.Player->Skills = nullptr;
             m.StartingPrice = 0;
         }),
         {snapshotSkills, auctionPrice}},
        {"create request of price 0",
         Made<PlayerTransferAuctionCreateRequest>([](auto&) {}),
         {createPrice}},
        {"create request of price 1 and 0 hours",
         Made<PlayerTransferAuctionCreateRequest>([](auto& m) { m.StartingPrice = 1; }),
         {}},
        {"creation answer with a bad auction",
         Made<PlayerTransferAuctionCreateResponse>(
             [](auto& m) { m.Auction = std::make_shared<PlayerTransferAuctionResponse>(); }),
         {playerNull, auctionPrice}},
        {"bid answer with a bad auction",
         Made<TransferPlaceBidResponse>([](auto& m) {
             m.Auction = std::make_shared<PlayerTransferAuctionResponse>();
             // With a valid price the absent player is the only fault left; the creation answer
             // above leaves the price at 0 and so gets both texts.
             m.Auction->StartingPrice = 5;
         }),
         {playerNull}},
        {"search page with a bad auction and an absent one",
         Made<TransferFilterResponse>([](auto& m) {
             // The null entry adds no text, and the default auction behind it reports its player
             // and its price just as it would on its own.
             m.Auctions =
                 Vec<AuctionPtr>({nullptr, std::make_shared<PlayerTransferAuctionResponse>()});
         }),
         {playerNull, auctionPrice}},
        {"default search", Made<TransferFilterRequest>([](auto&) {}), {}},
        {"bids and requests without rules", Made<TransferPlaceBidRequest>([](auto&) {}), {}},
        {"sign answer: the player's texts, the loan has none",
         Made<PlayerTransferLoanSignResponse>([](auto& m) {
             // A fresh player lacks Records, SeasonRecords, Skills and Analysis, and each gives a
             // text in that order. The loan beside it has only an identifier and adds nothing.
             m.Player = std::make_shared<PlayerResponse>();
             m.Loan = Loan("l1");
         }),
         {recordNull, "PlayerResponseBase: 'this.SeasonRecords' is null",
          "PlayerResponseBase: 'this.Skills' is null",
          "PlayerResponseBase: 'this.Analysis' is null"}},
        {"sign answer without a player",
         Made<PlayerTransferLoanSignResponse>([](auto& m) { m.Loan = Loan("l1"); }),
         {}},
        {"end answer with a bad player",
         Made<PlayerTransferLoanEndResponse>([](auto& m) {
             m.Player = std::make_shared<PlayerResponse>();
             // Three of the four required members are filled, the two lists with no elements, so
             // Analysis alone is left to report.
             m.Player->Records = Player::PlayerRecords::Create();
             m.Player->SeasonRecords = Vec<std::shared_ptr<Player::PlayerRecordsGroup>>({});
             m.Player->Skills = Vec<std::shared_ptr<Player::Skill>>({});
         }),
         {"PlayerResponseBase: 'this.Analysis' is null"}},
        {"empty offer answer", Made<PlayerTransferLoanCreateResponse>([](auto&) {}), {}},
    });
}

// Every request of the market and the loans validates whole, whatever its
// patch operations select.
TEST(ClubMessagesTest, RequestsValidateWholeWhateverTheirOperations) {
    // Each case names a key of the message and, where there is one, the key of a member that
    // breaks its rule in a fresh message. Only the auction create request has such a member,
    // because its default price of 0 is below 1. The other requests give std::nullopt and expect
    // no texts.
    test_kit::messages::CheckPatchCases({
        {"PlayerTransferAuctionCreateRequest",
         [] { return std::make_shared<PlayerTransferAuctionCreateRequest>(); },
         false,
         "playerid",
         "startingprice",
         {"PlayerTransferAuctionCreateRequest: 'this.StartingPrice' is less than minimum of 1, or "
          "is null"},
         {}},
        {"TransferPlaceBidRequest",
         [] { return std::make_shared<TransferPlaceBidRequest>(); },
         false,
         "bidamount",
         std::nullopt,
         {},
         {}},
        {"TransferBuyNowRequest",
         [] { return std::make_shared<TransferBuyNowRequest>(); },
         false,
         "auctionid",
         std::nullopt,
         {},
         {}},
        {"TransferFilterRequest",
         [] {
             auto m = std::make_shared<TransferFilterRequest>();
             // A list with one null skill makes validation walk the list; no text is expected, so
             // the absent entry must be skipped.
             m->Skills =
                 Vec<std::shared_ptr<TransferFilterRequest::TransferFilterSkill>>({nullptr});
             return m;
         },
         false,
         "sort",
         std::nullopt,
         {},
         {}},
        {"PlayerTransferLoanCreateRequest",
         [] { return std::make_shared<PlayerTransferLoanCreateRequest>(); },
         false,
         "chatid",
         std::nullopt,
         {},
         {}},
        {"PlayerTransferLoanSignRequest",
         [] { return std::make_shared<PlayerTransferLoanSignRequest>(); },
         false,
         "loanid",
         std::nullopt,
         {},
         {}},
    });
}

// ---- key maps ----

TEST(ClubMessagesTest, KeyMapsKnowOnlyTheirOwnKeys) {
    struct Case {
        const char* name;
        // One function type holds the static look-ups of different classes, so a single loop can
        // check them all. It returns a reference, so the names must live longer than the call.
        std::function<const std::string&(std::string_view)> idToField;
        std::vector<std::string> known;
        std::vector<std::string> refused;
    };
    // The refused keys are of three kinds: base keys such as ts, id and patchops, field names in
    // their own spelling such as Player, and keys of other messages, such as chatid for a loan. A
    // map therefore answers only for the members of its own class and minds the case of letters.
    const std::vector<Case> cases = {
        {"PlayerTransferAuctionResponse",
         &PlayerTransferAuctionResponse::SerializationIdToFieldName,
         {"player", "playercontractrefundamount", "bidhistory"},
         {"ts", "id", "Player"}},
        {"TransferFilterSkill",
         &TransferFilterRequest::TransferFilterSkill::SerializationIdToFieldName,
         {"skill", "range"},
         {"min", "Skill", "page"}},
        {"TransferFilterRequest",
         &TransferFilterRequest::SerializationIdToFieldName,
         {"averageskillrange", "page"},
         {"patchops", "skill"}},
        {"PlayerTransferLoanResponse",
         &PlayerTransferLoanResponse::SerializationIdToFieldName,
         {"loanuserid", "expiretime", "price"},
         {"id", "ts", "chatid"}},
        {"PlayerTransferLoanCreateRequest",
         &PlayerTransferLoanCreateRequest::SerializationIdToFieldName,
         {"chatid"},
         {"id", "patchops", "loanuserid"}},
    };
    for (const auto& c : cases) {
        // Failures inside the shared helper would otherwise not say which class was being checked.
        SCOPED_TRACE(c.name);
        // This asks only that the look-up does not throw; the name it returns is checked for one
        // key after the loop.
        for (const auto& key : c.known) EXPECT_NO_THROW(c.idToField(key)) << key;
        test_kit::messages::CheckRefusedIds(c.name, c.idToField, c.refused);
    }
    EXPECT_EQ(PlayerTransferAuctionResponse::SerializationIdToFieldName("endtimeextensions"),
              "EndTimeExtensions");
    EXPECT_EQ(TransferFilterRequest::FieldNameToSerializationId("AverageSkillRange"),
              "averageskillrange");
    // The opposite direction takes field names, so the wire key "range" is refused where "Range"
    // is the field.
    test_kit::messages::CheckRefusedFieldNames(
        "TransferFilterSkill",
        &TransferFilterRequest::TransferFilterSkill::FieldNameToSerializationId, {"range"});
}

// ---- wire edge cases ----

TEST(ClubMessagesTest, WireEdgeCases) {
    platform::time::ManualClock clock;  // responses stamp "ts" when made
    // The override must come before the messages, since they take their stamp when they are made,
    // and that includes the temporaries in the table below. It is declared after the clock, so it
    // is destroyed first, while the clock still exists.
    platform::time::ScopedClockOverride useClock(clock);
    TransferFilterRequest noPositions;
    // An empty list differs from an absent one: it is written as [], while a search that never set
    // the member leaves the key out.
    noPositions.PlayingPositions = Vec<PE::SidedPlayingPosition>({});
    PlayerTransferBidResponse unsetReserve;
    // The absent element comes first here and last in the bid's row, so both positions are
    // covered.
    unsetReserve.ReserveTransactions = Vec<Text>({std::nullopt, "tx"});
    PlayerTransferLoanResponse openLoan;
    // Only two of the four dates are set. The text must show ZERO_DATE for the sign and end times
    // and keep all four keys in their usual order.
    openLoan.CreationTime = JuneDay(1);
    openLoan.ExpireTime = JuneDay(2);
    PlayerTransferLoanResponse negative;
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit in an
    // int, so negating that literal would not give an int expression.
    negative.Price = -2147483647 - 1;
    const auto noBids = Auction("a1");
    struct Case {
        const char* name;
        std::string written;
        std::string expected;
    };
    // Written leaves out zeros and absent members; with true as its second argument it writes
    // every member, as null, 0 or false. Here the base keys stand once, at the front, and not
    // again at the end as in the rows, so texts cannot be moved between the two unchanged.
    const std::vector<Case> cases = {
        {"an auction without bids leaves them out", Written(*noBids),
         "{" TS R"(,"id":"a1","player":{)" TS
         R"(,"id":"p1","skills":[],"potentialskill":{},"id":"p1",)" TS
         R"(},"creationtime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(,"startingprice":1})"},
        {"an auction without bids, every member", Written(PlayerTransferAuctionResponse(), true),
         "{" TS R"(,"id":null,"player":null,"lastbid":null,"creationtime":)" ZERO_DATE
         R"(,"endtime":)" ZERO_DATE
         R"(,"endtimeextensions":0,"finished":false,"startingprice":0,"type":0,"playercontractrefundamount":0,)"
         R"("bidhistory":null})"},
        {"a reserve list with an absent element", Written(unsetReserve),
         "{" TS R"(,"id":null,"time":)" ZERO_DATE R"(,"reservetransactions":[null,"tx"]})"},
        {"a search without positions", Written(noPositions), R"({"playingpositions":[]})"},
        {"an open loan of price 0", Written(openLoan),
         "{" TS R"(,"id":null,"creationtime":"06012025180509007","signtime":)" ZERO_DATE
         R"(,"expiretime":"06022025180509007","endtime":)" ZERO_DATE "}"},
        {"an open loan of price 0, every member", Written(PlayerTransferLoanResponse(), true),
         "{" TS
         R"(,"id":null,"owner":null,"playerid":null,"loanuserid":null,"creationtime":)" ZERO_DATE
         R"(,"signtime":)" ZERO_DATE R"(,"expiretime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE
         R"(,"state":0,"price":0})"},
        {"the lowest price keeps its sign", Written(negative),
         "{" TS R"(,"id":null,"creationtime":)" ZERO_DATE R"(,"signtime":)" ZERO_DATE
         R"(,"expiretime":)" ZERO_DATE R"(,"endtime":)" ZERO_DATE R"(,"price":-2147483648})"},
    };
    for (const auto& c : cases) {
        // The texts were already made while the table was built, so this loop only compares them.
        EXPECT_EQ(c.written, c.expected) << c.name;
    }
}

TEST(ClubMessagesTest, ReadersCreateTheRecordClasses) {
    // The input gives price before state, although the writer puts state first, so reading must
    // not depend on the order of keys. It also has no stamp.
    auto signing = Deserializer::Deserialize<PlayerTransferLoanSignResponse>(
        R"({"player":{"id":"p1","records":{}},"loan":{"id":"l1","price":-7,"state":1}})");
    // ASSERT ends the test here when something is null; EXPECT would go on and dereference it
    // below.
    ASSERT_TRUE(signing && signing->Player && signing->Loan);
    // Even an empty records object must become a PlayerRecords. The cast yields null for an object
    // of another class as well as for no object, so either one fails the check.
    EXPECT_TRUE(std::dynamic_pointer_cast<Player::PlayerRecords>(signing->Player->Records));
    EXPECT_EQ(signing->Loan->Price, -7);
    EXPECT_EQ(signing->Loan->State, E::TransferLoanState::SIGNED);
    auto page = Deserializer::Deserialize<TransferFilterResponse>(
        R"({"auctions":[null,{"id":"a1","bidhistory":[{"id":"b1","reservetransactions":["t",null]}]}]})");
    ASSERT_TRUE(page && page->Auctions);
    // The null auction counts towards the size. Checking for 2 first keeps the index 1 used below
    // within the list.
    ASSERT_EQ(page->Auctions->size(), 2u);
    EXPECT_FALSE((*page->Auctions)[0]);
    const auto& bid = (*(*page->Auctions)[1]->BidHistory)[0];
    EXPECT_EQ(bid->Identifier, "b1");
    // The JSON null must come back as an absent text: an empty string in its place would not
    // compare equal to std::nullopt.
    EXPECT_EQ(*bid->ReserveTransactions, (std::vector<Text>{"t", std::nullopt}));
}

}  // namespace
}  // namespace Message::Services::Club

#undef TS
#undef ZERO_DATE
#undef DB_DEFAULT
#undef RESPONSE_DEFAULT
#undef DB_RESPONSE_DEFAULT
