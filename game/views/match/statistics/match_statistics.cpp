/*
 * Drives the live match's statistics widgets by writing values handed to it into labels, sliders,
 * images and scene objects through handles, skipping those that resolve to null. In the player
 * list, the panel clones a template line per player, and the line keeps the player's GUID so that
 * later lineup and energy callbacks can match it with fresh data from LiveMatch. A lineup change
 * reapplies the whole line and may move it to another container, while an energy change only
 * refreshes its figures and icons. The shoot-out tracker is a small state machine: BeginShootOut,
 * then PrepareForShot and ReportResult in turn for each shot, with OnUpdate animating the dot in
 * between.
 */
#include "game/views/match/statistics/match_statistics.h"

#include <cmath>
#include <numbers>

#include "client_data/match/live/live_player_data_container.h"
#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/tabs/tab_bar.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/views/team/jersey/team_jersey.h"
#include "live_match/match/live_match.h"
#include "live_match/team/live_team.h"

namespace game::views::match::statistics {
namespace {

using FormationSlot = ::Enum::Services::Player::FormationSlot;
using PlayerStatusEffect = ::Enum::Services::Player::PlayerStatusEffect;
using live_match::match::LiveMatch;

// Widgets are switched through the scene object that owns them. A SceneObject handle picks the
// non-template overload below, which switches the object itself.
template <class T>
void Show(const engine::Handle<T>& part, bool shown) {
    if (T* target = part.Get())
        target->Object().SetActive(shown);
}
void Show(const engine::Handle<engine::SceneObject>& part, bool shown) {
    if (engine::SceneObject* target = part.Get())
        target->SetActive(shown);
}
void Text(const engine::Handle<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* target = label.Get())
        target->SetText(std::move(text));
}
void Value(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* target = slider.Get())
        target->SetValue(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// The statistic row.

void MatchStatisticEntry::SetHomeTeamValue(int value) {
    homeTeamValue_ = value;
    Text(homeTeamValueText, std::to_string(value));
    Balance();
}

void MatchStatisticEntry::SetAwayTeamValue(int value) {
    awayTeamValue_ = value;
    Text(awayTeamValueText, std::to_string(value));
    Balance();
}

// Each bar gets its side's share of the total, so 3 against 1 gives 0.75 and 0.25. Both setters
// call this because a change on one side moves both bars. The cast to double keeps the division
// from truncating to 0, and a total of 0 empties both bars instead of dividing by zero.
void MatchStatisticEntry::Balance() {
    const int total = homeTeamValue_ + awayTeamValue_;
    const float home = total == 0 ? 0.0F : float(double(homeTeamValue_) / total);
    const float away = total == 0 ? 0.0F : float(double(awayTeamValue_) / total);
    Value(homeTeamSlider, home);
    Value(awayTeamSlider, away);
}

namespace {
void Paint(const engine::Handle<engine::TextLabel>& text,
           const std::vector<engine::Handle<engine::Image>>& fill, const engine::Color& color) {
    if (auto* label = text.Get())
        label->SetColor(color);
    for (const auto& image : fill) {
        if (auto* target = image.Get())
            target->SetColor(color);
    }
}
}  // namespace

void MatchStatisticEntry::SetHomeTeamColor(const engine::Color& color) {
    Paint(homeTeamValueText, homeTeamBarFill, color);
}
void MatchStatisticEntry::SetAwayTeamColor(const engine::Color& color) {
    Paint(awayTeamValueText, awayTeamBarFill, color);
}

void MatchStatisticEntry::Reset() {
    SetHomeTeamValue(0);
    SetAwayTeamValue(0);
    SetHomeTeamColor(engine::Color{});
    SetAwayTeamColor(engine::Color{});
}

// ---------------------------------------------------------------------------
// The statistics page.

void MatchStatsMenu::ResetMenu() {
    // Undoes an earlier ForceHide(true), since closing the page only folds its content and leaves
    // the object's own active state alone.
    ForceHide(false);
    if (auto* bar = tabBar.Get())
        bar->GoToTab(DEFAULT_TAB);
    CloseStatsMenu();
}

// Acts on the whole object and leaves isOpen_ untouched, so a page hidden while open is still open
// when it is shown again.
void MatchStatsMenu::ForceHide(bool forceClosed) {
    Object().SetActive(!forceClosed);
}

void MatchStatsMenu::CloseStatsMenu() {
    isOpen_ = false;
    ShowOpen();
}

void MatchStatsMenu::ToggleStatsMenu() {
    isOpen_ = !isOpen_;
    ShowOpen();
}

// Derives all four parts from isOpen_, so exactly one of the two icons is switched on at a time.
// Any change to isOpen_ has to be followed by this call.
void MatchStatsMenu::ShowOpen() {
    Show(contentPageRoot, isOpen_);
    Show(pageFooterObject, isOpen_);
    Show(expandIcon, !isOpen_);
    Show(collapseIcon, isOpen_);
}

// ---------------------------------------------------------------------------
// The player line.

bool MatchPlayerStatisticEntry::IsGoalkeeper(const LivePlayer& player) {
    if (player.TeamFormationSlot() == FormationSlot::GOALKEEPER)
        return true;
    // The recorded slots count as well, so a goalkeeper who moves to the bench keeps the saves and
    // concedes figures and the goalkeeper container.
    const auto& times = player.FormationSlotTime();
    return times && times->contains(FormationSlot::GOALKEEPER);
}

void MatchPlayerStatisticEntry::ApplyPlayer(const LivePlayer& player) {
    // Stored before the early return below, so that a hidden line can still be found by its GUID
    // and shown once the player comes on.
    playerGuid_ = player.GUID();
    const bool onBench = player.TeamFormationSlot() == FormationSlot::BENCH;
    const auto& times = player.FormationSlotTime();
    // A benched player with no more than one recorded slot gets no visible line. With two, say
    // BENCH and GOALKEEPER, the line stays visible in the disabled colour.
    if (onBench && (!times || times->size() <= 1)) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (auto* jersey = teamJersey.Get())
        jersey->ApplyJerseyNumber(player.JerseyNumber());
    Text(nameText, shell::text::StringUtilities::ShortName(player.FirstName(), player.LastName()));
    // Has to come before UpdatePlayer, whose SetIcons may dim the text again for a red card or
    // heavy injury. This is also the only place that restores the enabled colour; UpdatePlayer
    // alone can dim a line but not brighten it.
    SetTextColor(onBench || player.HeavyInjury() ? disabledTextColor : enabledTextColor);
    UpdatePlayer(player);
}

void MatchPlayerStatisticEntry::UpdatePlayer(const LivePlayer& player) {
    const bool goalkeeper = IsGoalkeeper(player);
    Show(passText, !goalkeeper);
    Show(tackleText, !goalkeeper);
    // Two labels serve both roles: saves and concedes for a goalkeeper, shots and goals for
    // others. Passes and tackles are hidden for goalkeepers, so their text is left as it was.
    if (goalkeeper) {
        Text(shotsOrSavesText, std::to_string(player.Saves()));
        Text(goalsOrConcedesText, std::to_string(player.Concedes()));
    } else {
        Text(passText, std::to_string(player.PassesSuccessful()) + "/" +
                           std::to_string(player.PassesAttempted()));
        Text(tackleText, std::to_string(player.Tackles()));
        Text(shotsOrSavesText, std::to_string(player.Shots()));
        Text(goalsOrConcedesText, std::to_string(player.Goals()));
    }
    SetRating(player.Rating());
    Value(energyBar, float(player.Energy()));
    SetIcons(player);
}

void MatchPlayerStatisticEntry::SetJersey(
    const client_data::team::containers::TeamJerseyDataContainer& jersey) {
    if (auto* target = teamJersey.Get())
        target->ApplyJersey(jersey);
}

void MatchPlayerStatisticEntry::SetRating(float rating) {
    // Cuts the fraction off rather than rounding, so 7.9 is shown as "7".
    Text(ratingText, std::to_string(static_cast<long long>(std::trunc(rating))));
}

void MatchPlayerStatisticEntry::SetIcons(const LivePlayer& player) {
    // Everything is hidden first, because the chain below switches on at most one icon and would
    // otherwise leave an earlier one showing.
    for (const auto* icon : {&injuryIcon, &yellowCardIcon, &redCardIcon, &swapInIcon, &swapOutIcon})
        Show(*icon, false);
    // The order sets the priority: red card, swapped out, swapped in, yellow card. A booked player
    // who came on as a substitute therefore shows the swap-in icon, not the yellow card.
    if (player.RedCard()) {
        Show(redCardIcon, true);
        SetTextColor(disabledTextColor);
    } else if (player.SwappedOut()) {
        Show(swapOutIcon, true);
    } else if (player.SwappedIn()) {
        Show(swapInIcon, true);
    } else if (player.YellowCard()) {
        Show(yellowCardIcon, true);
    }
    // Injury is independent of the chain above, so its icon can appear beside a card or swap icon.
    // A lighter injury shows the icon without dimming the text.
    const auto& effects = player.StatusEffects();
    if (effects && std::find(effects->begin(), effects->end(), PlayerStatusEffect::INJURED) !=
                       effects->end()) {
        Show(injuryIcon, true);
        if (player.HeavyInjury())
            SetTextColor(disabledTextColor);
    }
}

void MatchPlayerStatisticEntry::SetTextColor(const engine::Color& color) {
    for (const auto* text : {&nameText, &passText, &tackleText, &shotsOrSavesText,
                             &goalsOrConcedesText, &ratingText}) {
        if (auto* label = text->Get())
            label->SetColor(color);
    }
}

// ---------------------------------------------------------------------------
// The player list.

void MatchPlayerStatisticsPanel::SetJersey(
    const client_data::team::containers::TeamJerseyDataContainer& jersey) {
    for (const auto& entry : entries_) {
        if (auto* line = entry.Get())
            line->SetJersey(jersey);
    }
}

void MatchPlayerStatisticsPanel::ResetPlayerStats() {
    for (const auto& entry : entries_) {
        if (auto* line = entry.Get())
            engine::DestroyNow(line->Object());
    }
    entries_.clear();
}

void MatchPlayerStatisticsPanel::CreatePlayerEntry(const LivePlayer& player) {
    auto* source = matchPlayerStatisticTemplate.Get();
    auto* outfield = playerStatisticParent.Get();
    // The outfield container is required even for a goalkeeper, because each copy is instantiated
    // there before Place moves it.
    if (!source || !outfield)
        return;
    engine::SceneObject* copy = engine::Instantiate(source->Object(), *outfield);
    auto* line = copy ? copy->GetComponent<MatchPlayerStatisticEntry>() : nullptr;
    if (!line)
        return;
    Place(*line, player);
    line->ApplyPlayer(player);
    // Kept even if ApplyPlayer has just hidden the line, so that a later lineup change can bring
    // it back.
    entries_.emplace_back(*line);
}

// Falls back to the outfield container when there is no goalkeeper container, and leaves a line
// alone if it already has the right parent.
void MatchPlayerStatisticsPanel::Place(MatchPlayerStatisticEntry& entry, const LivePlayer& player) {
    auto* goalkeepers = goalKeeperStatisticParent.Get();
    auto* outfield = playerStatisticParent.Get();
    engine::SceneObject* parent =
        MatchPlayerStatisticEntry::IsGoalkeeper(player) && goalkeepers ? goalkeepers : outfield;
    if (parent && entry.Object().Parent() != parent)
        entry.Object().SetParent(parent);
}

void MatchPlayerStatisticsPanel::UsersTeamLineupChangeCallback() {
    const auto& team = LiveMatch::UsersTeam();
    for (const auto& entry : entries_) {
        auto* line = entry.Get();
        if (!line)
            continue;
        LivePlayer player;
        // A player no longer found in the team keeps the line's last contents.
        if (!team.FindPlayer(line->PlayerGUID(), player))
            continue;
        line->ApplyPlayer(player);
        Place(*line, player);
    }
}

// The argument is unused because each line shows its own player's energy, read afresh from the
// team.
void MatchPlayerStatisticsPanel::UsersTeamEnergyChangeCallback(int /*energy*/) {
    LiveMatch::UsersTeam().EnumeratePlayers([this](const LivePlayer& player) {
        for (const auto& entry : entries_) {
            auto* line = entry.Get();
            if (line && line->PlayerGUID() == player.GUID())
                line->UpdatePlayer(player);
        }
    });
}

// ---------------------------------------------------------------------------
// The team box and the shoot-out tracker.

void MatchTeamDisplay::SetupTeam(
    const std::string& teamName,
    const client_data::team::containers::TeamEmblemDataContainer& emblem) {
    Text(teamNameText, teamName);
    if (auto* target = teamEmblem.Get())
        target->ApplyEmblem(emblem);
    Show(energyBar, true);
    Show(shootOutParent, false);
}

void MatchTeamDisplay::SetEnergy(int energy) {
    Value(energyBar, float(energy));
    for (const auto& text : energyTexts) Text(text, std::to_string(energy) + "%");
}

void MatchTeamDisplay::BeginShootOut() {
    Show(energyBar, false);
    Show(shootOutParent, true);
    ResetShootOut();
}

void MatchTeamDisplay::ResetShootOut() {
    for (int i = 0; i < int(shootOutImages.size()); ++i) {
        if (auto* dot = Dot(i))
            dot->SetColor(emptyColor);
        // A reset can interrupt a pulse, so each dot's size is restored along with its colour.
        ScaleDot(i, 1.0F);
    }
    EndPulse();
    currentShot_ = 0;
}

void MatchTeamDisplay::PrepareForShot() {
    awaitingResult_ = true;
    // After five results currentShot_ is 5, so the sixth shot clears the row and starts again at
    // dot 0.
    if (currentShot_ > 4)
        ResetShootOut();
    // A row with fewer dots than shots colours nothing past its last one.
    if (auto* dot = Dot(currentShot_))
        dot->SetColor(activeColor);
    pulsing_ = true;
    pulseTime_ = 0.0;
}

void MatchTeamDisplay::ReportResult(bool goal) {
    // Only the first result after PrepareForShot counts; a repeated one would otherwise colour the
    // next dot and advance the count.
    if (!awaitingResult_)
        return;
    awaitingResult_ = false;
    if (auto* dot = Dot(currentShot_))
        dot->SetColor(goal ? goalColor : missColor);
    EndPulse();
    // EndPulse only stops the animation and leaves the dot at whatever size it had reached. The
    // size must be restored before currentShot_ moves on to the next dot.
    ScaleDot(currentShot_, 1.0F);
    ++currentShot_;
}

void MatchTeamDisplay::EndPulse() {
    pulsing_ = false;
}

void MatchTeamDisplay::OnUpdate() {
    if (!pulsing_)
        return;
    pulseTime_ += Loop().FrameTime().TotalSeconds();
    // One full swing per second around normal size: 1.125 at 0.25 s, 0.875 at 0.75 s.
    // PrepareForShot zeroes the time, so a pulse starts from scale 1.
    ScaleDot(currentShot_, float(1.0 + 0.125 * std::sin(2.0 * std::numbers::pi * pulseTime_)));
}

// Returns null past either end of the row, which lets callers pass currentShot_ unchecked, even
// when it is 5 after the last of five dots.
engine::Image* MatchTeamDisplay::Dot(int index) const {
    if (index < 0 || index >= int(shootOutImages.size()))
        return nullptr;
    return shootOutImages[std::size_t(index)].Get();
}

void MatchTeamDisplay::ScaleDot(int index, float scale) const {
    if (auto* dot = Dot(index))
        engine::LayoutRect::On(dot->Object()).SetLocalScale({scale, scale});
}

}  // namespace game::views::match::statistics
