/*
 * Handles the PerformTraining call by turning each card use of a request into one training
 * session. Perform checks the request and the club, then takes the uses in order: it spends the
 * card, picks the players, takes a slot, charges coins once the free slots are gone, lowers energy
 * and records the session. The slot counts, the wallet and the club record are shared by all uses
 * of a request, so earlier uses decide what later ones pay or whether they are refused. Writes go
 * to the call's transaction; Perform undoes nothing itself when a later use fails.
 */
#include "tools/local_service/rules/club/training_rules.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "network/config/card/card_kinds.h"
#include "network/config/club/training_values.h"
#include "network/config/player/skills.h"
#include "network/config/values/shared_values.h"
#include "network/message_rules/club/training_rules.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/facilities.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/inventory_item/training_card_effects.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/skills.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace club = ::Message::Services::Club;
namespace inventory = ::Message::Services::InventoryItem;
namespace player = ::Message::Services::Player;
namespace Training = club::TrainingFacilityDataExtensions;
using player::PlayerResponse;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;
using CardType = ::Enum::Services::InventoryItem::CardType;
using ContractType = ::Enum::Services::Player::PlayerContractType;

// The handler keeps a copy of this, so the raw pointers that CategoryOf and TargetValues return
// stay valid for the whole call.
struct Documents {
    std::shared_ptr<const ::Config::ClubConfig> club;
    std::shared_ptr<const ::Config::CardConfig> cards;
};

// Null both for a target that cannot be trained and for a category the document leaves out;
// Perform answers either with HttpBadRequest. The pointer belongs to the config and must not
// outlive it.
const ::Config::TrainingCategoryValues* CategoryOf(const ::Config::ClubConfig& config, Target target) {
    const auto& values = config.TrainingFacility;
    if (!values) return nullptr;
    switch (target) {
        case Target::PLAYER: return values->Individual.get();
        case Target::TEAM_SENIORS: return values->Team.get();
        case Target::TEAM_JUNIORS: return values->Academy.get();
        default: return nullptr;
    }
}

// A linear search where the first entry for the target wins. Null is no error for the callers: the
// use then costs no energy and the number of players is not capped.
const ::Config::InventoryItem::TrainingCardTargetTypeData* TargetValues(const ::Config::CardConfig& config, Target target) {
    if (!config.TrainingCards || !config.TrainingCards->TrainingCardTargetTypes) return nullptr;
    for (const auto& values : *config.TrainingCards->TrainingCardTargetTypes)
        if (values && values->Target == target) return values.get();
    return nullptr;
}

// The default branch stands for the juniors. That holds because Perform has already refused,
// through CategoryOf, a target other than the three; a new target needs its own case here and in
// PlainTrigger.
RewardTrackTriggerType TargetTrigger(Target target, bool free) {
    switch (target) {
        case Target::PLAYER:
            return free ? RewardTrackTriggerType::PERFORM_INDIVIDUAL_FREE_TRAINING : RewardTrackTriggerType::PERFORM_INDIVIDUAL_EXTRA_TRAINING;
        case Target::TEAM_SENIORS:
            return free ? RewardTrackTriggerType::PERFORM_SENIOR_FREE_TRAINING : RewardTrackTriggerType::PERFORM_SENIOR_EXTRA_TRAINING;
        default:
            return free ? RewardTrackTriggerType::PERFORM_JUNIOR_FREE_TRAINING : RewardTrackTriggerType::PERFORM_JUNIOR_EXTRA_TRAINING;
    }
}

RewardTrackTriggerType PlainTrigger(Target target) {
    if (target == Target::PLAYER) return RewardTrackTriggerType::PERFORM_INDIVIDUAL_TRAINING;
    if (target == Target::TEAM_SENIORS) return RewardTrackTriggerType::PERFORM_SENIOR_TRAINING;
    return RewardTrackTriggerType::PERFORM_JUNIOR_TRAINING;
}

// The players a use trains; empty when the target is not the account's.
std::vector<std::shared_ptr<PlayerResponse>> Trained(const CallContext& context, const inventory::TrainingCardUseRequest& use,
                                                     const ::Config::InventoryItem::TrainingCardTargetTypeData* values) {
    std::vector<std::shared_ptr<PlayerResponse>> trained;
    const std::string& account = *context.account;
    // One player is looked up by id. A missing id, an unknown id and another account's player all
    // end in an empty list, which Perform refuses in the same way.
    if (use.TargetType == Target::PLAYER) {
        auto one = use.TargetId ? std::dynamic_pointer_cast<PlayerResponse>(
                                      context.world->Find(PlayerResponse::Desc(), *use.TargetId))
                                : nullptr;
        if (one && one->Owner == account) trained.push_back(std::move(one));
        return trained;
    }
    // For a team the target id is the account itself, not a player; an absent id compares unequal
    // and is refused too.
    if (use.TargetId != account) return trained;
    const bool juniors = use.TargetType == Target::TEAM_JUNIORS;
    for (auto& record : context.world->OwnedBy(PlayerResponse::Desc(), account)) {
        auto one = std::static_pointer_cast<PlayerResponse>(record);
        // A player without a contract counts as a senior.
        const bool junior = one->Contract && one->Contract->ContractType == ContractType::JUNIOR;
        if (junior == juniors) trained.push_back(std::move(one));
    }
    // The min keeps resize from growing the list, which would add null players. With 14 matching
    // players a Max of 11 keeps the first 11 and a Max of 20 keeps all 14; a Max of 0 or less sets
    // no cap.
    if (values && values->NumberOfPlayersAffected && values->NumberOfPlayersAffected->Max > 0)
        trained.resize(std::min<std::size_t>(trained.size(), static_cast<std::size_t>(values->NumberOfPlayersAffected->Max)));
    return trained;
}

RuleAnswer Perform(CallContext& context, const Documents& documents, const Activities& activities) {
    // Only the first request is read, and at() throws if there is none.
    const auto& request = static_cast<const club::TrainRequest&>(*context.requests.at(0));
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    if (request.Identifier != account || !request.TrainingCards) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto record = std::dynamic_pointer_cast<club::ClubResponse>(world.Find(club::ClubResponse::Desc(), account));
    if (!record || !record->TrainingFacility || !record->TrainingFacility->Unlocked())
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const club::ClubRecord config(documents.club);
    // Both counts are taken once and then counted down locally, as the loop itself adds sessions
    // to the facility. With 1 free and 3 unlocked slots, the first use is free, the second and
    // third cost coins and the fourth is refused.
    auto free = Training::GetRemainingFreeTrainingSlots(record->TrainingFacility, config);
    auto unlocked = Training::GetRemainingUnlockedTrainingSlots(record->TrainingFacility, config);
    const std::string basic = documents.cards->TrainingCards && documents.cards->TrainingCards->BasicTrainingCard
                                  ? *documents.cards->TrainingCards->BasicTrainingCard
                                  : std::string();

    Wallet wallet(world, account, context.now);
    auto answer = std::make_shared<club::TrainResponse>();
    answer->Identifier = account;
    answer->TrainingSessions = std::make_shared<std::vector<std::shared_ptr<club::TrainingSessionSnapshot>>>();
    for (const auto& use : *request.TrainingCards) {
        if (!use || use->UserId != account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        const ::Config::TrainingCategoryValues* category = CategoryOf(*documents.club, use->TargetType);
        if (!category) return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
        auto session = std::make_shared<club::TrainingSessionSnapshot>();
        // The basic card skips lookup and removal, so its session keeps the default card type and
        // rarity.
        if (use->Identifier.value_or(std::string()) != basic) {
            const auto card = use->Identifier ? std::dynamic_pointer_cast<inventory::CardResponse>(
                                                    world.Find(inventory::CardResponse::Desc(), *use->Identifier))
                                              : nullptr;
            if (!card || card->Owner != account || card->CardType != CardType::TRAINING)
                return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
            if (card->Training) session->CardType = card->Training->TrainingCardType;
            session->CardRarity = card->Rarity;
            // The type and rarity were copied to the session above, before the card leaves the
            // inventory.
            world.Remove(inventory::CardResponse::Desc(), *use->Identifier);
        }
        const auto* values = TargetValues(*documents.cards, use->TargetType);
        const auto trained = Trained(context, *use, values);
        // This also guards the average below, which divides by the number of trained players.
        if (trained.empty()) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // The test sees the value before the decrement: 1 passes and leaves 0, and 0 is refused.
        // It comes before the charge, so a use without a slot is never billed.
        if (unlocked[use->TargetType]-- <= 0) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        const bool freeSlot = free[use->TargetType] > 0;
        if (freeSlot) {
            --free[use->TargetType];
        } else if (const auto code = wallet.Charge(Currency::COIN, category->Cost, TransactionLabel::TRAIN_PLAYERS);
                   code != RequestStatusCode::HttpOK) {
            return RuleAnswer::Fail(code);
        }

        const double cost = values && values->EnergyCost ? values->EnergyCost->Min : 0;
        session->Timestamp = context.now;
        session->TargetType = use->TargetType;
        session->TrainedPlayers = std::make_shared<std::vector<std::shared_ptr<player::PlayerDevelopResponse>>>();
        double energyChange = 0;
        for (const auto& one : trained) {
            const double before = one->Energy;
            // Energy stops at 0, and the change is measured after that limit. At a cost of 5, a
            // player with 3 energy ends at 0 with a change of -3, not -5; beside one who loses the
            // full 5, the session's average is -4.
            one->Energy = std::max(0.0, one->Energy - cost);
            world.Put(*one);
            auto developed = std::make_shared<player::PlayerDevelopResponse>();
            developed->Identifier = one->Identifier;
            developed->Owner = one->Owner;
            developed->FirstName = one->FirstName;
            developed->LastName = one->LastName;
            developed->Nationality = one->Nationality;
            developed->JerseyNumber = one->JerseyNumber;
            developed->PreferredSide = one->PreferredSide;
            developed->MainPlayingPosition = one->MainPlayingPosition;
            developed->EnergyChange = one->Energy - before;
            // The list is shared with the player record, not copied, so changing it here would
            // change the player as well. A player without skills gets an empty list instead of
            // null.
            developed->Skills = one->Skills ? one->Skills : std::make_shared<std::vector<std::shared_ptr<player::Skill>>>();
            energyChange += developed->EnergyChange;
            session->TrainedPlayers->push_back(std::move(developed));
        }
        session->AverageEnergyDifference = energyChange / static_cast<double>(trained.size());
        // Must come before the push_back, which moves the session away and leaves the pointer
        // null.
        Training::AddTrainingSession(record->TrainingFacility, config, session);
        answer->TrainingSessions->push_back(std::move(session));
        // Three reports per use, from general to specific. A free PLAYER use gives
        // PERFORM_TRAINING, PERFORM_INDIVIDUAL_TRAINING and PERFORM_INDIVIDUAL_FREE_TRAINING, each
        // with amount 1.
        activities.Report(world, RewardTrackTriggerType::PERFORM_TRAINING, 1, context.now);
        activities.Report(world, PlainTrigger(use->TargetType), 1, context.now);
        activities.Report(world, TargetTrigger(use->TargetType, freeSlot), 1, context.now);
    }
    // Stored once, after the loop has added every session to the facility. An empty card list also
    // gets here and answers HttpOK with no sessions.
    world.Put(*record);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(answer)}};
}

}  // namespace

// Perform dereferences both documents without a check, so neither may be null when a call arrives.
// The handler captures its own copies and does not depend on the arguments' lifetime.
void AddTrainingRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::ClubConfig> club,
                      std::shared_ptr<const ::Config::CardConfig> cards, Activities activities) {
    const Documents documents{std::move(club), std::move(cards)};
    rules.Add("ClubRouting", "PerformTraining",
              [documents, activities](CallContext& context) { return Perform(context, documents, activities); });
}

}  // namespace tools::local_service::rules
