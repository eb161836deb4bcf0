/*
 * Turns one service record, the configuration, the regenerated energy, the scout flag and the loan
 * into the flat player values that screens read. Construction validates the record and resolves
 * the configuration sections first, then fills the members in numbered steps, some of which need
 * results of earlier ones. Averages at other positions are left to a function that shares
 * ownership of the record and document and computes them on request. The slot queries go through
 * that function, and the tier queries map its result onto the stored tiers. Transfer eligibility
 * reads the signed-in id again at each call.
 */
#include "client_data/player/containers/player_data_container.h"

#include <algorithm>
#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/values/value_converter.h"
#include "network/config/player/generation.h"
#include "network/config/player/positions.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_records.h"
#include "network/rules/positions/player_utils.h"
#include "network/rules/skill/player_response_extensions.h"
#include "network/rules/skill/skill_map.h"
#include "platform/errors/errors.h"

namespace client_data::player::containers {

namespace {

using detail::TextOf;
using ::Enum::Services::Player::ComfortLevel;
namespace PlayerUtils = network::rules::PlayerUtils;
namespace ResponseExtensions = ::Message::Services::Player::PlayerResponseExtensions;

// The record's position averages over what it captured: the record and the
// document, both shared and never changed.
class PositionAverage {
public:
    PositionAverage(std::shared_ptr<const PlayerResponse> response, PlayerDocument document, double wrongSidePenalty)
        : response_(std::move(response)), document_(std::move(document)), wrongSidePenalty_(wrongSidePenalty) {}

    // Gives the weighted average of the player's current skill values for a position, less the
    // wrong-side penalty where one applies. It works from the captured record and document on each
    // call and caches nothing.
    AverageSkillDataContainer operator()(SidedPlayingPosition spp) const {
        // DEFAULT stands for no particular position, as for a benched player, so the main
        // position's average is returned and the penalty below is not reached.
        if (spp == SidedPlayingPosition::DEFAULT) {
            return AverageSkillDataContainer(ResponseExtensions::CurrentRoleAverageSkill(*response_, *document_));
        }
        const PlayingPosition position = PlayerUtils::ToPlayingPosition(spp);
        double average = network::rules::SkillMap::ByPosition(*document_, position)
                             .CalculateAverageSkill(response_->Skills, [](const auto& skill) { return skill.Value; });
        // Positions that don't depend on a foot skip the charge whatever the preferred side. With
        // a side midfielder average of 64 and a penalty of 5, a left-footed player gets 64 on the
        // left and 59 on the right.
        if (PlayerUtils::DependsOnFoot(position) && !PlayerUtils::HasFoot(response_->PreferredSide, PlayerUtils::ToFoot(spp))) {
            average -= wrongSidePenalty_;
        }
        return AverageSkillDataContainer(average);
    }

private:
    // Shared ownership keeps both alive for as long as a copy of the function exists, even after
    // the container that made it is gone.
    std::shared_ptr<const PlayerResponse> response_;
    PlayerDocument document_;
    double wrongSidePenalty_;
};

// Wraps the list in a shared pointer to const, so copying a player copies a pointer and not the
// positions.
SidedPlayingPositions PositionsAt(const std::shared_ptr<const PlayerResponse>& response, const PlayerDocument& document,
                                  ComfortLevel level) {
    return std::make_shared<const std::vector<SidedPlayingPosition>>(
        ResponseExtensions::GetSidedPlayingPositions(response, document, level));
}

}  // namespace

// ---- status effects ----

StatusEffectDataContainer::StatusEffectDataContainer(const StatusEffectData& effect)
    : statusEffectType_(effect.Type), duration_(network::core::time::ServerTime::ToLocalUtc(effect.EndTime)) {}

std::vector<StatusEffectDataContainer> StatusEffectDataContainer::CreateMany(
    const common::reflection::Array<std::shared_ptr<StatusEffectData>>& effects) {
    std::vector<StatusEffectDataContainer> made;
    if (!effects) return made;
    made.reserve(effects->size());
    for (const auto& effect : *effects) {
        // An absent element stops the whole conversion, so a caller gets a full list or an error,
        // not a shortened list.
        if (!effect) throw platform::errors::MakeArgumentNullError("effects");
        made.emplace_back(*effect);
    }
    return made;
}

// ---- player ----

PlayerDataContainer::PlayerDataContainer(const PlayerContainerConfigs& config, std::shared_ptr<const PlayerResponse> response,
                                         float energy, bool hasScoutReservation,
                                         transfer::loans::PlayerLoanDataContainer playerLoanData) {
    // These checks come before the first dereference. The lists they cover are read
    // unconditionally further down, while Records, Analysis, Contract and RatingHistory may be
    // absent and are tested where they are used.
    if (!response) throw platform::errors::MakeArgumentNullError("response");
    if (!response->Skills) throw platform::errors::MakeArgumentError("The player record has no skills", "response");
    if (!response->PlayerTraits) throw platform::errors::MakeArgumentError("The player record has no traits", "response");
    if (!response->StatusEffects) {
        throw platform::errors::MakeArgumentError("The player record has no status effects", "response");
    }
    const PlayerConfigs playerConfigs(config.Value1(), config.Value2());
    const ::Config::PlayerConfig& document = detail::PlayerDocumentOf(playerConfigs);
    const PlayerDocument& documentPtr = config.Value2();
    // The sections are resolved before a member is assigned, so an incomplete document fails here
    // with InvalidOperationError.
    const auto& skills = detail::Section(document.Skills, "Skills");
    const auto& generation = detail::Section(document.PlayerGeneration, "PlayerGeneration");
    const auto& positions = detail::Section(document.Position, "Position");
    const auto& ratingHistory = detail::Section(document.RatingHistory, "RatingHistory");
    const PlayerResponse& record = *response;

    // 1. The main position's average.
    const double currentSkill = ResponseExtensions::CurrentRoleAverageSkill(record, document);
    // The fraction is dropped, not rounded, so 61.9 counts as 61 against an ability slot's
    // required skill: a slot asking for 61 is claimable and one asking for 62 is not.
    const std::int32_t intSkill = detail::TruncateToInt(currentSkill);

    // 2. Identity, condition, slot, rating and the outside collection's fields.
    storedSkillTierValues_ = skills.SkillTiers;
    guid_ = TextOf(record.Identifier);
    firstName_ = TextOf(record.FirstName);
    lastName_ = TextOf(record.LastName);
    jerseyNumber_ = record.JerseyNumber;
    nationality_ = record.Nationality;
    age_ = record.Age;
    height_ = static_cast<float>(record.Height);
    weight_ = static_cast<float>(record.Weight);
    // The energy comes from the argument, because the record's own value is the stored one and not
    // the regenerated one. Ties go to the even percentage: 0.745 gives 74 and 0.755 gives 76.
    energy_ = values::ValueConverter::ToIntRange100Round(energy);
    morale_ = values::ValueConverter::ToIntRange100Round(record.Morale);
    teamFormationSlot_ = record.FormationSlot;
    // Ties again go to even, so 6.25 becomes 6.2 and 6.75 becomes 6.8. A record without game
    // records counts as 0.
    rating_ = static_cast<float>(values::ValueConverter::RoundHalfEven(record.Records ? record.Records->RatingAvg() : 0.0, 1));
    externalId_ = TextOf(record.ExternalId);
    externalImage_ = TextOf(record.ExternalImage);
    externalCollection_ = TextOf(record.ExternalCollection);
    externalRef_ = TextOf(record.ExternalRef);

    // 3. Ability slots, numbered in record order.
    specialAbilities_ = CreateSpecialAbilities(playerConfigs, record.SpecialAbilities, intSkill);

    // 4, 5.
    matchesLeft_ = record.MatchesLeft;
    waitingForConversion_ = !externalRef_.empty();
    // The colour is chosen from the records themselves, not from the rounded rating_. An average
    // of 6.98 is therefore shown as 7.0 but still takes the tier below 7.
    ratingColor_ = detail::RatingColor(ratingHistory, record.Records);

    // 6. The analysis states the traits are revealed by.
    std::int32_t knownSkillsProgress = 0;
    std::shared_ptr<::Config::AnalysisStep> step;
    // The index is what the next call needs; knownSkillsProgress and step are filled by this call
    // too but are not read afterwards.
    const std::int32_t stepIndex = ::Config::PlayerExtensions::CurrentAnalysisStep(
        skills.Analysis, record.Skills, record.SpecialAbilities, knownSkillsProgress, step);
    const auto progress = record.Analysis ? record.Analysis->Progress : nullptr;
    // Keeps the state of each step and drops the overall state. A target stage outside the
    // configured steps raises ArgumentOutOfRangeError, which ends construction.
    const AnalysisStates stepStates = GetAnalysisStates(documentPtr, stepIndex, progress).second;

    // 7. Traits in display order, each at the player's level of it.
    auto traits = std::make_shared<std::vector<PlayerTraitLevelDataContainer>>();
    // The configuration decides which traits appear and in what order. A trait the player doesn't
    // hold stays at level 0, a held trait that isn't configured is left out, and the first match
    // wins if a type is held twice.
    for (const auto& type : ::Config::PlayerExtensions::OrderedAndFilteredTraits(generation.TraitTypeLevelList)) {
        std::int32_t level = 0;
        for (const auto& held : *record.PlayerTraits) {
            if (held && held->TraitType == type->TraitType) {
                level = held->TraitLevel;
                break;
            }
        }
        traits->emplace_back(playerConfigs, *type, &stepStates, level, std::nullopt);
    }
    playerTraits_ = std::move(traits);

    // 8, 9.
    averageSkill_ = AverageSkillDataContainer(currentSkill);
    // Needs the tiers stored in step 2; moving this above that assignment would look the skill up
    // in an empty list.
    skillTier_ = SkillTierDataContainer(storedSkillTierValues_, currentSkill);
    potentialSkill_ = PlayerPotentialRangeDataContainer(ResponseExtensions::PotentialRoleAverageSkillRange(response, documentPtr));

    // 10.
    positionAverage_ = PositionAverage(response, documentPtr, positions.WrongSidePenalty);

    // 11. Positions, money, contract and loan, ownership.
    preferredSide_ = record.PreferredSide;
    playingPositions_ = PositionsAt(response, documentPtr, ComfortLevel::GOOD);
    suboptimalPlayingPositions_ = PositionsAt(response, documentPtr, ComfortLevel::NEUTRAL);
    mainPlayingPosition_ = record.MainPlayingPosition;
    specialFormationSlots_ = record.SpecialFormationSlots;
    const std::uint32_t seasonDays = ::Config::PlayerExtensions::DurationDays(config.Value3(), 1);
    // Both factors are widened before multiplying, so the product is formed in 64 bits. A daily
    // salary of 100 over a 14-day season gives 1400.
    currentSeasonalSalary_ = std::int64_t{record.DailySalary} * std::int64_t{seasonDays};
    currentValue_ = record.PlayerValue;
    isAcademyPlayer_ = record.IsAcademyPlayer();
    isListed_ = record.Contract && record.Contract->HasTransferAuctionListing();
    // An absent contract, an absent loan id and an empty one all leave loanGuid_ empty, which
    // HasActiveLoan reads as no loan.
    if (record.Contract && record.Contract->TransferLoan && !record.Contract->TransferLoan->empty()) {
        loanGuid_ = *record.Contract->TransferLoan;
    }
    loan_ = std::move(playerLoanData);
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // The has_value test is needed because two empty optionals compare equal: without it a player
    // with no owner would count as mine while nobody is signed in.
    isMyPlayer_ = me.has_value() && record.Owner == me;
    hasRatingHistory_ = record.RatingHistory && !record.RatingHistory->empty();
    hasScoutReservation_ = hasScoutReservation;
    isEventPlayer_ = record.EventPlayerDefinitionId && !record.EventPlayerDefinitionId->empty();
    ownerGuid_ = TextOf(record.Owner);

    // 12. One effect per kind, the first of each.
    auto effects = std::make_shared<std::map<PlayerStatusEffect, StatusEffectDataContainer>>();
    for (StatusEffectDataContainer& effect : StatusEffectDataContainer::CreateMany(record.StatusEffects)) {
        // try_emplace leaves an existing entry alone, which is what makes the first effect of a
        // kind win; assigning by key would keep the last.
        effects->try_emplace(effect.StatusEffectType(), effect);
    }
    statusEffects_ = std::move(effects);
}

Role PlayerDataContainer::PreferredRole() const { return PlayerUtils::ToRole(mainPlayingPosition_); }

AverageSkillDataContainer PlayerDataContainer::GetAverageSkillAtSlot(FormationSlot slot) const {
    // A default-constructed player holds an empty function, and calling that would throw
    // std::bad_function_call.
    if (!positionAverage_) return {};
    return positionAverage_(PlayerUtils::ToSidedPlayingPosition(slot));
}

SkillTierDataContainer PlayerDataContainer::GetSkillTierAtSlot(FormationSlot slot) const {
    // Takes the unconverted average, so the tier is chosen from the exact value and not from a
    // whole number prepared for display.
    return SkillTierDataContainer(storedSkillTierValues_, GetAverageSkillAtSlot(slot).UnconvertedSkillAverage());
}

bool PlayerDataContainer::IsCaptain() const {
    return specialFormationSlots_ && std::ranges::find(*specialFormationSlots_, SpecialFormationSlot::TEAM_CAPTAIN) !=
                                         specialFormationSlots_->end();
}

bool PlayerDataContainer::CanTransfer() const {
    // Read at call time, so the answer follows a change of signed-in team, whereas isMyPlayer_
    // keeps what was true at construction. With nobody signed in the result is false.
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    return !isListed_ && me.has_value() && ownerGuid_ == *me && !HasActiveLoan() && !isAcademyPlayer_;
}

StatusEffectDataContainer PlayerDataContainer::Injury() const {
    if (!statusEffects_) return {};
    const auto found = statusEffects_->find(PlayerStatusEffect::INJURED);
    // The default record also has the type INJURED, so the returned type can't tell an injured
    // player from a fit one; IsInjured does.
    return found == statusEffects_->end() ? StatusEffectDataContainer() : found->second;
}

}  // namespace client_data::player::containers
