/*
 * Writes a data container into the labels of one row, in a single pass that keeps no reference to
 * the container. The contract row also starts a countdown and ties its button to OpenPlayer from
 * the academy views, while the log row shows its moment in the device's local time.
 */
#include "game/views/facilities/boardroom_views.h"

#include <memory>
#include <utility>

#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/facilities/academy_views.h"
#include "network/core/time/server_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::views::facilities {

namespace {

using shell::formats::DateFormats;
using shell::text::StringUtilities;

using game::toolkit::basics::SetText;

}  // namespace

void ExpiringContractObject::Setup(const ExpiringContract& contract) {
    SetText(nameText, StringUtilities::ShortName(contract.FirstName(), contract.LastName()));
    SetText(nationalityText, StringUtilities::NationalitySpriteString(contract.GetNationality()));
    SetText(ageText, std::to_string(contract.Age()));
    // The formatter takes a shared list and the contract gives a plain one, so a copy is wrapped
    // for the call.
    SetText(playingPositionsText, StringUtilities::PlayingPositionsToShortString(
                                      std::make_shared<const std::vector<ExpiringContract::SidedPlayingPosition>>(
                                          contract.PlayingPositions())));
    SetText(averageSkillText, "<sprite name=\"Star overall\"> " + std::to_string(contract.AverageSkill().AchievedSkill()));
    // The contract's end is on the device's clock; the timer counts on the server's.
    if (toolkit::timer_display::TimerDisplay* timer = contractDurationTimer.Get()) {
        timer->StartTimer(network::core::time::ServerTime::ToServerUtc(contract.Contract().EndTime()));
    }
    // Reads as the amount, " / " and the translated term, such as "season".
    SetText(salaryText, toolkit::extensions::VKDExtensions::ToCash(contract.Contract().SeasonalSalary()) + " / " +
                            shell::localization::LocalizationManager::Term(SEASONS_TERM));
    // The closure copies the GUID, as `contract` may be gone by the click. The null list means the
    // popup opens without players to page through.
    if (toolkit::buttons::PressReleasableAnimatedButton* shown = button.Get()) {
        toolkit::basics::UiEventExtensions::RefreshListener(shown->buttonCallback,
                                                            [guid = contract.GUID()] { OpenPlayer(guid, nullptr); });
    }
}

void TransactionLogEntry::SetTransactionLogEntry(const TransactionLogEntryData& entry) {
    SetText(amountText, StringUtilities::GetCurrencyString(entry.CurrencyType(), entry.CurrencyAmount()));
    // The entry's own text wins; without one the label's name is shown, such as "SIGN_PLAYER".
    SetText(transactionNameText, !entry.TransactionLabelText().empty()
                                     ? entry.TransactionLabelText()
                                     : StringUtilities::ObjectToString(entry.GetTransactionLabel()));
    // The entry's time is on the device's clock already.
    const platform::time::DateTime local = entry.TransactionTime().ToLocalTime();
    // Time and date come from one converted value, so they agree even when the local day differs
    // from the UTC day.
    SetText(timeStampText, DateFormats::ShortTime(local));
    SetText(dateText, DateFormats::ShortDate(local));
}

}  // namespace game::views::facilities
