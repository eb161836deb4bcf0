/*
 * Fills the rows of a chat from message records. SetMessage is the common entry: it passes on the
 * message's GUID and then calls the row's own OnMessageSet, where the text, GIF and loan rows
 * first check that the record is of their kind. The loan row does the most: it finds the loan,
 * which may be missing, derives the status, price and days left from it, and binds the player and
 * sign buttons. Their listeners run later, so they carry copies of what they need and look up the
 * managers at the tap.
 */
#include "game/views/chat/chat_message_views.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/layout/stack_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/scene_type/scene_type.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/localization/localized_term_text.h"
#include "game/shell/popups/generic_popup_dialog_manager.h"
#include "game/shell/scenes/transition_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/handle_parts.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/chat/gif_image.h"
#include "game/views/player/card/player_emblem.h"
#include "game/views/player/info/player_info_views.h"
#include "network/core/time/server_time.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace game::views::chat {
namespace {

using client_data::social::chats::ChatMessageImageDataContainer;
using client_data::social::chats::ChatMessagePlayerLoanDataContainer;
using client_data::social::chats::ChatMessageTextDataContainer;
using client_data::transfer::loans::PlayerLoanDataContainer;
using client_data::transfer::loans::TransferLoanState;
using shell::localization::LocalizationManager;
using shell::text::StringUtilities;
using toolkit::basics::SetText;
using toolkit::basics::UiEventExtensions;

// Casts the message to the kind a row shows, or throws an ArgumentError that names the row. The
// result refers to the caller's message and is valid no longer than that.
template <class Container>
const Container& Expect(const IChatMessageDataContainer& message, const char* row) {
    const auto* typed = dynamic_cast<const Container*>(&message);
    if (typed == nullptr) {
        throw platform::errors::ArgumentError(std::string(row) + " cannot show a message of another kind");
    }
    return *typed;
}

void SetTexts(const std::vector<engine::Handle<engine::TextLabel>>& labels, const std::string& text) {
    for (const auto& label : labels) SetText(label, text);
}

// The loan the message's player names; none when it names none or the
// record lacks it.
const PlayerLoanDataContainer* LoanOf(const ChatMessagePlayerLoanDataContainer& message) {
    const auto& player = message.Player();
    // Two cases count as no loan: the player names none, or it names one whose record came without
    // a GUID. Callers have to test for null.
    if (player.LoanGUID().empty() || player.LoanDataContainer().GUID().empty()) return nullptr;
    return &player.LoanDataContainer();
}

// Whole days to the loan's end on the server's clock, a part day rounded up.
long long ContractDays(const PlayerLoanDataContainer& loan) {
    const double days = (loan.EndTime() - network::core::time::ServerTime::UtcNow()).TotalDays();
    // 2.1 days left gives 3 and exactly 2 gives 2. After the end the count is 0 or below, for
    // example -1 for a day and a half ago.
    return static_cast<long long>(std::ceil(days));
}

// Picks the status line from the loan's state. A missing loan and a state without a case of its
// own both read as ended, and an open offer reads differently to its lender than to others.
std::string StatusTerm(const ChatMessagePlayerLoanDataContainer& message, const PlayerLoanDataContainer* loan) {
    if (loan == nullptr) return LocalizationManager::Term(ChatPlayerLoanMessage::ENDED_TERM);
    switch (loan->State()) {
        case TransferLoanState::OPEN:
            return LocalizationManager::Term(loan->IAmLender() ? ChatPlayerLoanMessage::PENDING_TERM
                                                               : ChatPlayerLoanMessage::LOAN_PLAYER_TERM);
        case TransferLoanState::SIGNED: {
            // Without the name of the signing team the plain signed term is used, as the longer
            // one has a place for it.
            if (message.SignedTeamName().empty()) return LocalizationManager::Term(ChatPlayerLoanMessage::DEAL_SIGNED_TERM);
            const auto& sender = message.Sender();
            // The order counts: the signing team fills the first parameter and the sender's team
            // the second, which is empty when there is no sender.
            return toolkit::basics::StringExtensions::InsertParameters(
                LocalizationManager::Term(ChatPlayerLoanMessage::LOAN_TO_TEAM_TERM),
                std::vector<std::string>{message.SignedTeamName(), sender ? sender->TeamName() : std::string()});
        }
        case TransferLoanState::EXPIRED:
            return LocalizationManager::Term(ChatPlayerLoanMessage::EXPIRED_TERM);
        default:
            return LocalizationManager::Term(ChatPlayerLoanMessage::ENDED_TERM);
    }
}

// Opens the confirm popup for the price and returns; the request itself is sent from the callback.
// The GUID is taken by value and moved into that callback, which can run long after this call.
void SignLoan(std::int64_t price, std::string loanGUID, const std::string& contractLength) {
    const auto popups = shell::popups::GenericPopupDialogManager::Instance();
    shell::popups::GenericPopupDialogManager* manager = popups.Get();
    if (manager == nullptr) return;
    manager->OpenCurrencyConfirmPopup(
        shell::popups::GenericPopupDialogManager::GameCurrencyType::CASH, price,
        [loanGUID = std::move(loanGUID)] {
            // Looked up afresh when the callback runs, since the manager may be gone by then.
            const auto requests = shell::generic_requests::GenericRequestManager::Instance();
            if (auto* live = requests.Get()) live->RequestSignPlayerLoan(loanGUID);
        },
        ChatPlayerLoanMessage::LOAN_PLAYER_TERM,
        LocalizationManager::Term(ChatPlayerLoanMessage::CONTRACT_LENGTH_TERM) + "\n" + contractLength);
}

}  // namespace

void ChatMessageComponent::SetMessage(const IChatMessageDataContainer& message) {
    // Called before the row fills itself, so it has run even when OnMessageSet throws over a
    // message of the wrong kind.
    AddGUID(message.GUID());
    OnMessageSet(message);
}

void ChatTextMessage::OnMessageSet(const IChatMessageDataContainer& message) {
    SetText(messageText, Expect<ChatMessageTextDataContainer>(message, "ChatTextMessage").Text());
}

void ChatGifMessage::OnMessageSet(const IChatMessageDataContainer& message) {
    // Checked before the widget is looked at, so a wrong message throws even in a row that has no
    // image.
    const auto& image = Expect<ChatMessageImageDataContainer>(message, "ChatGifMessage");
    if (GifImage* gif = gifImage.Get()) gif->LoadImage(image.ImageUrl(), nullptr, -1, -1);
}

// Accepts a message of any kind, as it reads just the sender and the date. A message without a
// sender is laid out on the left, like one from somebody else, with an empty name.
void Timestamp::OnMessageSet(const IChatMessageDataContainer& message) {
    const auto& sender = message.Sender();
    const bool mine = sender != nullptr && sender->IsMyMessage();
    if (engine::HorizontalStack* stack = horizontalContainer.Get()) {
        stack->SetAlignment(mine ? engine::ChildAlignment::MIDDLE_RIGHT : engine::ChildAlignment::MIDDLE_LEFT);
    }
    SetText(nameText, sender != nullptr ? sender->TeamName() : std::string());
    const platform::time::DateTime local = message.DateLocal().ToLocalTime();
    SetText(dateText, shell::formats::DateFormats::GeneralShort(local));
    SetText(timeText, shell::formats::DateFormats::ShortTime(local));
}

void Timestamp::EnableName(bool enabled) {
    if (engine::TextLabel* name = nameText.Get()) name->Object().SetActive(enabled);
}

// Date and time trade places: turning one on turns the other off.
void Timestamp::EnableDate(bool enabled) {
    if (engine::TextLabel* date = dateText.Get()) date->Object().SetActive(enabled);
    if (engine::TextLabel* time = timeText.Get()) time->Object().SetActive(!enabled);
}

// Changes whether the button is enabled, not whether it is visible; OnMessageSet decides the
// latter.
void ChatPlayerLoanMessage::EnableSignLoanButton(bool enable) {
    if (auto* button = signLoanButton.Get()) button->SetEnabled(enable);
}

void ChatPlayerLoanMessage::OnMessageSet(const IChatMessageDataContainer& message) {
    const auto& offer = Expect<ChatMessagePlayerLoanDataContainer>(message, "ChatPlayerLoanMessage");
    const auto& player = offer.Player();
    const PlayerLoanDataContainer* loan = LoanOf(offer);
    // False without a loan, so loan->State() further down is reached only when there is a record.
    const bool active = loan != nullptr && loan->IsActive();

    if (engine::Button* button = playerButton.Get()) {
        // Holds a copy of the GUID, because the message may be gone by the time of the tap.
        UiEventExtensions::RefreshListener(button->OnClick(), [guid = player.GUID()] {
            const auto transitions = shell::scenes::TransitionManager::Instance();
            if (auto* manager = transitions.Get()) {
                manager->OpenPopup(framework::core::scene_type::SceneType::PLAYER,
                                   std::make_shared<framework::core::identifiers::DataContext>(guid));
            }
        });
    }
    if (player::PlayerContainer* container = playerContainer.Get()) {
        container->SetupPlayer(player);
        container->SetJersey(offer.Jersey());
    }
    if (player::PlayerEmblem* playerEmblem = emblem.Get()) playerEmblem->Setup(player, offer.Jersey(), true);
    SetText(playerPotentialText, platform::text::Format("{0}-{1}", player.PotentialSkill().Min().Potential(),
                                                        player.PotentialSkill().Max().Potential()));

    const long long days = loan != nullptr ? ContractDays(*loan) : 0;
    // Used twice below: behind the contract label and in the confirm popup.
    const std::string contractLength =
        platform::text::Format("<b><size=125%>{0} {1}</size></b>", days, LocalizationManager::Term(DAYS_TERM));

    const auto& sender = offer.Sender();
    const bool mine = sender != nullptr && sender->IsMyMessage();
    if (auto* button = signLoanButton.Get()) {
        // Visible to a reader who did not send the offer, while the loan is active and still open.
        button->Object().SetActive(!mine && active && loan->State() == TransferLoanState::OPEN);
        if (loan != nullptr) {
            // Price, GUID and length are captured as they are now, so the popup shows the figures
            // of the moment the row was set.
            UiEventExtensions::RefreshListener(
                button->buttonCallback, [price = std::int64_t(loan->Price()), guid = loan->GUID(), contractLength] {
                    SignLoan(price, guid, contractLength);
                });
        }
    }
    if (shell::localization::LocalizedTermText* contract = contractLengthText.Get()) {
        contract->SetSuffix(": " + contractLength);
        // The term and the label it writes to are enabled separately, so both have to be switched.
        contract->SetEnabled(active);
        if (engine::TextLabel* label = contract->label.Get()) label->SetEnabled(active);
    }
    // A missing loan counts as price 0, and anything below 1 leaves the cost labels blank instead
    // of showing a zero amount.
    const std::int64_t price = loan != nullptr ? loan->Price() : 0;
    SetTexts(loanCostTexts,
             price >= 1 ? StringUtilities::GetCurrencyString(StringUtilities::GameCurrencyType::CASH, price) : "");
    SetTexts(statusTexts, StatusTerm(offer, loan));
}

}  // namespace game::views::chat
