/*
 * Fills the inbox screen from a requested message list and records which messages the player has
 * seen. The first message goes into a fixed, expanded slot and the rest into pooled rows, each
 * with a delete button that removes its message and then fetches the whole list again. The ids on
 * display are kept in shownMessages_, in list order, from one refresh until the next or until the
 * screen is left. OnWake has to run before the first load, because it builds the pool the refresh
 * draws from.
 */
#include "game/screens/inbox/inbox_data_controller.h"

#include "client_data/inbox/inbox_message_data.h"
#include "client_data/inbox/inbox_requests.h"
#include "game/framework/core/identifiers/notification_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/guided_content/badges/notification_manager.h"
#include "game/screens/inbox/inbox_message.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/formats/date_formats.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "platform/time/date_time.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::inbox {

using game::toolkit::basics::Show;
namespace {

using client_data::inbox::InboxMessageDataContainer;
using client_data::inbox::InboxRequests;

}  // namespace

// Seen state is kept in two places: the badge notification is finished if a manager exists, and
// the id is added to the stored preference either way.
void MarkSeen(const std::string& messageId) {
    const auto badges = guided_content::badges::NotificationManager::Instance();
    if (auto* manager = badges.Get()) {
        manager->FinishNotify(framework::core::identifiers::NotificationIdentifiers::TopBar::Inbox::MESSAGE(), messageId);
    }
    services::preferences::PreferenceUtilities::AddElementToPreference(
        framework::core::identifiers::PreferenceIdentifiers::SEEN_INBOX_MESSAGES(), messageId);
}

void InboxDataController::OnWake() {
    // The pool starts with no rows and hands them out in hierarchy order, so rows appear in the
    // order the refresh asks for them.
    messageObjectPool_ = toolkit::pools::ObjectPool(messageTemplate.Get(), messageRoot.Get(), 0,
                                                    toolkit::pools::ChildHierarchyModifier::ORDERED);
    shownMessages_.clear();
}

void InboxDataController::LoadContent() { RefreshInbox(); }

void InboxDataController::RefreshInbox() {
    DataRequest(&InboxRequests::RequestGetInboxMessages,
                [this](client_data::inbox::InboxMessageList messages) {
                    shownMessages_.clear();
                    if (messages != nullptr) {
                        for (const InboxMessageDataContainer& message : *messages) {
                            // A message without an id still gets an entry, an empty string, so
                            // that shownMessages_[i] keeps matching (*messages)[i].
                            shownMessages_.push_back(message.GUID().value_or(""));
                        }
                    }
                    // A null list and an empty one both end up here as no messages.
                    const bool any = !shownMessages_.empty();
                    if (Message* top = topMessage.Get()) top->Object().SetActive(any);
                    Show(noMessagesRoot, !any);
                    if (!any) {
                        if (engine::TextLabel* date = dateText.Get()) {
                            date->SetText(shell::formats::DateFormats::GeneralShort(platform::time::DateTime::Now()));
                        }
                        // Rows from an earlier refresh are given back here too, otherwise deleting
                        // down to an empty inbox would leave old rows on screen. The return also
                        // keeps front() below from running on an empty or null list.
                        messageObjectPool_.ResetPooledObjects();
                        return;
                    }
                    const InboxMessageDataContainer& newest = messages->front();
                    // Only the first message counts as seen on arrival, since it is shown
                    // expanded. The others are marked when the screen is left.
                    MarkSeen(shownMessages_.front());
                    if (Message* top = topMessage.Get()) {
                        top->Setup(newest, false);
                        top->SetIsExpanded(true);
                        BindDelete(*top, shownMessages_.front());
                    }
                    messageObjectPool_.ResetPooledObjects();
                    // Starts at 1 because message 0 is in the top slot: three messages give the
                    // top slot plus two pooled rows.
                    for (std::size_t i = 1; i < messages->size(); ++i) {
                        Message* row = messageObjectPool_.GetPooledObject<Message>();
                        if (row == nullptr) continue;
                        row->Setup((*messages)[i], false);
                        BindDelete(*row, shownMessages_[i]);
                    }
                    TriggerHierarchyRefresh();
                },
                {});
}

void InboxDataController::BindDelete(Message& row, const std::string& messageId) {
    toolkit::buttons::PressReleasableAnimatedButton* button = row.DeleteButton().Get();
    if (button == nullptr) return;
    // The button may be pressed, or the reply may arrive, after this controller is gone, so the
    // callbacks hold a handle and look it up each time instead of capturing this.
    const engine::Handle<InboxDataController> self(*this);
    // The id is captured by copy, because messageId refers to an element of shownMessages_, which
    // the next refresh clears.
    toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [self, messageId] {
        InboxDataController* live = self.Get();
        if (live == nullptr) return;
        live->DataRequest(&InboxRequests::RequestRemoveInboxMessage, [self] {
            // The row is not removed locally; the list is requested again after the removal
            // succeeds, which rebuilds the top slot and the rows together.
            if (InboxDataController* again = self.Get()) again->RefreshInbox();
        }, {}, messageId);
    });
}

void InboxDataController::TransitionedFrom() {
    // The first message was already marked during the refresh and is passed again here. The list
    // is cleared afterwards, so leaving twice without a refresh marks nothing more.
    for (const std::string& messageId : shownMessages_) MarkSeen(messageId);
    shownMessages_.clear();
}

}  // namespace game::screens::inbox
