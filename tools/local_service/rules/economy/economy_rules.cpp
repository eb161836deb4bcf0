/*
 * Answers the shop's purchases, the coin exchange, the advertisement boost and some calls on the
 * game account, and keeps the shop record current as the clock runs. AddEconomyRules ties it
 * together: it registers a rule per call and gives the clock a source of due work. A purchase
 * finds its item in the account's shop record, charges a Wallet first and only then hands out the
 * goods; the typed purchases wrap that same path and reshape its answer. Changed records are
 * staged with Put on the call's world. Clock work reads the shop record again when it runs, as a
 * call may have changed it since it was planned.
 */
#include "tools/local_service/rules/economy/economy_rules.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/core/message/network_response.h"
#include "network/core/messages/date_time_duration.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/game_account/payments.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/player/player_response.h"
#include "network/messages/shop/purchases.h"
#include "network/messages/shop/shop.h"
#include "network/messages/team/team_response.h"
#include "network/rules/currency/game_account_utils.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/economy/inventory_rules.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/records.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace shop = ::Message::Services::Shop;
namespace inventory = ::Message::Services::InventoryItem;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using ::Message::Services::RewardTrack::RewardTrackResponse;

// The cast is unchecked: T must be the request class of the call the rule is registered for. A
// call without requests throws from at().
template <class T>
const T& RequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// Needs both world and account to be set, so callers test ForTheAccount first. Null when the
// account has no shop record.
std::shared_ptr<shop::ShopResponse> ShopOf(const CallContext& context) {
    return std::dynamic_pointer_cast<shop::ShopResponse>(context.world->Find(shop::ShopResponse::Desc(), *context.account));
}

// Whether the sender is the account: a purchase names its user.
bool ForTheAccount(const CallContext& context, const std::optional<std::string>& user) {
    // The account is known to hold a value before the comparison, so a request that names no user
    // never matches.
    return context.world && context.account && user == context.account;
}

// Gives the first entry with the id and passes over null entries; a missing list counts as an
// empty one.
template <class Item>
std::shared_ptr<Item> ItemOf(const ::common::reflection::Array<std::shared_ptr<Item>>& items, const std::string& id) {
    if (!items) return nullptr;
    for (const auto& item : *items) {
        if (item && item->PurchaseId == id) return item;
    }
    return nullptr;
}

// Unlike ItemOf, which stops at the first match, this takes out all entries with the id.
template <class Item>
void RemoveItem(::common::reflection::Array<std::shared_ptr<Item>>& items, const std::string& id) {
    if (!items) return;
    std::erase_if(*items, [&](const auto& item) { return item && item->PurchaseId == id; });
}

// The start is included and the end is not: an item ending at 12:00 can be bought at 11:59 but not
// at 12:00, the moment at which DropEnded removes it. An item without a duration always runs.
bool Running(const std::shared_ptr<::Message::Shared::DateTimeDuration>& duration, platform::time::DateTime now) {
    return !duration || (duration->Start <= now && now < duration->End);
}

// What an item of the shop is, found by its purchase id.
struct Found {
    // Shares the record's own entry, seen as its base class; null means nothing was found.
    // Purchase relies on this sharing to recognise the special offer by pointer.
    std::shared_ptr<shop::ShopIdPurchase> item;
    // Goes on the wallet's transactions and also serves as the kind a typed purchase insists on.
    TransactionLabel label = TransactionLabel::NONE;
    std::shared_ptr<shop::CurrencyExchange> exchange;  // cash for coins
    // Set for packs, deals and offers; an exchange or the season pass leaves it empty, and
    // Purchase then gives no pack.
    std::optional<std::string> packId;
    bool once = false;  // an offer: gone once bought
    bool pass = false;  // the season pass of the account's current track
};

// The places are tried in this order and the first match wins. A deal or offer that is not running
// counts as no match, so the search goes on and may end with an empty Found.
Found FindItem(const shop::ShopResponse& record, const std::string& id, platform::time::DateTime now) {
    Found found;
    if (auto exchange = ItemOf(record.CashExchanges, id)) {
        // Fields left out of the braces, such as pass here, take their defaults.
        found = {exchange, TransactionLabel::SHOP_CASH, exchange, std::nullopt, false};
    } else if (auto pack = ItemOf(record.Packs, id)) {
        found = {pack, TransactionLabel::SHOP_PACK, nullptr, pack->PackId, false};
    } else if (auto deal = ItemOf(record.Deals, id); deal && Running(deal->Duration, now)) {
        found = {deal, TransactionLabel::SHOP_DEAL, nullptr, deal->PackId, false};
    } else if (auto offer = ItemOf(record.Offers, id); offer && Running(offer->Duration, now)) {
        found = {offer, TransactionLabel::SHOP_OFFER, nullptr, offer->PackId, true};
    } else if (record.SpecialOffer && record.SpecialOffer->PurchaseId == id && Running(record.SpecialOffer->Duration, now)) {
        // Shares the label of the ordinary offers, so PurchaseOffer accepts the special offer as
        // well.
        found = {record.SpecialOffer, TransactionLabel::SHOP_OFFER, nullptr, record.SpecialOffer->PackId, true};
    } else if (record.SeasonPassPurchase && record.SeasonPassPurchase->PurchaseId == id) {
        // No running time is checked here; whether the pass can be bought is settled in Purchase
        // by the current track.
        found = {record.SeasonPassPurchase, TransactionLabel::BUY_SHOP_PASS, nullptr, std::nullopt, false, true};
    }
    return found;
}

// The purchase of the request's item; with `kind`, only an item of that kind
// (604 for another, as for one the shop does not hold).
RuleAnswer Purchase(CallContext& context, const Activities& activities,
                    std::optional<TransactionLabel> kind = std::nullopt) {
    const auto& request = RequestAt<shop::PurchaseRequest>(context);
    if (!ForTheAccount(context, request.UserId) || !request.PurchaseId)
        return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    // Made before the checks so that a NoChange answer still carries a response, an empty one.
    // TypedPurchase reads that first record.
    auto answer = std::make_shared<shop::GenericPurchaseResponse>();
    auto record = ShopOf(context);
    const Found found = record ? FindItem(*record, *request.PurchaseId, context.now) : Found{};
    // A pack's id sent to PurchaseOffer ends here: the item is found, but its label is SHOP_PACK
    // and not SHOP_OFFER.
    if (!found.item || (kind && found.label != *kind)) return RuleAnswer{calls::RequestStatusCode::NoChange, {answer}};
    // The conditional gives a temporary pointer which the const reference keeps alive to the end
    // of the function. It is null both for an item without a Purchase and for one without a
    // game-currency price.
    const auto& price = found.item->Purchase ? found.item->Purchase->GameCurrency : nullptr;
    if (!price) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    // The pass is the current season pass's: none to buy it for, or bought already.
    const auto track = found.pass ? activities.SeasonPass(*context.world, context.now) : nullptr;
    // Tested before the wallet is touched, so asking again for a pass already bought costs
    // nothing.
    if (found.pass && (!track || track->BoughtPass)) return RuleAnswer{calls::RequestStatusCode::NoChange, {answer}};

    Wallet wallet(*context.world, *context.account, context.now);
    // The charge comes before any goods: when it is refused, its code is returned and nothing has
    // been given.
    const auto code = wallet.Charge(price->Type, price->Price, found.label, *request.PurchaseId);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    // An exchange's Amount has the form of a price, so its Price field is the quantity credited.
    // The credit carries the same label and purchase id as the charge.
    if (found.exchange && found.exchange->Amount)
        wallet.Credit(found.exchange->Amount->Type, found.exchange->Amount->Price, found.label, *request.PurchaseId);
    if (found.packId) {
        auto pack = GivePack(context, found.packId);
        // The charge has already been made at this point, so a pack the world does not define is
        // raised as an error and not returned as an answer.
        if (!pack) throw std::runtime_error("the shop sells the pack " + *found.packId + ", which the world does not define");
        answer->Packs = std::make_shared<std::vector<std::shared_ptr<inventory::PackResponse>>>(1, std::move(pack));
    }
    if (track) {
        track->BoughtPass = true;
        context.world->Put(*track);
        answer->RewardTrack = track;
    }
    // Without this step an offer could be bought again; once it is gone from the record, the next
    // request for it finds nothing and gets NoChange.
    if (found.once) {
        // Compares pointers, not ids. Clearing the field does not destroy the item, as found still
        // holds it.
        if (record->SpecialOffer == found.item) record->SpecialOffer = nullptr;
        RemoveItem(record->Offers, *request.PurchaseId);
        context.world->Put(*record);
    }
    answer->PurchaseType = found.label;
    // Copied after the last charge or credit, so the answer lists what the wallet wrote for the
    // whole purchase.
    answer->Transactions = std::make_shared<std::vector<std::shared_ptr<network::core::message::NetworkDatabaseResponse>>>(
        wallet.Written().begin(), wallet.Written().end());
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {answer}};
}

// The client sends both amounts it expects. The coins are worked out again from the shop's
// exchanges, and the deal goes through only when the two agree.
RuleAnswer Exchange(CallContext& context) {
    const auto& request = RequestAt<shop::CurrencyExchangeRequest>(context);
    if (!ForTheAccount(context, request.UserId)) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto record = ShopOf(context);
    std::vector<network::rules::ShopUtils::Exchange> exchanges;
    // With no shop record or no exchanges the list stays empty and the shared rule is asked all
    // the same.
    if (record && record->CashExchanges) exchanges = *record->CashExchanges;
    std::uint32_t coins = 0;
    network::rules::ShopUtils::Exchange used;
    // coins is compared only once the rule has filled it. A client expecting 500 cash for 50 coins
    // is refused with 400 when the rule arrives at 60.
    if (!network::rules::ShopUtils::TryGetCoinToCashExchangeAmount(exchanges, request.ExpectedCashAmountReceived, coins,
                                                                   used) ||
        coins != request.ExpectedCoinAmountPaid) {
        return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
    }
    Wallet wallet(*context.world, *context.account, context.now);
    const auto code = wallet.Charge(Currency::COIN, coins, TransactionLabel::CURRENCY_EXCHANGE);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    wallet.Credit(Currency::CASH, request.ExpectedCashAmountReceived, TransactionLabel::CURRENCY_EXCHANGE);
    auto answer = std::make_shared<network::core::message::NetworkDatabaseResponse>();
    answer->Identifier = *context.account;
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {answer}};
}

namespace account = ::Message::Services::GameAccount;


// The claim gives the account document's coins, once.
RuleAnswer ClaimNotificationEnable(CallContext& context, const ::Config::AccountConfig& document) {
    // The account is named by the call's first id, not by a request body. OwnGameAccount also
    // makes sure that Onboarding is there to be read.
    auto record = OwnGameAccount(context, context.ids.at(0));
    if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    if (record->Onboarding->NotificationEnableClaimed) return RuleAnswer{calls::RequestStatusCode::NoChange, {record}};
    record->Onboarding->NotificationEnableClaimed = true;
    context.world->Put(*record);
    // The wallet reads the record just staged, so the flag and the coins are answered together.
    Wallet wallet(*context.world, *context.account, context.now);
    // A document without an onboarding section credits 0, yet the flag is already set, so the
    // claim is used up all the same.
    wallet.Credit(Currency::COIN, document.Onboarding ? document.Onboarding->EnableNotificationsCoinReward : 0,
                  TransactionLabel::ENABLE_NOTIFICATIONS);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {wallet.Account()}};
}

// Each edit sets its loop's state (a loop the record lacks is added); a
// finished loop stamps the tutorial's last finish time.
RuleAnswer SetTutorialLoop(CallContext& context) {
    const auto& request = RequestAt<account::TutorialLoopRequest>(context);
    auto record = OwnGameAccount(context, request.Identifier);
    if (!record) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    // A reference to the record's own field, so the objects created below become part of the
    // record.
    auto& tutorial = record->Onboarding->Tutorial;
    if (!tutorial) tutorial = std::make_shared<account::TutorialData>();
    if (!tutorial->Loops) tutorial->Loops = std::make_shared<std::vector<std::shared_ptr<account::TutorialLoop>>>();
    for (const auto& edit : *request.Loops) {
        std::shared_ptr<account::TutorialLoop> loop;
        // There is no break, so the last kept loop of the type is the one changed. Two edits of
        // one type in a request share a loop: the second finds what the first added, and its state
        // stands.
        for (const auto& kept : *tutorial->Loops)
            if (kept && kept->Type == edit->Type) loop = kept;
        if (!loop) {
            loop = std::make_shared<account::TutorialLoop>();
            loop->Type = edit->Type;
            tutorial->Loops->push_back(loop);
        }
        loop->State = edit->State;
        // Only FINISHED touches the time; moving a loop back to another state leaves the earlier
        // stamp in place.
        if (edit->State == ::Enum::Services::GameAccount::TutorialLoopState::FINISHED)
            tutorial->LastLoopFinishTime = context.now;
    }
    // One Put after the last edit stages the loops and the finish time together.
    context.world->Put(*record);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {record}};
}

}  // namespace

std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse> OwnGameAccount(
    const calls::CallContext& context, const std::optional<std::string>& id) {
    namespace account = ::Message::Services::GameAccount;
    // Once this test has passed, id equals an account that is set, so reading *id below is valid.
    if (!context.world || !context.account || id != context.account) return nullptr;
    auto record = std::dynamic_pointer_cast<account::GameAccountResponse>(
        context.world->Find(account::GameAccountResponse::Desc(), *id));
    // Callers can use Onboarding without a null check. The empty record is not staged here; it is
    // kept only if the caller puts the account.
    if (record && !record->Onboarding) record->Onboarding = std::make_shared<account::OnboardingData>();
    return record;
}

// ---- the advertisement's team energy boost ----

using PlayerResponse = ::Message::Services::Player::PlayerResponse;

RuleAnswer ClaimAdBoost(CallContext& context) {
    const auto& request = RequestAt<shop::TeamEnergyBoostAdClaimRequest>(context);
    auto record = ForTheAccount(context, request.Identifier) ? ShopOf(context) : nullptr;
    if (!record || !record->AdTeamEnergyBoost) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    auto answer = std::make_shared<shop::TeamEnergyBoostAdClaimResponse>();
    // Shares the record, so the use taken off further down shows in the answer without being
    // copied over.
    answer->UpdatedShop = record;
    answer->BoostedPlayers = std::make_shared<std::vector<std::shared_ptr<PlayerResponse>>>();
    // Without a claim the shop is answered as it stands, and no use is spent.
    if (!request.Claim) return RuleAnswer{calls::RequestStatusCode::HttpOK, {answer}};
    // Must come before the decrement, which would otherwise take the count below zero.
    if (record->AdTeamEnergyBoost->RemainingUses == 0) return RuleAnswer{calls::RequestStatusCode::NoChange, {answer}};
    --record->AdTeamEnergyBoost->RemainingUses;
    context.world->Put(*record);
    using Slot = ::Enum::Services::Player::FormationSlot;
    for (auto& owned : context.world->OwnedBy(PlayerResponse::Desc(), *context.account)) {
        auto player = std::static_pointer_cast<PlayerResponse>(owned);
        // An Energy of 1 counts as full. A starter already there is neither staged nor answered,
        // so BoostedPlayers lists only those who gained; the use is spent even when that list is
        // empty.
        if (player->FormationSlot == Slot::NONE || player->FormationSlot == Slot::BENCH || player->Energy >= 1) continue;
        player->Energy = 1;
        context.world->Put(*player);
        answer->BoostedPlayers->push_back(std::move(player));
    }
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {answer}};
}

// ---- the catalogue's rotation ----

// The shop documents no catalogue to draw new items from: a rotation takes
// out what has ended, and the next change falls at the next end still ahead,
// or a day on when none is, so that a client always has a refresh ahead.
constexpr std::int64_t kIdleRotationHours = 24;

// An item ending exactly now is dropped; one without a duration stays for good.
template <class Item>
void DropEnded(::common::reflection::Array<std::shared_ptr<Item>>& items, platform::time::DateTime now) {
    if (items) std::erase_if(*items, [now](const auto& item) { return item && item->Duration && item->Duration->End <= now; });
}

// Lowers earliest to the nearest end after now and otherwise leaves it alone, so calls for several
// lists can be chained on one variable. At 12:00, with ends at 12:00, 15:00 and 18:00, it becomes
// 15:00.
template <class Item>
void EarliestEnd(const ::common::reflection::Array<std::shared_ptr<Item>>& items, platform::time::DateTime now,
                 std::optional<platform::time::DateTime>& earliest) {
    if (!items) return;
    for (const auto& item : *items)
        if (item && item->Duration && item->Duration->End > now && (!earliest || item->Duration->End < *earliest))
            earliest = item->Duration->End;
}

// With no end ahead, a rotation at noon sets the next one for noon the day after.
platform::time::DateTime NextRotation(const std::optional<platform::time::DateTime>& earliest, platform::time::DateTime now) {
    return earliest ? *earliest : now + platform::time::TimeSpan::FromTicks(kIdleRotationHours * platform::time::TimeSpan::kTicksPerHour);
}

void RotateDeals(world::Transaction& world, platform::time::DateTime time) {
    auto current = std::dynamic_pointer_cast<shop::ShopResponse>(world.Find(shop::ShopResponse::Desc(), world.Account()));
    // The time is tested again on the record as it is now; if the change has already been moved
    // on, there is nothing to do.
    if (!current || current->NextDealsChange > time) return;
    DropEnded(current->Deals, time);
    std::optional<platform::time::DateTime> earliest;
    EarliestEnd(current->Deals, time, earliest);
    // Later than time in both cases, so the same work does not fall due again at once.
    current->NextDealsChange = NextRotation(earliest, time);
    world.Put(*current);
    push::Outbox::QueueRecords(world, network::core::push::PushType::ShopChange, std::vector{current});
}

// Also drops ended deals, but leaves NextDealsChange alone: the two change times move
// independently.
void RotateItems(world::Transaction& world, platform::time::DateTime time) {
    auto current = std::dynamic_pointer_cast<shop::ShopResponse>(world.Find(shop::ShopResponse::Desc(), world.Account()));
    if (!current || current->NextChange > time) return;
    DropEnded(current->Deals, time);
    DropEnded(current->Offers, time);
    // The special offer is a single field and not a list, so the rules of DropEnded and
    // EarliestEnd are written out for it here and below.
    if (current->SpecialOffer && current->SpecialOffer->Duration && current->SpecialOffer->Duration->End <= time)
        current->SpecialOffer = nullptr;
    std::optional<platform::time::DateTime> earliest;
    EarliestEnd(current->Deals, time, earliest);
    EarliestEnd(current->Offers, time, earliest);
    if (current->SpecialOffer && current->SpecialOffer->Duration && current->SpecialOffer->Duration->End > time &&
        (!earliest || current->SpecialOffer->Duration->End < *earliest))
        earliest = current->SpecialOffer->Duration->End;
    // Takes the nearest end over deals, offers and the special offer: ends at 18:00, 15:00 and
    // 16:00 give 15:00.
    current->NextChange = NextRotation(earliest, time);
    world.Put(*current);
    push::Outbox::QueueRecords(world, network::core::push::PushType::ShopChange, std::vector{current});
}

// The restock of the ad boosts at their time, the next one an interval on.
DueWork AdBoostRestock(const shop::ShopResponse& record, std::shared_ptr<const ::Config::ShopConfig> document) {
    // The record must have an AdTeamEnergyBoost, since its restock time is read here. The work
    // holds its own share of the document, which keeps it alive until the work runs.
    return {"ad-boost-restock", record.AdTeamEnergyBoost->NextRestock, [document](world::Transaction& world, platform::time::DateTime time) {
                auto current = std::dynamic_pointer_cast<shop::ShopResponse>(world.Find(shop::ShopResponse::Desc(), world.Account()));
                if (!current || !current->AdTeamEnergyBoost || current->AdTeamEnergyBoost->NextRestock > time) return;
                const auto& values = document->AdTeamEnergyBoost;
                auto& boost = *current->AdTeamEnergyBoost;
                // Without the section in the document, the record's own maximum is kept.
                boost.MaxUses = values ? values->MaxUses : boost.MaxUses;
                // The uses are set to the maximum, not added to it: with a maximum of 3 and 1
                // left, the restock gives 3, not 4.
                boost.RemainingUses = boost.MaxUses;
                // A missing, zero or negative interval becomes 24 * 60 = 1440 minutes, one day. A
                // zero interval would leave the next restock at the present time.
                const std::int64_t minutes = values && values->IntervalMinutes > 0 ? values->IntervalMinutes : 24 * 60;
                boost.NextRestock = time + platform::time::TimeSpan::FromTicks(minutes * platform::time::TimeSpan::kTicksPerMinute);
                world.Put(*current);
            }};
}

// A typed purchase: the generic one of its kind, answered in the call's own form.
template <class Answer, class Fill>
calls::Rule TypedPurchase(const Activities& activities, TransactionLabel kind, Fill fill) {
    // The rule is stored and runs after this function has returned, so it captures by copy.
    return [activities, kind, fill](CallContext& context) {
        RuleAnswer bought = Purchase(context, activities, kind);
        // An answer without records, such as a refusal, passes through unchanged. A NoChange does
        // carry a record and becomes an empty Answer with the same code.
        if (bought.records.empty()) return bought;
        const auto& generic = static_cast<const shop::GenericPurchaseResponse&>(*bought.records.front());
        auto answer = std::make_shared<Answer>();
        fill(generic, *answer);
        return RuleAnswer{bought.code, {std::move(answer)}};
    };
}

// Takes the documents by value; the rules and the clock source keep copies of the parts they need.
void AddEconomyRules(calls::RuleSet& rules, ServiceClock& clock, EconomyDocuments documents) {
    rules.Add("ShopRouting", "ClaimAdTeamEnergyBoost", &ClaimAdBoost);
    clock.AddSource([shop = documents.shop](const world::Transaction& world) {
        std::vector<DueWork> work;
        const auto record = std::dynamic_pointer_cast<shop::ShopResponse>(world.Find(shop::ShopResponse::Desc(), world.Account()));
        // AdBoostRestock reads both the document and the boost without a check, so both are tested
        // here.
        if (shop && record && record->AdTeamEnergyBoost) work.push_back(AdBoostRestock(*record, shop));
        if (record) {
            // The due times come from the record itself, so a rotation plans its successor simply
            // by moving NextDealsChange or NextChange.
            work.push_back({"shop-deals-rotation", record->NextDealsChange, &RotateDeals});
            work.push_back({"shop-rotation", record->NextChange, &RotateItems});
        }
        return work;
    });
    // Capturing this reference by name copies the object behind it, so the rules below do not
    // depend on the parameter after this function ends.
    const Activities& activities = documents.activities;
    // Passes no kind, so items of all the labels FindItem knows can be bought here.
    rules.Add("ShopRouting", "PurchaseGeneric", [activities](CallContext& context) { return Purchase(context, activities); });
    rules.Add("ShopRouting", "PurchasePack",
              TypedPurchase<inventory::PackResponse>(activities, TransactionLabel::SHOP_PACK, [](const auto& generic, auto& answer) {
                  // After a NoChange there are no packs, and the answer stays a default one.
                  if (generic.Packs && !generic.Packs->empty() && generic.Packs->front()) answer = *generic.Packs->front();
              }));
    rules.Add("ShopRouting", "PurchaseOffer",
              TypedPurchase<shop::OfferPurchaseResponse>(activities, TransactionLabel::SHOP_OFFER, [](const auto& generic, auto& answer) {
                  answer.Packs = generic.Packs;
              }));
    rules.Add("ShopRouting", "PurchaseDeal", [documents](CallContext& context) {
        RuleAnswer bought = Purchase(context, documents.activities, TransactionLabel::SHOP_DEAL);
        // NoChange counts as a success for IsSuccess, so it has to be named separately to keep it
        // from reaching the opening below.
        if (!bought.IsSuccess() || bought.code == calls::RequestStatusCode::NoChange) {
            // A deal the shop does not run: nothing bought, nothing opened.
            if (bought.IsSuccess()) bought.records = {std::make_shared<inventory::PackOpenResponse>()};
            return bought;
        }
        const auto& generic = static_cast<const shop::GenericPurchaseResponse&>(*bought.records.front());
        // After a real purchase a deal must have brought a pack, and opening it needs the card
        // document; without either the call throws.
        if (!generic.Packs || generic.Packs->empty() || !generic.Packs->front() || !documents.card)
            throw std::runtime_error("a deal bought without its pack");
        // The pack just given is opened within the same call. What the opening answers, a failure
        // included, becomes the call's whole answer.
        return OpenOwnedPack(context, *generic.Packs->front()->Identifier, *documents.card, documents.club);
    });
    rules.Add("ShopRouting", "PurchasePass",
              TypedPurchase<RewardTrackResponse>(activities, TransactionLabel::BUY_SHOP_PASS, [](const auto& generic, auto& answer) {
                  if (generic.RewardTrack) answer = *generic.RewardTrack;
              }));
    // The store's own currency packs: the local service has no store to check a receipt with.
    const auto refused = [](CallContext&) { return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden); };
    rules.Add("ShopRouting", "PurchaseCash", refused);
    rules.Add("ShopRouting", "PurchaseCoins", refused);
    rules.Add("ShopRouting", "ExchangeCoinToCash", &Exchange);
    // The account document is read only when the call comes in, and it must be set by then.
    rules.Add("GameAccountRouting", "ClaimNotificationEnable",
              [documents](CallContext& context) { return ClaimNotificationEnable(context, *documents.account); });
    rules.Add("GameAccountRouting", "SetTutorialLoop", &SetTutorialLoop);
    rules.Add("GameAccountRouting", "DebugGiveCurrency", [documents](CallContext& context) {
        const auto& request = RequestAt<::Message::Services::GameAccount::PaymentRequestSimple>(context);
        if (!context.world || !context.account || request.Identifier != context.account)
            return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        const auto team = std::dynamic_pointer_cast<::Message::Services::Team::TeamResponse>(
            context.world->Find(::Message::Services::Team::TeamResponse::Desc(), *context.account));
        // An account without a team, or a team without a league, hands the conversion an empty
        // league.
        const std::optional<std::string> league = team && team->League ? team->League->CurrentId : std::nullopt;
        // The payment may be stated in another form than coins or cash; the shared rule turns it
        // into one currency and an amount, with the league as one of its inputs.
        const auto [currency, amount] = network::rules::GameAccountUtils::ToGameCurrency(
            *documents.league, *documents.player, *documents.account, league, *request.Payment);
        Wallet wallet(*context.world, *context.account, context.now);
        wallet.Credit(currency, amount, TransactionLabel::ADMIN);
        // A gift of nothing writes no transaction to answer with.
        if (wallet.Written().empty()) return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        // Answers with the transaction itself, the last one the wallet wrote, and not with the
        // account.
        return RuleAnswer{calls::RequestStatusCode::HttpOK, {wallet.Written().back()}};
    });
}

}  // namespace tools::local_service::rules
