/*
 * Builds the effect tables of match and training cards from constants in the code and serves them
 * through two calls. For a card type, TableOf runs one of the two Fill functions once per rarity
 * in kRarities, passing the rarity's strength as the scale, and collects the results in one
 * response. A Fill function returns false for a type it does not know, which makes the whole table
 * null, and the call handlers leave that type out of the answer. No state is kept between calls.
 */
#include "tools/local_service/rules/economy/card_effect_rules.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "network/core/enums/player.h"
#include "network/messages/player/skills.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace inventory = ::Message::Services::InventoryItem;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using TrainingCardType = ::Enum::Services::InventoryItem::TrainingCardType;
using Rarity = ::Enum::Services::InventoryItem::CardRarity;
using Slot = ::Enum::Services::Player::FormationSlot;
using SpecialSlot = ::Enum::Services::Player::SpecialFormationSlot;
using SkillType = ::Enum::Services::Player::SkillType;

// Each rarity a step stronger than the one before.
constexpr std::array<std::pair<Rarity, double>, 3> kRarities{
    {{Rarity::COMMON, 1.0}, {Rarity::RARE, 2.0}, {Rarity::EPIC, 3.0}}};

// Training card types from 100 to 119 each stand for one skill, numbered 0 to 19 by subtracting
// the first value.
constexpr int kFirstSkillCard = 100;
constexpr int kSkillCount = 20;

template <class T>
std::shared_ptr<std::vector<T>> ListOf(std::vector<T> values) {
    return std::make_shared<std::vector<T>>(std::move(values));
}

// Both ends are included and 105 is left out, so 102 to 108 gives 102, 103, 104, 106, 107 and 108.
std::vector<Slot> SlotsBetween(int first, int last) {
    std::vector<Slot> slots;
    for (int slot = first; slot <= last; ++slot) {
        if (slot != 105) slots.push_back(static_cast<Slot>(slot));
    }
    return slots;
}

// The values of a match card of `type` at strength `scale`; false for a type of no card.
bool FillMatchEffect(MatchCardType type, double scale, inventory::MatchCardEffectValues& effect) {
    // Set even for an unknown type, which does no harm because TableOf drops the effect when this
    // returns false.
    effect.UseCount = 1;
    switch (type) {
        case MatchCardType::BRICK_WALL:
            // The scale changes the strength but not the duration or the slots: here COMMON shows
            // 5, RARE 10 and EPIC 15, each for a duration of 15. Fields that a case does not set
            // keep their defaults.
            effect.DisplayValue = 5 * scale;
            effect.Duration = 15;
            effect.AffectedSlots = ListOf(SlotsBetween(117, 124));
            return true;
        case MatchCardType::ENERGY_BOOST:
            effect.DisplayValue = 10 * scale;
            // Display value and boost must be changed together: RARE shows 20 and boosts by 0.2.
            effect.EnergyBoost = 0.1 * scale;
            return true;
        case MatchCardType::OH_CAPTAIN_MY_CAPTAIN:
            effect.DisplayValue = 5 * scale;
            effect.Duration = 20;
            effect.MoraleBoost = 0.1 * scale;
            effect.AffectedSpecialSlots = ListOf<SpecialSlot>({SpecialSlot::TEAM_CAPTAIN});
            return true;
        case MatchCardType::THE_GREAT_DANE:
            effect.DisplayValue = 8 * scale;
            effect.Duration = 10;
            effect.AffectedSlots = ListOf<Slot>({Slot::GOALKEEPER});
            return true;
        case MatchCardType::TIKI_TAKA:
            effect.DisplayValue = 5 * scale;
            effect.Duration = 15;
            effect.AffectedSlots = ListOf(SlotsBetween(106, 116));
            return true;
        case MatchCardType::GOLAZO:
            effect.DisplayValue = 10 * scale;
            effect.Duration = 5;
            effect.AffectedSlots = ListOf(SlotsBetween(102, 108));
            return true;
        default:
            return false;
    }
}

bool FillTrainingEffect(TrainingCardType type, double scale, inventory::TrainingCardEffectValues& effect) {
    const int value = static_cast<int>(type);
    auto select = std::make_shared<::Message::Services::Player::SkillsToSelectRange>();
    if (type == TrainingCardType::BASIC) {
        std::vector<SkillType> all;
        // Casts the numbers 0 to 19 straight to skill types, so kSkillCount has to keep in step
        // with the enumeration.
        for (int skill = 0; skill < kSkillCount; ++skill) all.push_back(static_cast<SkillType>(skill));
        effect.SkillDistributionSet = ListOf(std::move(all));
        select->Min = 1;
        select->Max = 3;
    } else if (value >= kFirstSkillCard && value < kFirstSkillCard + kSkillCount) {
        // Type 107 gives skill 7 as the only choice, so exactly one skill is selected.
        effect.SkillDistributionSet = ListOf<SkillType>({static_cast<SkillType>(value - kFirstSkillCard)});
        select->Min = 1;
        select->Max = 1;
    } else {
        return false;
    }
    effect.SkillsToSelect = std::move(select);
    // The points equal the scale, 1 to 3 by rarity, for the basic card and the skill cards alike.
    effect.SkillPointsToDistribute = scale;
    return true;
}

// Fill has to take the type, the scale and the effect to write to, and report whether the type is
// known. The entry type is derived from the response's own Rarities list, so one template serves
// both kinds of card.
template <class Response, class Values, class Type, class Fill>
std::shared_ptr<Response> TableOf(Type type, Fill fill) {
    using Entry = typename decltype(Response::Rarities)::element_type::value_type::element_type;
    auto response = std::make_shared<Response>();
    response->Type = type;
    response->Rarities = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    for (const auto& [rarity, scale] : kRarities) {
        auto effect = std::make_shared<Values>();
        // All or nothing: an unknown type already fails at the first rarity, and no partly filled
        // table gets out.
        if (!fill(type, scale, *effect)) return nullptr;
        auto entry = std::make_shared<Entry>();
        entry->Rarity = rarity;
        entry->Effect = std::move(effect);
        response->Rarities->push_back(std::move(entry));
    }
    return response;
}

}  // namespace

std::shared_ptr<inventory::MatchCardEffectResponse> MatchCardEffectsOf(MatchCardType type) {
    return TableOf<inventory::MatchCardEffectResponse, inventory::MatchCardEffectValues>(type, &FillMatchEffect);
}

std::shared_ptr<inventory::TrainingCardEffectResponse> TrainingCardEffectsOf(TrainingCardType type) {
    return TableOf<inventory::TrainingCardEffectResponse, inventory::TrainingCardEffectValues>(type, &FillTrainingEffect);
}

// Both handlers answer a batch in request order. Unknown types are skipped without an error, so
// there can be fewer records than requests, and a caller should match them by Type and not by
// position.
void AddCardEffectRules(calls::RuleSet& rules) {
    rules.Add("InventoryItemRouting", "GetMatchCardEffect", [](CallContext& context) {
        RuleAnswer answer;
        for (const auto& request : context.requests) {
            if (auto table = MatchCardEffectsOf(static_cast<const inventory::MatchCardEffectRequest&>(*request).Type))
                answer.records.push_back(std::move(table));
        }
        return answer;
    });
    rules.Add("InventoryItemRouting", "GetTrainingCardEffect", [](CallContext& context) {
        RuleAnswer answer;
        for (const auto& request : context.requests) {
            // The cast is unchecked and relies on this route carrying training card requests.
            if (auto table = TrainingCardEffectsOf(static_cast<const inventory::TrainingCardEffectRequest&>(*request).Type))
                answer.records.push_back(std::move(table));
        }
        return answer;
    });
}

}  // namespace tools::local_service::rules
