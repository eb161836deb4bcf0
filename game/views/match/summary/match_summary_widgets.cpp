/*
 * Fills the widgets of the match summary: player ratings, match events, the comment, team status
 * with its boosts, the best player, the result and the shoot-out. Text, colour and visibility go
 * through small helpers that skip a part whose handle is empty, so a layout may leave parts out.
 * The event and shoot-out panels copy a template row into themselves, keep a handle to the copy
 * and let the row fill itself; ResetPanel destroys the copies. The shoot-out panel also keeps the
 * running score and a flag for the kick whose result is due, so a kicker has to be added before a
 * goal is reported.
 */
#include "game/views/match/summary/match_summary_widgets.h"

#include <algorithm>

#include "client_data/player/containers/i_player_data.h"
#include "common/logging/logger.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_system.h"
#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"
#include "network/core/enums/match.h"
#include "network/core/enums/player.h"
#include "platform/text/format.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::match::summary {
namespace {

using common::logging::Logger;
using shell::localization::LocalizationManager;
using platform::text::Format;

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
// For a component the switch acts on the scene object that carries it, so whatever else sits on or
// under that object goes with it.
template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
    if (T* live = part.Get()) Show(&live->Object(), shown);
}
// A scene object has no owner object to look up, so its handle needs this overload. Being no
// template, it is preferred over the one above when both match.
void Show(const engine::Handle<engine::SceneObject>& part, bool shown) { Show(part.Get(), shown); }

using game::toolkit::basics::SetText;
void SetColor(const engine::Handle<engine::TextLabel>& label, const engine::Color& color) {
    if (engine::TextLabel* live = label.Get()) live->SetColor(color);
}

// These two overloads bring scene object and component handles to one form, a plain pointer that
// is null when the part is missing. MoveAfter accepts that null.
engine::SceneObject* ObjectOf(const engine::Handle<engine::SceneObject>& part) { return part.Get(); }
template <class T>
engine::SceneObject* ObjectOf(const engine::Handle<T>& part) {
    T* live = part.Get();
    return live != nullptr ? &live->Object() : nullptr;
}

// Moves `object` to just after `anchor` among their siblings.
void MoveAfter(engine::SceneObject* object, engine::SceneObject* anchor) {
    // An index has meaning only among the children of one parent, so objects with different
    // parents are left where they are.
    if (object == nullptr || anchor == nullptr || object->Parent() != anchor->Parent()) return;
    const std::size_t from = object->IndexInParent();
    const std::size_t at = anchor->IndexInParent();
    // The target index counts the siblings with the object already taken out. In [object, x,
    // anchor] the anchor drops from 2 to 1, so its old index 2 is the place after it. In [anchor,
    // x, object] the anchor stays at 0 and the place after it is 1.
    object->SetIndexInParent(from < at ? at : at + 1);
}

// "(ST)", or nothing on the bench.
std::string PositionPart(FormationSlot position) {
    if (position == FormationSlot::BENCH) return {};
    return "(" + shell::text::StringUtilities::TeamFormationSlotToString(position) + ")";
}

void RebuildNow(engine::SceneObject& object) {
    // An object without a LayoutRect has no layout to rebuild and is skipped.
    if (auto* rect = object.GetComponent<engine::LayoutRect>()) engine::RebuildNow(*rect);
}

}  // namespace

// ---- rating entry ----

void MatchSummaryPlayerRatingEntry::SetHomeTeamPlayer(const std::string& name, FormationSlot position) {
    // A home row starts at the left and reads rating, name, sub in, sub out.
    if (engine::HorizontalStack* layout = layoutGroup.Get()) layout->SetAlignment(engine::ChildAlignment::UPPER_LEFT);
    if (engine::SceneObject* icon = ObjectOf(ratingIcon)) icon->SetIndexInParent(0);
    engine::SceneObject* name_ = ObjectOf(nameText);
    // The sub-out icon goes first, because the sub-in icon then takes the place right after the
    // name and pushes it one further. In the opposite order, sub out would stand before sub in.
    MoveAfter(ObjectOf(subOutIcon), name_);
    MoveAfter(ObjectOf(subInIcon), name_);
    // The colour tag gives the position its own white, so SetTextColor changes the name only. On
    // the bench PositionPart is empty and the tags enclose nothing.
    SetText(nameText, name + " <color=#FFFFFF><size=32>" + PositionPart(position) + "</size></color>");
    // A new player starts without substitution marks, so SetSubIn and SetSubOut have to be called
    // after this method.
    Show(subInIcon, false);
    Show(subOutIcon, false);
}

// The away row ends at the right and reads sub in, sub out, name, rating. Both icons are sent to
// index 0, and the one sent last stands first, so sub out has to move before sub in. The position
// is written in front of the name.
void MatchSummaryPlayerRatingEntry::SetAwayTeamPlayer(const std::string& name, FormationSlot position) {
    if (engine::HorizontalStack* layout = layoutGroup.Get()) layout->SetAlignment(engine::ChildAlignment::UPPER_RIGHT);
    MoveAfter(ObjectOf(ratingIcon), ObjectOf(nameText));
    if (engine::SceneObject* icon = ObjectOf(subOutIcon)) icon->SetIndexInParent(0);
    if (engine::SceneObject* icon = ObjectOf(subInIcon)) icon->SetIndexInParent(0);
    SetText(nameText, "<color=#FFFFFF><size=32>" + PositionPart(position) + "</size></color> " + name);
    Show(subInIcon, false);
    Show(subOutIcon, false);
}

void MatchSummaryPlayerRatingEntry::SetRating(std::int32_t rating) {
    // Values outside 1 to 10 are pulled to the nearest end before use, so 0 is shown and coloured
    // as 1.
    rating = std::clamp(rating, 1, 10);
    SetText(ratingText, std::to_string(rating));
    // The steps are tested from the top down, so the first match wins. The two upper limits belong
    // to their own band, while a rating equal to RATING_LOW already takes the low colour. The
    // result colours the icon and not the number.
    const engine::Color& color = rating >= RATING_VERY_HIGH ? veryHighRatingColor
                                 : rating >= RATING_HIGH    ? highRatingColor
                                 : rating > RATING_LOW      ? midRatingColor
                                                            : lowRatingColor;
    if (engine::Image* icon = ratingIcon.Get()) icon->SetColor(color);
}

void MatchSummaryPlayerRatingEntry::SetSubIn() { Show(subInIcon, true); }
void MatchSummaryPlayerRatingEntry::SetSubOut() { Show(subOutIcon, true); }
void MatchSummaryPlayerRatingEntry::SetTextColor(const engine::Color& color) { SetColor(nameText, color); }

// ---- event entry ----

void MatchSummaryPlayerEntry::SetText(const std::string& name, std::int32_t minute) {
    // Both labels are written each time and the other side's is emptied, so nothing of an earlier
    // text stays. The minute faces inward: "Smith 37´" for the home side, "37´ Smith" for the away
    // side.
    if (IsHomeTeam) {
        // The namespace has to be named here, because the member SetText hides the helper of the
        // same name.
        summary::SetText(homeText, Format("{0} <color=#ffffff><size=32>{1}´</size></color>", name, minute));
        summary::SetText(awayText, "");
    } else {
        summary::SetText(homeText, "");
        summary::SetText(awayText, Format("<color=#ffffff><size=32>{0}´</size></color> {1}", minute, name));
    }
}

void MatchSummaryPlayerEntry::SetTextColor(const engine::Color& color) {
    SetColor(homeText, color);
    SetColor(awayText, color);
}

void MatchSummaryPlayerEntry::Begin(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                    const engine::Color& teamColor) {
    // The side is stored first, since SetText reads it to choose the label. The panel's SetColors
    // uses it again later to pick the team colour.
    IsHomeTeam = isHomeTeam;
    SetText(name, minute);
    SetTextColor(teamColor);
}

void MatchSummaryPlayerEntry::ShowIcon(const std::string& sprite) {
    engine::Image* icon = iconImage.Get();
    if (icon == nullptr) return;
    // An empty name keeps the sprite the icon already has; the icon is still switched on.
    if (!sprite.empty()) icon->SetSpriteName(sprite);
    icon->Object().SetActive(true);
}

// The score is printed as it is handed in, home first whichever side scored; nothing is added up
// here.
void MatchSummaryPlayerEntry::AddGoal(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                      const engine::Color& teamColor, std::int32_t homeTeamScore,
                                      std::int32_t awayTeamScore) {
    Begin(isHomeTeam, name, minute, teamColor);
    summary::SetText(scoreText, Format("{0}-{1}", homeTeamScore, awayTeamScore));
    Show(scoreText, true);
}

void MatchSummaryPlayerEntry::AddEvent(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                       const engine::Color& teamColor, MatchEvent matchEvent) {
    Begin(isHomeTeam, name, minute, teamColor);
    // Light and heavy injuries share one icon, so the row does not tell them apart.
    switch (matchEvent) {
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY: ShowIcon(injuryIcon); break;
        case MatchEvent::YELLOW_CARD: ShowIcon(yellowCardIcon); break;
        case MatchEvent::RED_CARD: ShowIcon(redCardIcon); break;
        default: ShowIcon({}); break;  // the template's picture
    }
}

void MatchSummaryPlayerEntry::AddSubstitution(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                              const engine::Color& teamColor) {
    Begin(isHomeTeam, name, minute, teamColor);
    ShowIcon(swapInIcon);
}

// ---- event panel ----

MatchSummaryPlayerEntry* MatchSummaryPlayerEntriesPanel::CreateEntry(bool /*isHomeTeam*/) {
    // Without a template no row is made, and the null result tells the Add methods to do nothing.
    MatchSummaryPlayerEntry* entryTemplate = matchSummaryPlayerEntryTemplate.Get();
    if (entryTemplate == nullptr) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(entryTemplate->Object(), Object());
    // Switched on explicitly, so the template itself may be kept inactive in the layout.
    copy->SetActive(true);
    auto* entry = copy->GetComponent<MatchSummaryPlayerEntry>();
    // Kept as a handle, so ResetPanel and SetColors can pass over a row that has been destroyed in
    // the meantime.
    matchSummaryPlayerEntries_.emplace_back(entry);
    RebuildLayout();
    return entry;
}

void MatchSummaryPlayerEntriesPanel::AddGoalEntry(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                                  const engine::Color& teamColor, std::int32_t homeTeamScore,
                                                  std::int32_t awayTeamScore) {
    if (MatchSummaryPlayerEntry* entry = CreateEntry(isHomeTeam)) {
        entry->AddGoal(isHomeTeam, name, minute, teamColor, homeTeamScore, awayTeamScore);
    }
}

void MatchSummaryPlayerEntriesPanel::AddEventPlayer(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                                    const engine::Color& teamColor, MatchEvent matchEvent) {
    if (MatchSummaryPlayerEntry* entry = CreateEntry(isHomeTeam)) {
        entry->AddEvent(isHomeTeam, name, minute, teamColor, matchEvent);
    }
}

void MatchSummaryPlayerEntriesPanel::AddSubstitutePlayer(bool isHomeTeam, const std::string& name, std::int32_t minute,
                                                         const engine::Color& teamColor) {
    if (MatchSummaryPlayerEntry* entry = CreateEntry(isHomeTeam)) entry->AddSubstitution(isHomeTeam, name, minute, teamColor);
}

void MatchSummaryPlayerEntriesPanel::ResetPanel() {
    for (const auto& entry : matchSummaryPlayerEntries_) {
        // Destroyed at once and not at the end of the frame, so the layout rebuilt below no longer
        // counts the old rows.
        if (MatchSummaryPlayerEntry* live = entry.Get()) engine::DestroyNow(live->Object());
    }
    matchSummaryPlayerEntries_.clear();
    RebuildLayout();
}

// Recolours the rows that exist now, each by the side it stored in Begin. A row added later takes
// the colour passed with it.
void MatchSummaryPlayerEntriesPanel::SetColors(const engine::Color& home, const engine::Color& away) {
    for (const auto& entry : matchSummaryPlayerEntries_) {
        if (MatchSummaryPlayerEntry* live = entry.Get()) live->SetTextColor(live->IsHomeTeam ? home : away);
    }
}

void MatchSummaryPlayerEntriesPanel::RebuildLayout() { RebuildNow(Object()); }

// ---- comment ----

void MatchSummaryMatchComment::Setup(bool positive, const std::string& text) {
    // The sign tells good from bad by its character and its colour; the comment text keeps its own
    // colour.
    SetText(signText, positive ? "+" : "-");
    SetColor(signText, positive ? positiveColor : negativeColor);
    SetText(commentText, text);
}

// ---- team status ----

namespace {

// costShown and enabled are separate because a boost can be useful while none is owned: the cost
// then shows, but the button stays off.
struct BoostValues {
    std::int32_t owned;
    std::int32_t cost;
    bool costShown;
    bool enabled;
};

void SetupBoost(const TeamStatusContainer::BoostPart& part, const std::string& valueText, const char* sprite,
                const BoostValues& values, const TeamStatusContainer& container) {
    SetText(part.valueText, valueText);
    if (cards::InventoryCardBase* card = part.card.Get()) card->SetAmount(values.owned, false);
    // The sprite argument is a format pattern: its {0} takes the cost, so 3 gives the icon tag
    // followed by 3. The result is then inserted into the translated cost text.
    const std::string cost = Format(sprite, values.cost);
    SetText(part.costText, toolkit::basics::StringExtensions::InsertParameters(
                               LocalizationManager::Term("team/boost_all_cost"), cost));
    // This colour depends on the stock alone: with no booster owned it is costColorTooHigh,
    // whatever the cost is.
    SetColor(part.costText, values.owned < 1 ? container.costColorTooHigh : container.costColor);
    Show(part.costText, values.costShown);
    Show(part.boostText, values.costShown);
    if (engine::Button* button = part.button.Get()) button->SetInteractable(values.enabled);
}

}  // namespace

// Energy and morale can be boosted while their average is below 100. At energy 80 with no boosters
// the cost shows in the too-high colour and the button is off; with two boosters the button is on;
// at 100 the cost is hidden and the button is off.
void TeamStatusContainer::Setup(std::int32_t averageEnergy, std::int32_t averageMorale, std::int32_t /*preparation*/,
                                std::int32_t energyBoosters, std::int32_t moraleBoosters,
                                std::int32_t healingBoosters, std::int32_t energyCost, std::int32_t moraleCost,
                                std::int32_t healingCost) {
    constexpr std::int32_t FULL = 100;
    SetupBoost(energy, Format("{0} <color=#28C07D>{1}%", LocalizationManager::Term("general/energy"), averageEnergy),
               R"(<sprite name="Energy" color=#28C07D> {0})",
               {energyBoosters, energyCost, averageEnergy < FULL, energyBoosters > 0 && averageEnergy < FULL}, *this);
    SetupBoost(morale, Format("{0} <color=#F9B22C>{1}%", LocalizationManager::Term("general/morale"), averageMorale),
               R"(<sprite name="Morale" color=#F9B22C> {0})",
               {moraleBoosters, moraleCost, averageMorale < FULL, moraleBoosters > 0 && averageMorale < FULL}, *this);
    // Injuries have no average. healingCost serves both as the number in the label and as the
    // cost, and 0 means there is nothing to heal, which hides the cost and turns the button off.
    SetupBoost(injuries, Format("{0} <color=#FF3A43>{1}", LocalizationManager::Term("general/injury"), healingCost),
               R"(<sprite name="Healing" color=#FF3A43> {0})",
               {healingBoosters, healingCost, healingCost > 0, healingCost > 0 && healingBoosters > 0}, *this);
}

// Changes the boost texts only and leaves costs and buttons alone. Setup sets the same texts from
// its own values, so this call lasts only until the next Setup.
void TeamStatusContainer::EnableBoosting(bool enabled) {
    Show(energy.boostText, enabled);
    Show(morale.boostText, enabled);
    Show(injuries.boostText, enabled);
}

// ---- most valuable player ----

void MatchSummaryMVP::SetJerseyWithEmblem(const client_data::team::containers::TeamJerseyDataContainer& jersey,
                                          const client_data::team::containers::TeamEmblemDataContainer& teamEmblem) {
    if (team::TeamJersey* live = teamJersey.Get()) {
        live->ApplyJersey(jersey);
        live->ApplyEmblem(teamEmblem);
    }
}

void MatchSummaryMVP::SetPlayer(const client_data::player::containers::IPlayerData& player,
                                FormationSlot formationSlot) {
    if (engine::Image* image = flag.Get()) {
        // Without the image manager the flag keeps the sprite it has, and the rest of the player
        // is still filled in.
        if (const auto images = shell::references::ImageReferenceManager::Instance(); !images.IsEmpty()) {
            image->SetSpriteName(images->GetImage(player.GetNationality()));
        }
    }
    SetText(averageSkillText, std::to_string(player.AverageSkill().AchievedSkill()));
    const std::string initial = player.FirstName().empty() ? std::string() : player.FirstName().substr(0, 1);
    SetText(nameText, initial + ". " + player.LastName());
    // The position comes from the caller and is not read from the player's data.
    SetText(positionText, shell::text::StringUtilities::TeamFormationSlotToString(formationSlot));
}

// ---- result panel ----

engine::TextLabel* MatchSummaryResultPanel::HomeTeamNameText() const { return homeTeamNameText.Get(); }
// The accessors of this panel hand out plain pointers that are null when the part is missing, so a
// caller has to check before use.
team::TeamEmblem* MatchSummaryResultPanel::HomeTeamEmblem() const { return homeTeamEmblem.Get(); }
engine::TextLabel* MatchSummaryResultPanel::HomeTeamScoreValueText() const { return homeTeamScoreValueText.Get(); }
engine::TextLabel* MatchSummaryResultPanel::AwayTeamNameText() const { return awayTeamNameText.Get(); }
team::TeamEmblem* MatchSummaryResultPanel::AwayTeamEmblem() const { return awayTeamEmblem.Get(); }
engine::TextLabel* MatchSummaryResultPanel::AwayTeamScoreValueText() const { return awayTeamScoreValueText.Get(); }

// ---- shoot-out ----

void MatchSummaryShootoutEntry::SetColor(const engine::Color& color) {
    // Both names are coloured although one of them is empty, so the side need not be known here.
    // The namespace is named because the member SetColor hides the helper.
    summary::SetColor(homeTeamPlayerText, color);
    summary::SetColor(awayTeamPlayerText, color);
    summary::SetColor(scoreText, color);
}

void MatchSummaryShootoutEntry::AddPlayer(bool isHomeTeam, const std::string& name) {
    SetText(homeTeamPlayerText, isHomeTeam ? name : std::string());
    SetText(awayTeamPlayerText, isHomeTeam ? std::string() : name);
    // A kick starts out as a miss, with "-" in the miss colour. Only a goal changes the row
    // afterwards, so a miss needs no report.
    SetText(scoreText, "-");
    SetColor(missColor);
}

void MatchSummaryShootoutEntry::AddGoal(std::int32_t homeTeamScore, std::int32_t awayTeamScore) {
    SetText(scoreText, Format("{0}-{1}", homeTeamScore, awayTeamScore));
    SetColor(goalColor);
}

void MatchSummaryShootoutEntriesPanel::AddPlayer(bool isHomeTeam, const std::string& guid, const std::string& name) {
    // One row for each guid. A kicker who is already listed gets no second row, and the call ends
    // before awaitingResult_ is set.
    if (matchSummaryShootoutEntries_.contains(guid)) {
        Logger::LogWarning("Match Summary - Shoot-out kicker {0} is already listed", guid);
        return;
    }
    MatchSummaryShootoutEntry* entryTemplate = matchSummaryShootoutEntryTemplate.Get();
    // Without a template the kicker is not listed either, so a later goal of theirs ends in the
    // warning in ReportGoal and is not counted.
    if (entryTemplate == nullptr) return;
    engine::SceneObject* copy = engine::Instantiate(entryTemplate->Object(), Object());
    copy->SetActive(true);
    auto* entry = copy->GetComponent<MatchSummaryShootoutEntry>();
    matchSummaryShootoutEntries_.emplace(guid, entry);
    entry->AddPlayer(isHomeTeam, name);
    awaitingResult_ = true;
}

void MatchSummaryShootoutEntriesPanel::ReportGoal(bool isHomeTeam, const std::string& guid) {
    const auto found = matchSummaryShootoutEntries_.find(guid);
    if (found == matchSummaryShootoutEntries_.end()) {
        Logger::LogWarning("Match Summary - Shoot-out goal of {0}, who is not listed", guid);
        return;
    }
    // The goal counts before the flag is checked, so the total stays right even when no row is due
    // a result. The row then shows the totals with this goal in them: at 2-1, a home goal gives
    // 3-1.
    ++(isHomeTeam ? homeTeamScore_ : awayTeamScore_);
    if (!awaitingResult_) return;
    if (MatchSummaryShootoutEntry* entry = found->second.Get()) entry->AddGoal(homeTeamScore_, awayTeamScore_);
    // Cleared so that one added kicker takes one result; a second report for the same kick raises
    // the score but leaves the row as it is.
    awaitingResult_ = false;
}

// Clears the score and the flag together with the rows, so the next shoot-out starts at 0-0 and
// the same guids can be listed again.
void MatchSummaryShootoutEntriesPanel::ResetPanel() {
    for (const auto& [guid, entry] : matchSummaryShootoutEntries_) {
        if (MatchSummaryShootoutEntry* live = entry.Get()) engine::DestroyNow(live->Object());
    }
    matchSummaryShootoutEntries_.clear();
    awaitingResult_ = false;
    homeTeamScore_ = 0;
    awayTeamScore_ = 0;
}

// Null has two causes here: the guid was not listed, or its row has been destroyed since.
MatchSummaryShootoutEntry* MatchSummaryShootoutEntriesPanel::Entry(const std::string& guid) const {
    const auto found = matchSummaryShootoutEntries_.find(guid);
    return found == matchSummaryShootoutEntries_.end() ? nullptr : found->second.Get();
}

}  // namespace game::views::match::summary
