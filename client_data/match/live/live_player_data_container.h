#pragma once
// The live record of one player during a match, also the player record of a
// finished match's summary. A value type: copies share the arrays, the
// position-average function and the slot-time map, none of which is ever
// changed in place. A record that changes its slot times takes a map of its
// own first, so a copy handed to the screens never changes while the live
// team edits the original on the update thread.
//
// Threads: no lock; one record is written by one thread at a time (the live
// team's, under its team lock) and its copies may be read anywhere.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/inventory/records/match_card_records.h"
#include "client_data/player/containers/i_player_data.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/containers/skill_data_container.h"
#include "common/swizzle/swizzle.h"
#include "network/config/player/player_document.h"
#include "network/core/enums/player.h"
#include "network/messages/match/report_classes.h"
#include "network/messages/player/player_response.h"

namespace client_data::match::live {

using AverageSkillDataContainer = ::client_data::player::containers::AverageSkillDataContainer;
using SkillTierDataContainer = ::client_data::player::containers::SkillTierDataContainer;
using SkillTierValuesList = ::client_data::player::containers::SkillTierValuesList;
using PlayerDataContainer = ::client_data::player::containers::PlayerDataContainer;
using MatchCardEffectDataContainer = ::client_data::inventory::MatchCardEffectDataContainer;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Nationality = ::Enum::Services::Player::Nationality;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using SidedPlayingPositions = ::client_data::player::containers::SidedPlayingPositions;

class LivePlayerDataContainer final : public ::client_data::player::containers::IPlayerData {
public:
    using PositionAverageFunction = PlayerDataContainer::PositionAverageFunction;
    using SpecialAbilityList = PlayerDataContainer::SpecialAbilityList;
    // Shared and never changed; null in the empty record.
    using StatusEffectList = std::shared_ptr<const std::vector<PlayerStatusEffect>>;
    using FormationSlotTimeMap = std::shared_ptr<const std::map<FormationSlot, float>>;
    using PlayerConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::PlayerConfig>>;

    // The empty record: no texts, zero numbers, false flags, no arrays and no
    // position-average function (every slot's average is the empty one).
    LivePlayerDataContainer() = default;
    // The record at the start of a match: the player's fields, no flags, no
    // counters, time 0 on the current slot.
    explicit LivePlayerDataContainer(const PlayerDataContainer& player);
    // A player of a finished match from its report and its record. A null
    // report or record, no document, or a document without its skill or
    // rating section raises; absent records count as none.
    LivePlayerDataContainer(const PlayerConfigRecord& config,
                            const ::Message::Services::Match::ProcessedMatchReportPlayer& report,
                            const std::shared_ptr<const ::Message::Services::Player::PlayerResponse>& response);
    // The player's fields; with `reset` the match so far is forgotten (the
    // status effects stay, the heavy-injury flag does not).
    LivePlayerDataContainer(const LivePlayerDataContainer& player, bool reset);

    LivePlayerDataContainer(const LivePlayerDataContainer&) = default;
    LivePlayerDataContainer(LivePlayerDataContainer&&) = default;
    LivePlayerDataContainer& operator=(const LivePlayerDataContainer&) = default;
    LivePlayerDataContainer& operator=(LivePlayerDataContainer&&) = default;

    // ---- the player interface ----
    const std::string& GUID() const override { return guid_; }
    const std::string& FirstName() const override { return firstName_; }
    const std::string& LastName() const override { return lastName_; }
    Nationality GetNationality() const override { return nationality_; }
    std::int32_t Energy() const override { return energy_; }
    std::int32_t Morale() const override { return morale_; }
    float Rating() const override { return rating_; }
    const std::optional<std::string>& RatingColor() const override { return ratingColor_; }
    std::int32_t JerseyNumber() const override { return jerseyNumber_; }
    bool IsAcademyPlayer() const override { return isAcademyPlayer_; }
    bool IsInjured() const override { return HoldsInjured(statusEffects_); }
    bool IsListed() const override { return false; }
    bool IsExternalPlayer() const override { return !externalId_.empty(); }
    const std::string& ExternalId() const override { return externalId_; }
    const std::string& ExternalImage() const override { return externalImage_; }
    const std::string& ExternalCollection() const override { return externalCollection_; }
    const SidedPlayingPositions& PlayingPositions() const override { return playingPositions_; }
    const SidedPlayingPositions& SuboptimalPlayingPositions() const override { return suboptimalPlayingPositions_; }
    FormationSlot TeamFormationSlot() const override { return teamFormationSlot_; }
    AverageSkillDataContainer AverageSkill() const override { return GetAverageSkillAtSlot(teamFormationSlot_); }
    SkillTierDataContainer SkillTier() const override { return GetSkillTierAtSlot(teamFormationSlot_); }
    // The base average at the slot's position, with the card bonus added and
    // scaled by the red card and injury; the base itself when neither applies.
    AverageSkillDataContainer GetAverageSkillAtSlot(FormationSlot slot) const override;
    SkillTierDataContainer GetSkillTierAtSlot(FormationSlot slot) const override;

    // ---- further fields ----
    const PositionAverageFunction& AverageSkillFromSidedPlayingPositionFunction() const noexcept {
        return positionAverage_;
    }
    const SpecialAbilityList& SpecialAbilities() const noexcept { return specialAbilities_; }
    const StatusEffectList& StatusEffects() const noexcept { return statusEffects_; }
    bool SwappedOut() const noexcept { return swappedOut_; }
    bool SwappedIn() const noexcept { return swappedIn_; }
    bool IsGoalkeeper() const noexcept { return isGoalkeeper_; }
    bool YellowCard() const noexcept { return yellowCard_; }
    bool RedCard() const noexcept { return redCard_; }
    bool HeavyInjury() const noexcept { return heavyInjury_; }
    bool IsDisabled() const noexcept { return heavyInjury_; }
    std::int32_t PassesAttempted() const noexcept { return passesAttempted_; }
    std::int32_t PassesSuccessful() const noexcept { return passesSuccessful_; }
    std::int32_t Tackles() const noexcept { return tackles_; }
    std::int32_t Shots() const noexcept { return shots_; }
    std::int32_t Goals() const noexcept { return goals_; }
    std::int32_t Assists() const noexcept { return assists_; }
    std::int32_t Concedes() const noexcept { return concedes_; }
    std::int32_t Saves() const noexcept { return saves_; }
    float TotalMatchTime() const noexcept { return totalMatchTime_; }
    // Never null but in the empty record.
    const FormationSlotTimeMap& FormationSlotTime() const noexcept { return formationSlotTime_; }
    const SkillTierValuesList& StoredSkillTierValues() const noexcept { return storedSkillTierValues_; }

    // ---- written by the live-match data layer ----
    void SetGUID(std::string value) { guid_ = std::move(value); }
    void SetFirstName(std::string value) { firstName_ = std::move(value); }
    void SetLastName(std::string value) { lastName_ = std::move(value); }
    void SetJerseyNumber(std::int32_t value) noexcept { jerseyNumber_ = value; }
    void SetPlayingPositions(SidedPlayingPositions value) { playingPositions_ = std::move(value); }
    void SetSuboptimalPlayingPositions(SidedPlayingPositions value) { suboptimalPlayingPositions_ = std::move(value); }
    void SetNationality(Nationality value) noexcept { nationality_ = value; }
    void SetIsAcademyPlayer(bool value) noexcept { isAcademyPlayer_ = value; }
    void SetAverageSkillFromSidedPlayingPositionFunction(PositionAverageFunction value) {
        positionAverage_ = std::move(value);
    }
    void SetEnergy(std::int32_t value) noexcept { energy_ = value; }
    void SetMorale(std::int32_t value) noexcept { morale_ = value; }
    void SetRating(float value) noexcept { rating_ = value; }
    void SetRatingColor(std::optional<std::string> value) { ratingColor_ = std::move(value); }
    void SetStatusEffects(StatusEffectList value) { statusEffects_ = std::move(value); }
    void SetSwappedOut(bool value) noexcept { swappedOut_ = value; }
    void SetSwappedIn(bool value) noexcept { swappedIn_ = value; }
    void SetIsGoalkeeper(bool value) noexcept { isGoalkeeper_ = value; }
    void SetYellowCard(bool value) noexcept { yellowCard_ = value; }
    void SetRedCard(bool value) noexcept { redCard_ = value; }
    void SetPassesAttempted(std::int32_t value) noexcept { passesAttempted_ = value; }
    void SetPassesSuccessful(std::int32_t value) noexcept { passesSuccessful_ = value; }
    void SetTackles(std::int32_t value) noexcept { tackles_ = value; }
    void SetShots(std::int32_t value) noexcept { shots_ = value; }
    void SetGoals(std::int32_t value) noexcept { goals_ = value; }
    void SetAssists(std::int32_t value) noexcept { assists_ = value; }
    void SetConcedes(std::int32_t value) noexcept { concedes_ = value; }
    void SetSaves(std::int32_t value) noexcept { saves_ = value; }
    void SetTotalMatchTime(float value) noexcept { totalMatchTime_ = value; }
    // The map is replaced, never edited, so copies sharing the old one keep it.
    void SetFormationSlotTime(FormationSlotTimeMap value) { formationSlotTime_ = std::move(value); }

    // ---- operations ----
    // An energy card's value goes to Energy, any other card's to the skill
    // bonus; nothing is clamped to the 0 to 100 scale (sums saturate at the
    // int range).
    void AddMatchCardEffect(const MatchCardEffectDataContainer& effect);
    void RemoveMatchCardEffect(const MatchCardEffectDataContainer& effect);
    void AddRedCard() noexcept { redCard_ = true; }
    // A heavy injury, once set, stays; INJURED joins the status effects once.
    void AddInjury(bool heavy);
    // The slot keeps the time it has; a new slot starts at 0.
    void SetTeamFormationSlot(FormationSlot slot);
    // On the bench, fit, and not taken off earlier.
    bool CanSubstituteIn() const;

private:
    static bool HoldsInjured(const StatusEffectList& effects);
    float GetValueMultiplier() const;
    // The six flags false, the counters, bonus and time 0, time 0 on the current slot.
    void ClearMatch();
    void AddCardValue(const MatchCardEffectDataContainer& effect, std::int64_t sign);

    std::string guid_;
    std::string firstName_;
    std::string lastName_;
    std::int32_t jerseyNumber_ = 0;
    SidedPlayingPositions playingPositions_;
    SidedPlayingPositions suboptimalPlayingPositions_;
    FormationSlot teamFormationSlot_{};
    Nationality nationality_{};
    bool isAcademyPlayer_ = false;
    std::string externalId_;
    std::string externalImage_;
    std::string externalCollection_;
    PositionAverageFunction positionAverage_;
    SpecialAbilityList specialAbilities_;
    std::int32_t energy_ = 0;
    std::int32_t morale_ = 0;
    float rating_ = 0;
    std::optional<std::string> ratingColor_;
    StatusEffectList statusEffects_;
    bool swappedOut_ = false;
    bool swappedIn_ = false;
    bool isGoalkeeper_ = false;
    bool yellowCard_ = false;
    bool redCard_ = false;
    bool heavyInjury_ = false;
    std::int32_t passesAttempted_ = 0;
    std::int32_t passesSuccessful_ = 0;
    std::int32_t tackles_ = 0;
    std::int32_t shots_ = 0;
    std::int32_t goals_ = 0;
    std::int32_t assists_ = 0;
    std::int32_t concedes_ = 0;
    std::int32_t saves_ = 0;
    std::int32_t valueBonus_ = 0;
    float totalMatchTime_ = 0;
    FormationSlotTimeMap formationSlotTime_;
    SkillTierValuesList storedSkillTierValues_;
};

}  // namespace client_data::match::live
