/*
 * Declares two row components whose handles are filled by the scene and whose texts are written by
 * one set-up call per row. Neither keeps the data it is given, so a changed container shows only
 * after another call.
 */
#pragma once
// The boardroom screen's rows: a player whose contract runs out, and one
// entry of the club's money log. Main thread only; a part left out of the
// scene is skipped.

#include "client_data/facilities/boardroom/boardroom_data_containers.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/timer_display/timer_display.h"

namespace game::views::facilities {

using ExpiringContract = client_data::facilities::ExpiringContractDataContainer;
using TransactionLogEntryData = client_data::facilities::TransactionLogEntryDataContainer;

class ExpiringContractObject final : public engine::CopyableComponent<ExpiringContractObject> {
public:
    // Localization key of the word after the salary, not the shown text itself.
    static constexpr const char* SEASONS_TERM = "short/seasons";

    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::TextLabel> nationalityText;
    engine::Handle<engine::TextLabel> ageText;
    engine::Handle<engine::TextLabel> playingPositionsText;
    engine::Handle<engine::TextLabel> averageSkillText;
    // The one part that goes on changing after Setup, as it counts down to the contract's end.
    engine::Handle<toolkit::timer_display::TimerDisplay> contractDurationTimer;
    engine::Handle<engine::TextLabel> salaryText;
    // Its listener is replaced on each Setup, so a reused row opens the player it shows now.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> button;

    void Setup(const ExpiringContract& expiringContract);
};

class TransactionLogEntry final : public engine::CopyableComponent<TransactionLogEntry> {
public:
    engine::Handle<engine::TextLabel> amountText;
    engine::Handle<engine::TextLabel> transactionNameText;
    // This and dateText show the same moment, split into its time and its date.
    engine::Handle<engine::TextLabel> timeStampText;
    engine::Handle<engine::TextLabel> dateText;

    void SetTransactionLogEntry(const TransactionLogEntryData& entry);
};

}  // namespace game::views::facilities
