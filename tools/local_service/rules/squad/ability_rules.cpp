/*
 * Claims ability slots on the account's players and spends ability cards on them. Both rules first
 * resolve the player and slot through the same lookup, which checks ownership and the index, then
 * change the slot in place and store the whole player. Refusals return before anything is changed,
 * so a card is lost only when it has taken effect. The configuration document supplies the
 * empty-slot ability and the number of levels.
 */
#include "tools/local_service/rules/squad/ability_rules.h"

#include <string>
#include <utility>

#include "network/config/player/special_abilities.h"
#include "network/messages/inventory_item/card_use.h"
#include "network/messages/inventory_item/cards.h"
#include "network/messages/player/ability_kinds.h"
#include "network/messages/player/ability_slot_data.h"
#include "network/messages/player/player_response.h"
#include "network/rules/skill/player_response_extensions.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RequestStatusCode;
using calls::RuleAnswer;
namespace player = ::Message::Services::Player;
namespace inventory = ::Message::Services::InventoryItem;
using player::PlayerResponse;
using AbilityType = ::Enum::Services::Player::SpecialAbilityType;
using CardType = ::Enum::Services::InventoryItem::CardType;

// The cast is unchecked, so T must be the request type of the call the rule is registered for. An
// empty request list makes at() throw.
template <class T>
const T& AbilityRequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// Null covers a missing world, account or id, an unknown record, a record of another type and one
// with another owner. Callers cannot tell these apart and answer Forbidden for all of them.
template <class Record>
std::shared_ptr<Record> OwnedAbilityRecord(const CallContext& context, const std::optional<std::string>& id) {
    if (!context.world || !context.account || !id) return nullptr;
    auto record = std::dynamic_pointer_cast<Record>(context.world->Find(Record::Desc(), *id));
    return record && record->Owner == context.account ? record : nullptr;
}

// The player's slot at `index`; a failure code when there is none.
RequestStatusCode SlotOf(const CallContext& context, const std::optional<std::string>& playerId, std::uint32_t index,
                         std::shared_ptr<PlayerResponse>& owned, std::shared_ptr<player::SpecialAbilityData>& slot) {
    owned = OwnedAbilityRecord<PlayerResponse>(context, playerId);
    if (!owned) return RequestStatusCode::HttpForbidden;
    // The index comes from the request, so it is compared with the size before at() is reached:
    // with 3 slots, index 3 is a bad request. A null entry counts as no slot.
    if (!owned->SpecialAbilities || index >= owned->SpecialAbilities->size() || !owned->SpecialAbilities->at(index))
        return RequestStatusCode::HttpBadRequest;
    // The slot is shared with the player's list, not copied, so a change made through it is part
    // of the player that gets stored.
    slot = owned->SpecialAbilities->at(index);
    return RequestStatusCode::HttpOK;
}

// Put has to come before the move, which leaves the pointer empty.
RuleAnswer AbilityAnswered(CallContext& context, std::shared_ptr<PlayerResponse> changed) {
    context.world->Put(*changed);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(changed)}};
}

}  // namespace

// Each rule holds its own reference to the document, which keeps it alive as long as the rules. It
// must not be null, since the claim rule dereferences it.
void AddAbilityRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> document) {
    rules.Add("PlayerRouting", "ClaimSpecialAbility", [document](CallContext& context) {
        const auto& request = AbilityRequestAt<player::SpecialAbilitySlotRequest>(context);
        std::shared_ptr<PlayerResponse> owned;
        std::shared_ptr<player::SpecialAbilityData> slot;
        if (const auto code = SlotOf(context, request.Identifier, request.SlotIndex, owned, slot); code != RequestStatusCode::HttpOK)
            return RuleAnswer::Fail(code);
        // A repeated claim answers with the player and stores nothing. It is tested before the
        // skill, so a claimed slot is not refused if the average has dropped since.
        if (slot->ClaimData) return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        // An average equal to the requirement is enough; only a lower one is refused.
        if (player::PlayerResponseExtensions::CurrentRoleAverageSkill(*owned, *document) < slot->PlayerSkillRequiredToClaim)
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        slot->ClaimData = std::make_shared<player::SpecialAbilityClaimData>();
        slot->ClaimData->ClaimedAbility = std::make_shared<player::SpecialAbility>();
        // The conditional makes a temporary pointer whose life the reference extends. Without
        // definitions or an empty-slot ability the claim still goes through, and Identifier is
        // left unset by this rule.
        const auto& definitions = document->SpecialAbility ? document->SpecialAbility->Definitions : nullptr;
        if (definitions && definitions->EmptySlotAbility)
            slot->ClaimData->ClaimedAbility->Identifier = definitions->EmptySlotAbility->Identifier;
        return AbilityAnswered(context, std::move(owned));
    });

    rules.Add("InventoryItemRouting", "UseSpecialAbilityCard", [document](CallContext& context) {
        const auto& request = AbilityRequestAt<inventory::SpecialAbilityCardUseRequest>(context);
        const auto card = OwnedAbilityRecord<inventory::CardResponse>(context, request.Identifier);
        if (!card) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        std::shared_ptr<PlayerResponse> owned;
        std::shared_ptr<player::SpecialAbilityData> slot;
        if (const auto code = SlotOf(context, request.PlayerId, request.SlotIndex, owned, slot); code != RequestStatusCode::HttpOK)
            return RuleAnswer::Fail(code);
        // A card works only on a slot that has been claimed before.
        if (!slot->ClaimData || !slot->ClaimData->ClaimedAbility) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        auto& claim = *slot->ClaimData;
        const AbilityType held = claim.ClaimedAbility->Type;
        if (card->CardType == CardType::SPECIAL_ABILITY_ASSIGN && card->SpecialAbilityAssign &&
            card->SpecialAbilityAssign->Ability && held == AbilityType::EMPTY_SLOT) {
            // The ability is copied, so the player does not share the object with the card that is
            // removed below.
            claim.ClaimedAbility = std::make_shared<player::SpecialAbility>(*card->SpecialAbilityAssign->Ability);
            claim.Level = 0;
        } else if (card->CardType == CardType::SPECIAL_ABILITY_UPGRADE &&
                   (held == AbilityType::MATCH_ABILITY || held == AbilityType::SKILL_BONUS)) {
            const auto& levels = document->SpecialAbility ? document->SpecialAbility->Levels : nullptr;
            // Levels count from 0. With 3 levels, a claim at 1 passes (2 < 3) and rises to 2,
            // while one at 2 is refused (3 >= 3).
            if (!levels || claim.Level + 1 >= levels->size()) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
            ++claim.Level;
        } else {
            // Reached by an assign card on a filled slot, an upgrade card on an empty one, and
            // cards of other types.
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        }
        // The card is removed last, after each path that can refuse, so a refused use leaves it
        // with the account.
        context.world->Remove(inventory::CardResponse::Desc(), *card->Identifier);
        return AbilityAnswered(context, std::move(owned));
    });
}

}  // namespace tools::local_service::rules
