/*
 * Signs an academy recruit as a junior player, paid for either in coins or with a draft card. Both
 * rules run the same signing steps and differ only in the payment they pass in. The steps check
 * the request, find the recruit in the account's lists and test the limits on places and picks;
 * only then is payment taken. After payment no step refuses, and the player, the shortened list
 * and the club with its new pick are stored together in one transaction.
 */
#include "tools/local_service/rules/squad/academy_rules.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/values/shared_extensions.h"
#include "network/message_rules/club/facility_values.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/academy.h"
#include "network/messages/player/academy_lists.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::TimeSpan;
namespace club = ::Message::Services::Club;
namespace player = ::Message::Services::Player;
namespace inventory = ::Message::Services::InventoryItem;
using player::PlayerResponse;
using RecruitList = player::RecruitableAcademyPlayerListResponse;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
namespace Academy = club::AcademyFacilityDataExtensions;

// T must match the registered call, as the cast does not check it.
template <class T>
const T& AcademyRequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// Both rules capture a copy, and the shared pointers keep the configurations alive as long as the
// rules.
struct Documents {
    std::shared_ptr<const ::Config::ClubConfig> club;
    std::shared_ptr<const ::Config::LeagueConfig> league;
    Activities activities;
};

// A recruit without a skill list counts as 0, and null entries are passed over.
std::uint32_t AnalysedSkills(const PlayerResponse& recruit) {
    std::uint32_t count = 0;
    if (recruit.Skills)
        for (const auto& skill : *recruit.Skills)
            if (skill && skill->MaximumKnown) ++count;
    return count;
}

// The price depends on how many of the recruit's skills are analysed. Without a cost entry in the
// configuration the signing is free.
std::uint32_t CoinCost(const ::Config::ClubConfig& config, const PlayerResponse& recruit) {
    if (!config.AcademyFacility || !config.AcademyFacility->CoinCostByAnalysedSkills) return 0;
    const double cost = ::Config::SharedExtensions::Evaluate(*config.AcademyFacility->CoinCostByAnalysedSkills,
                                                             static_cast<double>(AnalysedSkills(recruit)));
    // Fractions are dropped and the result is held within 32 bits, because converting a double
    // outside the range is undefined: 1250.9 gives 1250, -3 gives 0 and 5000000000 gives
    // 4294967295.
    return cost <= 0 ? 0 : static_cast<std::uint32_t>(std::min(std::trunc(cost), 4294967295.0));
}

// The recruit signed for the account, paid by `pay` (a failure code ends it).
template <class Pay>
RuleAnswer Sign(CallContext& context, const Documents& documents, const std::optional<std::string>& owner,
                const std::optional<std::string>& recruitId, Pay pay) {
    // The world and the account must both be set in the context before this point.
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    // An absent owner compares unequal to the account, so it is refused as well.
    if (owner != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    std::shared_ptr<RecruitList> list;
    std::shared_ptr<PlayerResponse> recruit;
    for (const auto& record : world.All(RecruitList::Desc())) {
        auto candidate = std::static_pointer_cast<RecruitList>(record);
        // Lists belong to an account by the start of their id: for the account "me",
        // "me-academy-1" is searched and "bot-academy-1" is not.
        if (!candidate->Identifier || !candidate->Identifier->starts_with(account + "-academy-") || !candidate->Players)
            continue;
        for (const auto& listed : *candidate->Players) {
            // The Identifier test matters when recruitId is absent: two empty optionals are equal,
            // so a listed player without an id would otherwise match.
            if (listed && listed->Identifier && listed->Identifier == recruitId) {
                list = candidate;
                recruit = listed;
            }
        }
    }
    if (!recruit) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto record = std::dynamic_pointer_cast<club::ClubResponse>(world.Find(club::ClubResponse::Desc(), account));
    if (!record || !record->AcademyFacility) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const club::ClubRecord config(documents.club);
    // Only junior contracts take up academy places; the account's other players are not counted.
    std::int32_t juniors = 0;
    for (const auto& owned : world.OwnedBy(PlayerResponse::Desc(), account)) {
        const auto& contract = static_cast<const PlayerResponse&>(*owned).Contract;
        if (contract && contract->ContractType == ContractType::JUNIOR) ++juniors;
    }
    const std::int32_t places = Academy::MaxSlots(record->AcademyFacility, config);
    const std::int32_t picks = Academy::MaxPicks(record->AcademyFacility, config);
    const auto made = Academy::GetPicksInCurrentCycle(record->AcademyFacility, Academy::LeagueRecord(documents.league));
    // A negative limit means no limit. With 5 places, 4 juniors leave room for one more and 5 are
    // refused; picks in the current cycle are compared in the same way.
    if ((places >= 0 && juniors >= places) || (picks >= 0 && static_cast<std::int32_t>(made->size()) >= picks))
        return RuleAnswer::Fail(calls::RequestStatusCode::InsufficientSpace);
    // Payment comes after all other checks, so a signing refused above costs nothing, and a failed
    // payment returns before any record here is changed.
    const auto code = pay(*recruit);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);

    // A configuration without an academy section gives a contract of zero days.
    const std::uint32_t days = documents.club->AcademyFacility ? documents.club->AcademyFacility->AcademyContractDurationDays : 0;
    recruit->Owner = account;
    // The JUNIOR type is what the count of places looks for at the next signing.
    recruit->Contract = std::make_shared<player::PlayerContract>(
        account, ContractType::JUNIOR, context.now, TimeSpan::FromTicks(std::int64_t{days} * TimeSpan::kTicksPerDay),
        recruit->DailySalary);
    recruit->FormationSlot = FormationSlot::NONE;
    world.Put(*recruit);
    // Taking the recruit off the list keeps the same player from being signed again. The recruit
    // pointer still holds the player after the entry is erased.
    std::erase_if(*list->Players, [&](const auto& listed) { return listed && listed->Identifier == recruitId; });
    world.Put(*list);
    // The pick is saved with the club's academy, which is where the pick limit is read from at the
    // next signing.
    auto pick = std::make_shared<club::PickSnapshot>();
    pick->Timestamp = context.now;
    pick->PlayerId = recruitId;
    Academy::AddPick(record->AcademyFacility, config, std::move(pick));
    world.Put(*record);
    documents.activities.Report(world, RewardTrackTriggerType::SIGN_JUNIOR_PLAYER, 1, context.now);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {recruit}};
}

}  // namespace

void AddAcademyRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::ClubConfig> club,
                     std::shared_ptr<const ::Config::LeagueConfig> league, Activities activities) {
    const Documents documents{std::move(club), std::move(league), std::move(activities)};
    rules.Add("PlayerRouting", "SignAcademyRecruitPlayer", [documents](CallContext& context) {
        const auto& request = AcademyRequestAt<player::AcademyRecruitSignRequest>(context);
        // Capturing by reference is enough, because Sign calls the payment before it returns. The
        // recruit's Identifier can be dereferenced, since Sign matches only players that have one.
        return Sign(context, documents, request.Identifier, request.Player, [&](const PlayerResponse& recruit) {
            return Wallet(*context.world, *context.account, context.now)
                .Charge(Currency::COIN, CoinCost(*documents.club, recruit), TransactionLabel::SIGN_ACADEMY_PLAYER, *recruit.Identifier);
        });
    });
    rules.Add("InventoryItemRouting", "UseDraftCard", [documents](CallContext& context) {
        const auto& request = AcademyRequestAt<inventory::DraftCardUseRequest>(context);
        return Sign(context, documents, request.UserId, request.PlayerId, [&](const PlayerResponse&) {
            const auto card = request.Identifier
                                  ? std::dynamic_pointer_cast<inventory::CardResponse>(
                                        context.world->Find(inventory::CardResponse::Desc(), *request.Identifier))
                                  : nullptr;
            // The card must exist, belong to the account and be a draft card; an absent card id
            // ends here too, as a null card.
            if (!card || card->Owner != context.account || card->CardType != ::Enum::Services::InventoryItem::CardType::DRAFT)
                return calls::RequestStatusCode::HttpForbidden;
            // The card itself is the price. It is spent only once the recruit has been found and
            // there is room for the signing.
            context.world->Remove(inventory::CardResponse::Desc(), *request.Identifier);
            return calls::RequestStatusCode::HttpOK;
        });
    });
}

}  // namespace tools::local_service::rules
