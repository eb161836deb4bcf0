/*
 * Runs a player transfer market on the records of a world transaction: request rules list a
 * player, bid on him or buy him outright, while a clock source supplies the bots' bids and the
 * auction ends. The paths share the bid history, newest bid first: its front gives leader and
 * price, its length the next bid's index, fee and bot draws. Requests check first, then charge the
 * wallet, then write the auction. A purchase and a timed end meet in the same closing step, which
 * moves the player and settles money for the account's side alone.
 */
#include "tools/local_service/rules/transfer/transfer_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/values/curves.h"
#include "network/core/messages/shared.h"
#include "network/message_rules/club/facility_values.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/transfer.h"
#include "network/messages/player/marketplace.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "network/messages/team/team_response.h"
#include "network/rules/club/club_utils.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "tools/local_service/push/inbox_post.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/transfer/bot_draws.h"
#include "tools/local_service/rules/transfer/market_values.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace club = ::Message::Services::Club;
namespace player = ::Message::Services::Player;
using Auction = club::PlayerTransferAuctionResponse;
using Bid = club::PlayerTransferBidResponse;
using player::PlayerResponse;
using AuctionPtr = std::shared_ptr<Auction>;
using PlayerPtr = std::shared_ptr<PlayerResponse>;
using CreateCode = ::Enum::Services::Club::TransferCreateAuctionResponseCode;
using BidCode = ::Enum::Services::Club::TransferBidAuctionResponseCode;
using network::core::push::PushType;
using InboxType = ::Enum::Services::Inbox::InboxMessageType;
using AuctionType = ::Enum::Services::Club::TransferAuctionType;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Values = ::Config::TransferAuctionValues;

constexpr std::int64_t kTicksPerMinute = TimeSpan::kTicksPerMinute;

// The cast is unchecked, so the type named here must be the one the call was registered for; an
// empty request list throws from at(). The reference points into the context and must not outlive
// it.
template <class T>
const T& TransferRequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// Throws rather than falling back to defaults, because the fees, ranges and durations all come
// from here. The reference belongs to the config, so the caller has to keep the document alive
// while using it.
const Values& AuctionValues(const ::Config::ClubConfig& config) {
    if (!config.TransferFacility || !config.TransferFacility->Auction)
        throw std::runtime_error("the club document has no auction values");
    return *config.TransferFacility->Auction;
}

// Serves players and clubs as well as auctions. A missing id and a record of another type both
// come back as null, so callers need a single null check.
template <class Record>
std::shared_ptr<Record> FindAuctionRecord(const world::Transaction& world, const std::optional<std::string>& id) {
    if (!id) return nullptr;
    return std::dynamic_pointer_cast<Record>(world.Find(Record::Desc(), *id));
}

// A history that was never created counts as zero bids. Since the count is taken before a bid is
// added, it is also the zero-based index of the next bid.
std::size_t BidCount(const Auction& auction) { return auction.BidHistory ? auction.BidHistory->size() : 0; }

// Relies on AddBid inserting at the front; appending instead would make the oldest bid the leader.
std::shared_ptr<Bid> LeadingBid(const Auction& auction) {
    return BidCount(auction) > 0 ? auction.BidHistory->front() : nullptr;
}

// Null both without a bid and for a bid that names no user, so comparing it with the account is
// false in either case.
std::optional<std::string> Leader(const Auction& auction) {
    const auto bid = LeadingBid(auction);
    return bid ? bid->UserId : std::nullopt;
}

// Taken from the player held by the auction, not from the world's player record, which
// FinishAuction looks up separately.
std::optional<std::string> Seller(const Auction& auction) {
    return auction.Player ? auction.Player->Owner : std::nullopt;
}

// Without a bid the starting price stands in, which is also what a buy-now purchase pays.
std::uint32_t CurrentPrice(const Auction& auction) {
    const auto bid = LeadingBid(auction);
    return bid ? bid->BidAmount : auction.StartingPrice;
}

// The current price raised by the smallest step offered, as the client offers it.
std::uint32_t MinimumBid(const Auction& auction, const Values& values) {
    // The first bid has its own list of steps, so the same price can need a different raise before
    // and after it.
    const auto& steps = BidCount(auction) > 0 ? values.BidIncreaseCashPercentOptions : values.StartIncreaseCashPercentOptions;
    double smallest = 0;
    // With no steps the raise is 0, and a bid equal to the current price is then enough.
    if (steps && !steps->empty()) smallest = *std::min_element(steps->begin(), steps->end());
    // Fractions are dropped: a price of 1001 with a smallest step of 0.25 gives 1251.25, so 1251
    // is the least bid.
    const double minimum = std::trunc((1 + smallest) * CurrentPrice(auction));
    // Converting a double beyond the 32-bit range is undefined behaviour, so the result is capped
    // before the cast.
    return minimum >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(minimum);
}

// Bid i (from 0) costs the increase i + 1 times.
std::uint32_t BidFee(const Values& values, std::size_t index) {
    // With a cost of 3 the first bid costs 3 and the third, index 2, costs 9. The product is
    // formed in 64 bits so that a long history reaches the cap instead of wrapping to a small fee.
    const std::uint64_t fee = std::uint64_t{values.BidIncreaseCoinCost} * (index + 1);
    return fee > 4294967295u ? 4294967295u : static_cast<std::uint32_t>(fee);
}

// The end is exclusive: at the very moment of EndTime no bid is taken, even if the clock has not
// yet marked the auction finished.
bool Open(const Auction& auction, DateTime now) { return !auction.Finished && auction.EndTime > now; }

// The bid as the latest of the auction; a bid inside the threshold moves the end.
std::shared_ptr<Bid> AddBid(Auction& auction, const std::string& bidder, std::uint32_t amount, bool buyNow, DateTime time,
                            const Values& values) {
    // Read before the insertion below, so it is the index of the new bid; the identifier counts
    // from 1, giving "-bid-1" for index 0. Callers must work out price, minimum and fee before
    // this method, as all of them shift once the bid is in, and must Put the auction afterwards.
    const std::size_t index = BidCount(auction);
    auto bid = std::make_shared<Bid>();
    bid->Identifier = *auction.Identifier + "-bid-" + std::to_string(index + 1);
    bid->Owner = auction.Identifier;
    bid->UserId = bidder;
    bid->Time = time;
    bid->BidIndex = static_cast<std::uint32_t>(index);
    bid->BidAmount = amount;
    bid->IsBuyNow = buyNow;
    if (!auction.BidHistory) auction.BidHistory = std::make_shared<std::vector<std::shared_ptr<Bid>>>();
    auction.BidHistory->insert(auction.BidHistory->begin(), bid);
    auction.LastBid = std::make_shared<club::PlayerTransferBidSummary>();
    auction.LastBid->Identifier = bid->Identifier;
    auction.LastBid->BidIndex = bid->BidIndex;
    auction.LastBid->BidAmount = amount;
    const TimeSpan threshold = TimeSpan::FromTicks(std::int64_t{values.ExtendTimeThresholdMinutes} * kTicksPerMinute);
    // The extension is added to the old end, not to the time of the bid. With a threshold of 10
    // and an extension of 5 minutes, an auction ending 12:00 moves to 12:05 for a bid at 11:50 and
    // stays for one at 11:49. A purchase is left out because it closes the auction at once.
    if (!buyNow && values.ExtendTimeMinutes > 0 && auction.EndTime - time <= threshold) {
        auction.EndTime = auction.EndTime + TimeSpan::FromTicks(std::int64_t{values.ExtendTimeMinutes} * kTicksPerMinute);
        ++auction.EndTimeExtensions;
    }
    return bid;
}

// The account's reserve of the auction's leading bid back in its cash, when the account leads.
void ReleaseLeader(world::Transaction& world, const Auction& auction, DateTime time) {
    // Looks at the front of the history, so it has to run before AddBid puts the new leader there.
    // A bid without reserve transactions took no cash, and giving some back would create money.
    const auto bid = LeadingBid(auction);
    if (!bid || bid->UserId != world.Account() || !bid->ReserveTransactions || bid->ReserveTransactions->empty()) return;
    Wallet(world, world.Account(), time).Release(bid->BidAmount, TransactionLabel::TRANSFER_PLAYER_BID, *auction.Identifier);
}

// The player moved to `buyer` on a trial contract, his listing cleared.
void MovePlayer(PlayerResponse& moved, const std::string& buyer, DateTime time, const Values& values) {
    if (moved.Contract) {
        // The link to the auction is cleared before the contract goes into the history, so the
        // archived contract does not show a running listing.
        moved.Contract->TransferAuction.reset();
        if (!moved.ContractHistory) moved.ContractHistory = std::make_shared<std::vector<std::shared_ptr<player::PlayerContract>>>();
        moved.ContractHistory->push_back(moved.Contract);
    }
    // A new object rather than an edit of the old one, because the history now holds that same
    // pointer. The daily salary carries over from the player.
    moved.Contract = std::make_shared<player::PlayerContract>(
        buyer, ContractType::TRIAL, time,
        TimeSpan::FromTicks(std::int64_t{values.TrialContractDurationDays} * TimeSpan::kTicksPerDay), moved.DailySalary);
    moved.Owner = buyer;
    moved.FormationSlot = FormationSlot::NONE;
    moved.SpecialFormationSlots.reset();
}

// The auction over: the leader buys the player unless the account leads and
// cannot pay (a bid of the seed holds no reserve); `paid` when the price is taken.
void FinishAuction(world::Transaction& world, Auction& auction, DateTime time, const Values& values,
                   const Activities& activities, bool paid) {
    // Closed and stored before the player is looked up, so an auction whose player no longer
    // exists still ends and is not offered to the clock again.
    auction.Finished = true;
    world.Put(auction);
    const auto moved = FindAuctionRecord<PlayerResponse>(world, auction.Player ? auction.Player->Identifier : std::nullopt);
    if (!moved) return;
    const auto bid = LeadingBid(auction);
    const std::string& account = world.Account();
    // A sale needs a leading bid with a user who is not already the player's owner. Without one
    // the steps below just take the listing off.
    bool sold = bid && bid->UserId && *bid->UserId != moved->Owner;
    // Runs for the account as buyer at a timed end. A purchase has charged its cash already, and
    // for a bot that leads nothing is taken.
    if (sold && !paid && bid->UserId == account) {
        Wallet wallet(world, account, time);
        if (bid->ReserveTransactions && !bid->ReserveTransactions->empty()) {
            wallet.PayReserved(bid->BidAmount, TransactionLabel::TRANSFER_PLAYER_BID, *auction.Identifier);
        } else {
            // No cash was set aside for this bid, so the price is charged now; if the charge
            // fails, the sale is dropped and the player stays with his owner.
            sold = wallet.Charge(Currency::CASH, bid->BidAmount, TransactionLabel::TRANSFER_PLAYER_BID,
                                 *auction.Identifier) == calls::RequestStatusCode::HttpOK;
        }
    }
    if (!sold) {
        // The link is removed only if it names this auction, so a contract that points to another
        // listing keeps it.
        if (moved->Contract && moved->Contract->TransferAuction == auction.Identifier) {
            moved->Contract->TransferAuction.reset();
            world.Put(*moved);
        }
        return;
    }
    // Only the account keeps a wallet: the bots' cash is not counted.
    if (moved->Owner == account)
        Wallet(world, account, time).Credit(Currency::CASH, bid->BidAmount, TransactionLabel::TRANSFER_PLAYER_SOLD,
                                            *auction.Identifier);
    // Has to follow the credit above, which recognises the seller by the owner that this call
    // overwrites.
    MovePlayer(*moved, *bid->UserId, time, values);
    world.Put(*moved);
    // Paid by the user's own call (a purchase), or at the end on the clock.
    if (bid->UserId == account && paid)
        activities.Report(world, RewardTrackTriggerType::COMPLETE_PLAYER_AUCTION_AS_BUYER, 1, time);
    else if (bid->UserId == account)
        activities.ReportAndPush(world, RewardTrackTriggerType::COMPLETE_PLAYER_AUCTION_AS_BUYER, 1, time);
}

// Refusals travel as HTTP 200 with a code and, by default, no auction; failures of the request
// itself go through RuleAnswer::Fail instead.
RuleAnswer AuctionCreated(CreateCode code, AuctionPtr auction = nullptr) {
    auto answer = std::make_shared<club::PlayerTransferAuctionCreateResponse>();
    answer->Code = code;
    answer->Auction = std::move(auction);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {std::move(answer)}};
}

// Refusals carry the auction too, so the caller gets its current bids and end together with the
// reason.
RuleAnswer BidAnswer(BidCode code, AuctionPtr auction) {
    auto answer = std::make_shared<club::TransferPlaceBidResponse>();
    answer->Code = code;
    answer->Auction = std::move(auction);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {std::move(answer)}};
}

// Every check comes before the charge, so a refused listing costs nothing and leaves no record
// behind.
RuleAnswer CreateAuction(CallContext& context, const TransferDocuments& documents, const club::ClubRecord& config) {
    const auto& request = TransferRequestAt<club::PlayerTransferAuctionCreateRequest>(context);
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const auto listed = FindAuctionRecord<PlayerResponse>(world, request.PlayerId);
    if (!listed || listed->Owner != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const Values& values = AuctionValues(*documents.club);
    // Both limits are allowed values. A document without a duration range refuses every listing,
    // whereas a missing price range below skips its check.
    if (!values.DurationHours || request.DurationHours < values.DurationHours->Min ||
        request.DurationHours > values.DurationHours->Max) {
        return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
    }
    if (listed->PlayerValue > 0 && values.StartBidValueRangeMult) {
        const double value = listed->PlayerValue;
        // Rounding goes inwards, so the whole-number price stays inside the range: a value of 333
        // with multipliers 0.5 and 2 allows 167 to 666. A player with no positive value has
        // nothing to compare with and may be listed at any price.
        if (request.StartingPrice < std::ceil(value * values.StartBidValueRangeMult->Min) ||
            request.StartingPrice > std::floor(value * values.StartBidValueRangeMult->Max)) {
            return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        }
    }
    const CreateCode shared = network::rules::ClubUtils::AssertPlayerCanTransfer(documents.club, *listed,
                                                                                  request.DurationHours, false);
    if (shared != CreateCode::SUCCESS) return AuctionCreated(shared);
    // Counts by the Finished flag, not by the end time, so an auction past its end still takes up
    // a place until the clock has closed it.
    std::size_t listings = 0;
    for (const auto& record : world.All(Auction::Desc())) {
        const auto& auction = static_cast<const Auction&>(*record);
        if (!auction.Finished && Seller(auction) == account) ++listings;
    }
    const auto record = FindAuctionRecord<club::ClubResponse>(world, account);
    if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    // The new listing is not in the count yet, hence the comparison with equality: with a limit of
    // 3, a third listing passes and a fourth is refused.
    if (listings >= club::TransferFacilityDataExtensions::GetNumberOfAuctionsMax(record->TransferFacility, config))
        return AuctionCreated(CreateCode::FAIL_MAX_AUCTIONS);
    // Every open listing may leave: the squad keeps its minimum without them all.
    const std::size_t squad = world.OwnedBy(PlayerResponse::Desc(), account).size();
    const std::size_t minimum = documents.team && documents.team->PlayersPerTeam ? documents.team->PlayersPerTeam->Min : 0;
    // With 20 players and a minimum of 16, three running listings leave room for one more, as 20
    // is above 19; with four, 20 is not above 20 and the listing is refused. Without a team
    // document the minimum is 0.
    if (squad <= minimum + listings) return AuctionCreated(CreateCode::FAIL_TEAM_TOO_SMALL);

    // Chosen before the charge because the wallet entry refers to the auction by this id.
    const std::string id = world::FreeId(world, Auction::Desc(), "auction");
    Wallet wallet(world, account, context.now);
    const auto code = wallet.Charge(Currency::COIN, values.CreateCoinCost, TransactionLabel::TRANSFER_CREATE_AUCTION, id);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    auto auction = std::make_shared<Auction>();
    auction->Identifier = id;
    auction->Player = MarketValuesOf(listed, documents.player);
    auction->CreationTime = context.now;
    auction->EndTime = context.now + TimeSpan::FromTicks(std::int64_t{request.DurationHours} * TimeSpan::kTicksPerHour);
    auction->StartingPrice = request.StartingPrice;
    auction->Type = request.Type;
    world.Put(*auction);
    // The player's side of the listing is kept on his contract, so one without a contract gets an
    // empty one to hold it. FinishAuction clears this link again.
    if (!listed->Contract) listed->Contract = std::make_shared<player::PlayerContract>();
    listed->Contract->TransferAuction = id;
    world.Put(*listed);
    return AuctionCreated(CreateCode::SUCCESS, std::move(auction));
}

// The refusal of the account's bid or purchase on the auction; SUCCESS when none.
BidCode Refusal(const Auction& auction, const std::string& account, AuctionType type, DateTime now) {
    // The first matching reason is the one reported, so an ended auction says so even to its
    // seller or leader.
    if (!Open(auction, now)) return BidCode::FAIL_AUCTION_ENDED;
    if (Seller(auction) == account) return BidCode::FAIL_OWN_AUCTION;
    if (auction.Type != type) return BidCode::FAIL_AUCTION_TYPE_MISMATCH;
    if (Leader(auction) == account) return BidCode::FAIL_HIGHEST_BID_ALREADY;
    return BidCode::SUCCESS;
}

// No reserve is released here: the account cannot be the leader it outbids, as Refusal stops that,
// and other teams have no wallet. The account's own reserve is given back in BotBid.
RuleAnswer PlaceBid(CallContext& context, const Values& values) {
    const auto& request = TransferRequestAt<club::TransferPlaceBidRequest>(context);
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    if (request.UserId != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto auction = FindAuctionRecord<Auction>(world, request.AuctionId);
    if (!auction) return RuleAnswer::Fail(calls::RequestStatusCode::NotFound);
    BidCode refusal = Refusal(*auction, account, AuctionType::BID, context.now);
    // Guards against a bid made on an outdated view: with two bids in the history the request must
    // say 2. If another bid came in meanwhile, the number no longer fits and no coins are spent.
    if (refusal == BidCode::SUCCESS && request.ExpectedBidIndex != BidCount(*auction)) refusal = BidCode::FAIL_BID_INDEX_MISMATCH;
    if (refusal == BidCode::SUCCESS && request.BidAmount < MinimumBid(*auction, values)) refusal = BidCode::FAIL_BID_AMOUNT_LESS_THAN_MIN;
    if (refusal != BidCode::SUCCESS) return BidAnswer(refusal, auction);

    Wallet wallet(world, account, context.now);
    auto code = wallet.Charge(Currency::COIN, BidFee(values, BidCount(*auction)), TransactionLabel::TRANSFER_PLAYER_BID,
                              *auction->Identifier);
    // The fee goes first and the reserve last, since the transaction written last is recorded
    // below as the bid's reserve. If either fails, the call ends before the auction is changed.
    if (code == calls::RequestStatusCode::HttpOK)
        code = wallet.Reserve(request.BidAmount, TransactionLabel::TRANSFER_PLAYER_BID, *auction->Identifier);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    const auto bid = AddBid(*auction, account, request.BidAmount, false, context.now, values);
    // This list marks the bid as backed by reserved cash. ReleaseLeader and FinishAuction test
    // whether it is empty to choose between the reserve and, at the end, a direct charge.
    bid->ReserveTransactions = std::make_shared<std::vector<std::optional<std::string>>>();
    if (!wallet.Written().empty()) bid->ReserveTransactions->push_back(wallet.Written().back()->Identifier);
    world.Put(*auction);
    return BidAnswer(BidCode::SUCCESS, auction);
}

RuleAnswer BuyNow(CallContext& context, const Values& values, const club::ClubRecord& config, const Activities& activities) {
    const auto& request = TransferRequestAt<club::TransferBuyNowRequest>(context);
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    if (request.UserId != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto auction = FindAuctionRecord<Auction>(world, request.AuctionId);
    if (!auction) return RuleAnswer::Fail(calls::RequestStatusCode::NotFound);
    const BidCode refusal = Refusal(*auction, account, AuctionType::BUY_NOW, context.now);
    if (refusal != BidCode::SUCCESS) return BidAnswer(refusal, auction);
    const auto record = FindAuctionRecord<club::ClubResponse>(world, account);
    if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);

    Wallet wallet(world, account, context.now);
    // Fixed before AddBid, so the price charged and the amount of the recorded bid are the same.
    const std::uint32_t price = CurrentPrice(*auction);
    auto code = wallet.Charge(Currency::COIN, club::TransferFacilityDataExtensions::GetBuyNowCoinCost(record->TransferFacility, config),
                              TransactionLabel::TRANSFER_PLAYER_BUY_NOW, *auction->Identifier);
    if (code == calls::RequestStatusCode::HttpOK)
        code = wallet.Charge(Currency::CASH, price, TransactionLabel::TRANSFER_PLAYER_BUY_NOW, *auction->Identifier);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    // The purchase is entered as a bid because FinishAuction takes buyer and price from the front
    // of the history. The final argument there says the cash has been taken, which prevents a
    // second charge.
    AddBid(*auction, account, price, true, context.now, values);
    FinishAuction(world, *auction, context.now, values, activities, true);
    return BidAnswer(BidCode::SUCCESS, auction);
}

// ---- the bots ----

double Draw(const world::Transaction& world, const std::string& what) { return BotDraw(world, what); }

// The highest price the bots pay for the auction's player.
double BotLimit(const world::Transaction& world, const Auction& auction, const Values& values) {
    const auto listed = FindAuctionRecord<PlayerResponse>(world, auction.Player ? auction.Player->Identifier : std::nullopt);
    // An unknown or valueless player is judged by the starting price instead. With a value of
    // 1000, multipliers 0.5 and 2 and a draw of 0.5, the limit is 1000 * (0.5 + 1.5 * 0.5) = 1250;
    // without a range it is the value itself.
    const double value = listed && listed->PlayerValue > 0 ? listed->PlayerValue : auction.StartingPrice;
    const double low = values.StartBidValueRangeMult ? values.StartBidValueRangeMult->Min : 1;
    const double high = values.StartBidValueRangeMult ? values.StartBidValueRangeMult->Max : 1;
    return value * (low + (high - low) * Draw(world, *auction.Identifier + "/limit"));
}

// A team of the world other than the account, the seller and the leader.
std::optional<std::string> BotBidder(const world::Transaction& world, const Auction& auction) {
    // The bid count is part of the key, so each further bid on an auction makes a draw of its own.
    return BotTeam(world, {Seller(auction), Leader(auction)}, *auction.Identifier + "/bidder/" + std::to_string(BidCount(auction)));
}

// When a bot bids next on the auction: none unless the account sells without
// a bid yet or leads, and the next bid is within the bots' limit.
std::optional<DateTime> BotBidTime(const world::Transaction& world, const Auction& auction, const Values& values) {
    if (auction.Finished || auction.Type != AuctionType::BID) return std::nullopt;
    const std::string& account = world.Account();
    // A listing of the account attracts a bot until somebody leads it. Bots do not outbid each
    // other, so further bids come only where the account itself is in front.
    const bool selling = Seller(auction) == account && !Leader(auction);
    if (!selling && Leader(auction) != account) return std::nullopt;
    if (MinimumBid(auction, values) > BotLimit(world, auction, values)) return std::nullopt;
    const auto bid = LeadingBid(auction);
    const DateTime from = bid ? bid->Time : auction.CreationTime;
    if (auction.EndTime <= from) return std::nullopt;
    // For draws from 0 to 1 the bid falls between a quarter and three quarters of the time left
    // since the last bid. From 10:00 to an end at 14:00, a draw of 0.5 gives 12:00. BotBid works
    // this time out again, so the same key has to give the same draw.
    const double share = 0.25 + 0.5 * Draw(world, *auction.Identifier + "/time/" + std::to_string(BidCount(auction)));
    return from + TimeSpan::FromTicks(static_cast<std::int64_t>(static_cast<double>((auction.EndTime - from).Ticks()) * share));
}

void BotBid(world::Transaction& world, const std::string& id, DateTime time, const Values& values) {
    const auto auction = FindAuctionRecord<Auction>(world, id);
    // The work was planned on an earlier state, so the time is computed afresh and must match
    // exactly. A bid placed in between changes the starting point and the draw key, and this
    // outdated bid then does nothing.
    if (!auction || !Open(*auction, time) || BotBidTime(world, *auction, values) != time) return;
    const auto bidder = BotBidder(world, *auction);
    if (!bidder) return;
    // Created before the reserve is released, so that the returned cash falls between this point
    // and the Queue call at the end.
    const BalanceWatch balances(world);
    // Must precede AddBid: afterwards the bot is at the front and the account's reserve would stay
    // locked.
    ReleaseLeader(world, *auction, time);
    AddBid(*auction, *bidder, MinimumBid(*auction, values), false, time, values);
    world.Put(*auction);
    push::Outbox::QueueRecords(world, PushType::PlayerTransferAuctionChange, std::vector{auction});
    balances.Queue(world, TransactionLabel::TRANSFER_PLAYER_BID);
}

// "First Last" of the player, for a message.
std::string PlayerNameOf(const PlayerResponse& player) {
    // A missing part leaves no stray space, and with neither part the message still has a subject.
    std::string name = player.LastName.value_or("");
    if (player.FirstName && !player.FirstName->empty()) name = *player.FirstName + (name.empty() ? "" : " " + name);
    return name.empty() ? "The player" : name;
}

// The inbox message of the account's auction that ended with a sale, or
// that the account won.
void TellTheEnd(world::Transaction& world, const Auction& auction, bool selling, DateTime time) {
    const auto player = FindAuctionRecord<PlayerResponse>(world, auction.Player ? auction.Player->Identifier : std::nullopt);
    const auto bid = LeadingBid(auction);
    if (!player || !bid) return;
    const std::string name = PlayerNameOf(*player);
    // Depends on FinishAuction having run: the changed owner is the proof of a sale. An auction
    // that ended without one, or a win the account could not pay for, therefore sends no message.
    if (selling && player->Owner != world.Account()) {
        push::PostInboxMessage(world, time, InboxType::TRANSFER_UPDATE, "Player sold",
                               name + " has been sold for " + std::to_string(bid->BidAmount) + " cash.");
    } else if (!selling && bid->UserId == world.Account() && player->Owner == world.Account()) {
        push::PostInboxMessage(world, time, InboxType::TRANSFER_UPDATE, "Auction won",
                               name + " joins your club for " + std::to_string(bid->BidAmount) + " cash.");
    }
}

// Whether the account sells the auction's player or has bid on it.
bool Involves(const Auction& auction, const std::string& account) {
    // Earlier bids count as well as the leading one, so an account that was outbid is still told
    // that the auction changed.
    if (Seller(auction) == account) return true;
    if (!auction.BidHistory) return false;
    return std::any_of(auction.BidHistory->begin(), auction.BidHistory->end(),
                       [&](const auto& bid) { return bid && bid->UserId == account; });
}

}  // namespace

void AddTransferRules(calls::RuleSet& rules, ServiceClock& clock, TransferDocuments documents, Activities activities) {
    // Built once and copied into the rules that need it. The lambdas hold their own copies of the
    // shared document pointers, as they are called after this function has returned.
    const club::ClubRecord config(documents.club);
    rules.Add("ClubRouting", "CreatePlayerAuction",
              [documents, config](CallContext& context) { return CreateAuction(context, documents, config); });
    rules.Add("ClubRouting", "PlacePlayerAuctionBid",
              [documents](CallContext& context) { return PlaceBid(context, AuctionValues(*documents.club)); });
    rules.Add("ClubRouting", "BuyPlayerAuctionNow", [documents, config, activities](CallContext& context) {
        return BuyNow(context, AuctionValues(*documents.club), config, activities);
    });

    // Lists the work from the current records each time it is asked, so a new bid or a moved end
    // appears without anything being rescheduled. The work keeps the id, not the record, and looks
    // the auction up again in the transaction it runs in.
    clock.AddSource([documents, activities](const world::Transaction& world) {
        std::vector<DueWork> work;
        const Values& values = AuctionValues(*documents.club);
        for (const auto& record : world.All(Auction::Desc())) {
            const auto& auction = static_cast<const Auction&>(*record);
            if (auction.Finished || !auction.Identifier) continue;
            const std::string id = *auction.Identifier;
            if (const auto at = BotBidTime(world, auction, values)) {
                // The bid count in the key makes the bot's next bid a different piece of work from
                // the one before it.
                work.push_back({"auction-bid/" + id + "/" + std::to_string(BidCount(auction)), *at,
                                [id, documents](world::Transaction& w, DateTime time) {
                                    BotBid(w, id, time, AuctionValues(*documents.club));
                                }});
            }
            work.push_back({"auction-end/" + id, auction.EndTime, [id, documents, activities](world::Transaction& w, DateTime time) {
                                const auto current = FindAuctionRecord<Auction>(w, id);
                                // A bid may have moved the end: that end is listed anew.
                                if (!current || current->Finished || current->EndTime > time) return;
                                const BalanceWatch balances(w);
                                // True when the account is the seller, whether or not a buyer was
                                // found. It is read before FinishAuction, which can change the
                                // player's owner.
                                const bool sold = Seller(*current) == w.Account();
                                // Uses the auction's own end instead of the clock's time, so a
                                // trial contract starts when the auction ended even if the clock
                                // gets here later.
                                FinishAuction(w, *current, current->EndTime, AuctionValues(*documents.club), activities, false);
                                // Auctions between other teams are finished all the same; they
                                // just cause no message and no push to the account.
                                if (!Involves(*current, w.Account())) return;
                                TellTheEnd(w, *current, sold, time);
                                push::Outbox::QueueRecords(w, PushType::PlayerTransferAuctionChange, std::vector{current});
                                balances.Queue(w, sold ? TransactionLabel::TRANSFER_PLAYER_SOLD
                                                       : TransactionLabel::TRANSFER_PLAYER_BID);
                            }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
