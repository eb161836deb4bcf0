/*
 * Keeps one player's state through a live match and also rebuilds it from a finished match's
 * report. Setup copies or derives the base fields. Cards, injuries and red cards then change
 * energy, a skill bonus and flags, and the skill getters combine these with the base average on
 * each call, so no adjusted skill is stored. Shared lists and maps are replaced with new ones
 * instead of being edited, which keeps earlier copies of the record unchanged.
 */
#include "client_data/match/live/live_player_data_container.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "client_data/player/containers/container_configs.h"
#include "client_data/values/value_converter.h"
#include "network/config/player/resources.h"
#include "network/config/player/skills.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/rules/positions/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace client_data::match::live {

namespace {

using RecordType = ::Enum::Services::Player::PlayerRecordType;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using ::client_data::values::ValueConverter;

using platform::errors::Need;

LivePlayerDataContainer::FormationSlotTimeMap OneSlot(FormationSlot slot) {
    return std::make_shared<const std::map<FormationSlot, float>>(std::map<FormationSlot, float>{{slot, 0.0f}});
}

// Absent text becomes empty. For the external id this matters, since IsExternalPlayer tests for an
// empty text.
std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

SidedPlayingPositions PositionsOf(std::vector<::Enum::Services::Player::SidedPlayingPosition> positions) {
    return std::make_shared<const std::vector<::Enum::Services::Player::SidedPlayingPosition>>(std::move(positions));
}

// The first tier reached, in configured order; the unrated colour when none
// is or the tier reached has no colour.
std::optional<std::string> RatingColorOf(const ::Config::PlayerRatingHistoryValues& ratingHistory, double average) {
    if (ratingHistory.Tiers) {
        // Because the first match wins, tiers need to be listed from the highest threshold down.
        // With thresholds 8, 6, 0 and an average of 7, the 8 is skipped and the 6 is taken; listed
        // as 0, 6, 8 the same average would stop at 0.
        for (const auto& tier : *ratingHistory.Tiers) {
            // The negated comparison also skips a tier when the average is not a number, which
            // then ends at the unrated colour.
            if (!tier || !(tier->RatingThreshold <= average)) continue;
            if (tier->Color) return tier->Color;
            // A reached tier without a colour ends the search; later tiers are not tried.
            break;
        }
    }
    return ratingHistory.UnratedTier ? ratingHistory.UnratedTier->Color : std::nullopt;
}

// Clamps while the value is still 64 bits wide, so the cast cannot change it: 2147483647 + 5 gives
// 2147483647.
std::int32_t SaturatedInt(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

LivePlayerDataContainer::LivePlayerDataContainer(const PlayerDataContainer& player)
    : guid_(player.GUID()),
      firstName_(player.FirstName()),
      lastName_(player.LastName()),
      jerseyNumber_(player.JerseyNumber()),
      playingPositions_(player.PlayingPositions()),
      suboptimalPlayingPositions_(player.SuboptimalPlayingPositions()),
      teamFormationSlot_(player.TeamFormationSlot()),
      nationality_(player.GetNationality()),
      isAcademyPlayer_(player.IsAcademyPlayer()),
      externalId_(player.ExternalId()),
      externalImage_(player.ExternalImage()),
      externalCollection_(player.ExternalCollection()),
      positionAverage_(player.AverageSkillFromSidedPlayingPositionFunction()),
      specialAbilities_(player.SpecialAbilities()),
      energy_(player.Energy()),
      morale_(player.Morale()),
      rating_(player.Rating()),
      ratingColor_(player.RatingColor()),
      storedSkillTierValues_(player.StoredSkillTierValues()) {
    std::vector<PlayerStatusEffect> effects;
    if (const auto& map = player.StatusEffects()) {
        effects.reserve(map->size());
        // Only the kind of each effect is kept; the rest of the map entry is dropped.
        for (const auto& entry : *map) effects.push_back(entry.second.StatusEffectType());
    }
    statusEffects_ = std::make_shared<const std::vector<PlayerStatusEffect>>(std::move(effects));
    // Has to follow the initialisation of teamFormationSlot_, since it starts the slot-time map
    // with that slot.
    ClearMatch();
}

LivePlayerDataContainer::LivePlayerDataContainer(
    const PlayerConfigRecord& config, const ::Message::Services::Match::ProcessedMatchReportPlayer& report,
    const std::shared_ptr<const ::Message::Services::Player::PlayerResponse>& response) {
    namespace Extensions = ::Message::Services::Player::PlayerResponseExtensions;
    using ::client_data::player::containers::detail::Section;
    using ComfortLevel = ::Enum::Services::Player::ComfortLevel;

    // These four checks run before any field is filled, so a missing section raises at once with
    // its name.
    const auto& document = Need(::Config::PlayerConfigExtensions::PlayerConfig(config), "config");
    const auto& player = Need(response, "response");
    const auto& skills = Section(document.Skills, "Skills");
    const auto& ratingHistory = Section(document.RatingHistory, "RatingHistory");
    // May be null. Each use below has its own fallback, so a report without records still gives a
    // complete record.
    const auto& records = report.Records;

    storedSkillTierValues_ = skills.SkillTiers;
    guid_ = TextOf(report.Identifier);
    firstName_ = TextOf(player.FirstName);
    lastName_ = TextOf(player.LastName);
    jerseyNumber_ = player.JerseyNumber;
    nationality_ = player.Nationality;
    externalId_ = TextOf(player.ExternalId);
    externalImage_ = TextOf(player.ExternalImage);
    externalCollection_ = TextOf(player.ExternalCollection);
    isAcademyPlayer_ = player.IsAcademyPlayer();
    playingPositions_ = PositionsOf(Extensions::GetSidedPlayingPositions(response, config, ComfortLevel::GOOD));
    // The two lists differ only in comfort level: GOOD positions count as playing positions,
    // NEUTRAL ones as suboptimal.
    suboptimalPlayingPositions_ =
        PositionsOf(Extensions::GetSidedPlayingPositions(response, config, ComfortLevel::NEUTRAL));
    teamFormationSlot_ = records ? records->FinalFormationSlot : FormationSlot::NONE;
    // Without records the average is taken as 0, so a tier with a threshold of 0 or less still
    // gives its colour.
    ratingColor_ = RatingColorOf(ratingHistory, records ? records->RatingAvg() : 0.0);
    // A summary record has no skill averages by position, so each position answers with the empty
    // average.
    positionAverage_ = [](::Enum::Services::Player::SidedPlayingPosition) { return AverageSkillDataContainer(); };
    energy_ = ValueConverter::ToIntRange100Round(player.Energy);
    morale_ = ValueConverter::ToIntRange100Round(player.Morale);
    rating_ = records ? static_cast<float>(records->RatingSum) : 0.0f;

    // Sums of 32-bit counts wrap, as the record's own counting does.
    const auto count = [&records](RecordType type) -> std::uint32_t { return records ? records->CountRecord(type) : 0u; };
    // INJURED is the only effect a report can yield here. The heavy flag stays false, so
    // GetValueMultiplier gives such a player 0.5, or 0 with a red card.
    statusEffects_ = std::make_shared<const std::vector<PlayerStatusEffect>>(
        count(RecordType::INJURY) > 0 ? std::vector<PlayerStatusEffect>{PlayerStatusEffect::INJURED}
                                      : std::vector<PlayerStatusEffect>());
    yellowCard_ = count(RecordType::YELLOW_CARD) > 0;
    redCard_ = count(RecordType::RED_CARD) > 0;
    const bool onBench = teamFormationSlot_ == FormationSlot::BENCH;
    // The final slot decides the direction: a player who ends on the bench after playing was
    // swapped out, and one who ends elsewhere after being benched was swapped in. A red card rules
    // out both. Without records the slot is NONE, which counts as not on the bench.
    swappedOut_ = onBench && report.HasPlayed() && !redCard_;
    swappedIn_ = !onBench && report.HasBeenBenched() && !redCard_;

    auto slotTimes = std::map<FormationSlot, float>();
    if (records && records->FormationSlotTimes) {
        for (const auto& entry : *records->FormationSlotTimes) {
            if (!entry) continue;
            // Tested on each entry before it is stored, so a later duplicate with time 0 does not
            // take the flag away. A goalkeeper entry with no time does not set it.
            if (entry->Slot == FormationSlot::GOALKEEPER && entry->Time > 0) isGoalkeeper_ = true;
            // A slot listed twice keeps its last time.
            slotTimes.insert_or_assign(entry->Slot, static_cast<float>(entry->Time));
        }
    }
    // Holds just the reported slots, so it can be empty and need not contain the final slot,
    // unlike the map made by ClearMatch.
    formationSlotTime_ = std::make_shared<const std::map<FormationSlot, float>>(std::move(slotTimes));

    passesSuccessful_ = static_cast<std::int32_t>(count(RecordType::PASS_SUCCESS));
    passesAttempted_ = static_cast<std::int32_t>(count(RecordType::PASS_FAIL));
    tackles_ = static_cast<std::int32_t>(count(RecordType::TACKLE_SUCCESS));
    goals_ = static_cast<std::int32_t>(count(RecordType::SHOT_SUCCESS));
    // Goals are part of the shots: 2 scored, 3 blocked and 1 missed give 6 shots and 2 goals.
    shots_ = static_cast<std::int32_t>(count(RecordType::SHOT_SUCCESS) + count(RecordType::SHOT_BLOCKED) +
                                       count(RecordType::SHOT_MISSED));
    assists_ = static_cast<std::int32_t>(count(RecordType::ASSIST_MADE));
    concedes_ = static_cast<std::int32_t>(count(RecordType::GOALKEEPER_SHOT_CONCEDED));
    saves_ = static_cast<std::int32_t>(count(RecordType::GOALKEEPER_SHOT_BLOCKED));
    totalMatchTime_ = static_cast<float>(report.GetTotalMatchTime());
}

// Delegates to the copy constructor, so every field, including the current slot, is in place
// before ClearMatch reads it. Without reset this is a plain copy.
LivePlayerDataContainer::LivePlayerDataContainer(const LivePlayerDataContainer& player, bool reset)
    : LivePlayerDataContainer(player) {
    // The map is never edited in place, so sharing it is a copy of its entries.
    if (reset) ClearMatch();
}

// Energy, morale, rating and the status effects are left alone, so a player who was injured keeps
// the halved skill after a reset. Energy from cards also stays, while the skill bonus is lost.
void LivePlayerDataContainer::ClearMatch() {
    swappedOut_ = swappedIn_ = isGoalkeeper_ = yellowCard_ = redCard_ = heavyInjury_ = false;
    passesAttempted_ = passesSuccessful_ = tackles_ = shots_ = goals_ = assists_ = concedes_ = saves_ = 0;
    valueBonus_ = 0;
    totalMatchTime_ = 0;
    formationSlotTime_ = OneSlot(teamFormationSlot_);
}

// A null list, as in the empty record, counts as not injured.
bool LivePlayerDataContainer::HoldsInjured(const StatusEffectList& effects) {
    return effects && std::find(effects->begin(), effects->end(), PlayerStatusEffect::INJURED) != effects->end();
}

// A red card or a heavy injury gives 0, a normal injury 0.5, and otherwise the result is 1. The
// heavy flag has an effect only while the status list holds INJURED.
float LivePlayerDataContainer::GetValueMultiplier() const {
    float multiplier = redCard_ ? 0.0f : 1.0f;
    if (IsInjured()) multiplier *= heavyInjury_ ? 0.0f : 0.5f;
    return multiplier;
}

AverageSkillDataContainer LivePlayerDataContainer::GetAverageSkillAtSlot(FormationSlot slot) const {
    AverageSkillDataContainer base;
    // The empty record has no function to call, so the base stays the default average.
    if (positionAverage_) base = positionAverage_(network::rules::PlayerUtils::ToSidedPlayingPosition(slot));
    const float multiplier = GetValueMultiplier();
    // Returns the base object itself instead of one rebuilt from its number. Comparing floats
    // exactly works here because the factors 0, 0.5 and 1 have exact representations.
    if (valueBonus_ == 0 && multiplier == 1.0f) return base;
    // The bonus is added before scaling, so an injury halves it too: a base of 60 with a bonus of
    // 10 gives (60 + 10) * 0.5 = 35.
    return AverageSkillDataContainer((base.UnconvertedSkillAverage() + valueBonus_) * static_cast<double>(multiplier));
}

SkillTierDataContainer LivePlayerDataContainer::GetSkillTierAtSlot(FormationSlot slot) const {
    // The tier follows the adjusted average, so cards, injuries and a red card can move it.
    return GetAverageSkillAtSlot(slot).GetSkillTier(storedSkillTierValues_);
}

// Adding and removing share this path, with sign 1 or -1. An energy card of 12 takes energy from
// 95 to 107, and removing it returns to 95. Removal only undoes an addition that did not saturate:
// from 5 below the int maximum, adding and then removing 12 ends 7 lower than the start.
void LivePlayerDataContainer::AddCardValue(const MatchCardEffectDataContainer& effect, std::int64_t sign) {
    std::int32_t& target = effect.MatchCardType() == MatchCardType::ENERGY_BOOST ? energy_ : valueBonus_;
    // Widening first keeps the product and the sum from overflowing, even when the smallest int is
    // negated.
    target = SaturatedInt(static_cast<std::int64_t>(target) + sign * effect.DisplayValue());
}

void LivePlayerDataContainer::AddMatchCardEffect(const MatchCardEffectDataContainer& effect) { AddCardValue(effect, 1); }

// Nothing records which cards are active, so the caller must pair each removal with an earlier
// addition. ClearMatch zeroes the bonus, and removing a card of 5 after it would leave -5.
void LivePlayerDataContainer::RemoveMatchCardEffect(const MatchCardEffectDataContainer& effect) {
    AddCardValue(effect, -1);
}

void LivePlayerDataContainer::AddInjury(bool heavy) {
    // Comes before the early return, so a heavy injury still registers on a player who is already
    // injured.
    heavyInjury_ = heavyInjury_ || heavy;
    if (IsInjured()) return;
    std::vector<PlayerStatusEffect> effects;
    if (statusEffects_) {
        for (const PlayerStatusEffect effect : *statusEffects_) {
            // Repeated effects are merged while copying, with the first occurrence keeping its
            // place. The copy is needed because other records may share the old list.
            if (std::find(effects.begin(), effects.end(), effect) == effects.end()) effects.push_back(effect);
        }
    }
    effects.push_back(PlayerStatusEffect::INJURED);
    statusEffects_ = std::make_shared<const std::vector<PlayerStatusEffect>>(std::move(effects));
}

void LivePlayerDataContainer::SetTeamFormationSlot(FormationSlot slot) {
    // Set before the early return, since returning to a slot already in the map must still change
    // the current slot.
    teamFormationSlot_ = slot;
    if (formationSlotTime_ && formationSlotTime_->contains(slot)) return;
    // A map of this record's own: copies keep the one they share.
    auto slotTimes = formationSlotTime_ ? std::map<FormationSlot, float>(*formationSlotTime_)
                                        : std::map<FormationSlot, float>();
    // The new slot is added at 0 and times already gathered for other slots are carried over.
    slotTimes.emplace(slot, 0.0f);
    formationSlotTime_ = std::make_shared<const std::map<FormationSlot, float>>(std::move(slotTimes));
}

bool LivePlayerDataContainer::CanSubstituteIn() const {
    // The heavy flag is tested on its own because SetStatusEffects can replace the list without
    // clearing that flag.
    return teamFormationSlot_ == FormationSlot::BENCH && !heavyInjury_ && !IsInjured() && !swappedOut_;
}

}  // namespace client_data::match::live
