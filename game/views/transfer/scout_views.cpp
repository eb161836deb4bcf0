/*
 * Fills the scouting views from what the caller hands in. Both set-ups of a slot go through
 * ShowActive, which switches between the idle and running halves and replaces the button's action;
 * SetupActive then adds the region, the countdown and the price. An area takes just a name and a
 * duration.
 */
#include "game/views/transfer/scout_views.h"

#include <utility>

#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"

namespace game::views::transfer {

using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::StringExtensions;
using toolkit::basics::UiEventExtensions;

// The containers get opposite flags, so a reused slot does not show both halves.
void PlayerScoutItem::ShowActive(bool active, Action scoutButtonAction) {
    if (engine::SceneObject* inactive = inactiveContainer.Get()) inactive->SetActive(!active);
    if (engine::SceneObject* running = activeContainer.Get()) running->SetActive(active);
    if (toolkit::buttons::PressReleasableAnimatedButton* press = button.Get()) {
        UiEventExtensions::RefreshListener(press->buttonCallback, std::move(scoutButtonAction));
    }
}

// The running half is only hidden: its old texts stay until the next SetupActive.
void PlayerScoutItem::SetupInactive(Action scoutButtonAction) { ShowActive(false, std::move(scoutButtonAction)); }

void PlayerScoutItem::SetupActive(const client_data::transfer::ScoutDataContainer& scout, Action scoutButtonAction) {
    ShowActive(true, std::move(scoutButtonAction));
    if (engine::TextLabel* text = currentlyScoutingText.Get()) {
        text->SetText(StringExtensions::InsertParameters(
            LocalizationManager::Term("transfer/scouting/currently_scouting"), scout.SearchedRegionName()));
    }
    if (toolkit::timer_display::TimerDisplay* timer = scoutingTimer.Get()) {
        // The timer gets the end moment, not the time left.
        timer->StartTimer(scout.Progress().EndTime());
    }
    if (engine::TextLabel* cost = costText.Get()) {
        // The price is read once, so the label keeps it until the next set-up.
        cost->SetText(LocalizationManager::Term("general/finish") + " " +
                      StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::COIN,
                                                         scout.Progress().FinishCost()));
    }
}

void ScoutAreaObject::Setup(const std::string& scoutingAreaName, platform::time::TimeSpan scoutingTime) {
    for (const auto& handle : toggleButtonTexts) {
        if (engine::TextLabel* text = handle.Get()) text->SetText(scoutingAreaName);
    }
    if (engine::TextLabel* timer = timerText.Get()) {
        timer->SetText(StringUtilities::GetTimeSpanString(scoutingTime, true, ":"));
    }
}

}  // namespace game::views::transfer
