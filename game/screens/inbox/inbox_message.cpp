/*
 * Fills one inbox row from a message and reacts to its expand button. OnWake binds the button to
 * ToggleExpand, and Setup rewrites the texts, picture, state and badge id, so a reused row keeps
 * nothing of its former message. Setup has to run before a tap, since the tap marks the id that
 * Setup gave the badge.
 */
#include "game/screens/inbox/inbox_message.h"

#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/screens/guided_content/badges/notification_object.h"
#include "game/screens/inbox/inbox_data_controller.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/toolkit/basics/ui_event_extensions.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/toolkit/basics/handle_parts.h"

namespace game::screens::inbox {

using game::toolkit::basics::Show;
using game::toolkit::basics::SetText;
namespace {

using client_data::inbox::InboxMessageType;

// Without a manager the label becomes empty instead of keeping an earlier message's kind.
std::string TypeName(InboxMessageType type) {
    const auto references = shell::references::TranslationReferenceManager::Instance();
    const shell::references::TranslationReferenceManager* manager = references.Get();
    return manager != nullptr ? manager->GetString(type) : std::string();
}

}  // namespace

void Message::OnWake() {
    toolkit::buttons::PressReleasableAnimatedButton* button = expandButton.Get();
    if (button == nullptr) return;
    // The listener holds a handle, not this, so a tap that outlives the row does nothing.
    toolkit::basics::UiEventExtensions::RefreshListener(button->buttonCallback, [self = engine::Handle<Message>(*this)] {
        if (Message* live = self.Get()) live->ToggleExpand();
    });
}

void Message::Setup(const client_data::inbox::InboxMessageDataContainer& message, bool startExpanded) {
    // A message without an id gives the row an empty one.
    messageGUID_ = message.GUID().value_or("");
    if (engine::TextLabel* type = messageType.Get()) {
        type->SetColor(message.Type() == InboxMessageType::GAME_NEWS ? gameTypeColor : clubTypeColor);
        type->SetText(TypeName(message.Type()));
    }
    SetText(messageTime, shell::formats::DateFormats::GeneralShort(message.Date().ToLocalTime()));
    SetText(messageHeader, message.Title());
    if (engine::Image* image = messageImage.Get()) {
        // A message without a picture hides the image, which may still hold the previous message's
        // picture.
        const bool hasPath = message.ImageResource().HasPath();
        image->Object().SetActive(hasPath);
        if (hasPath) toolkit::extensions::VKDExtensions::UpdateImage(message.ImageResource(), image, 0, false, true);
    }
    SetText(messageContentExpanded, message.Text());
    SetText(messageContentCollapsed, message.Text());
    SetIsExpanded(startExpanded);
    if (auto* badge = notificationObject.Get()) badge->SetInstance(messageGUID_);
}

void Message::SetIsExpanded(bool expanded) {
    Show(expandContainer, expanded);
    Show(collapsedContainer, !expanded);
    isExpanded_ = expanded;
}

void Message::ToggleExpand() {
    SetIsExpanded(!isExpanded_);
    // Collapsing marks the message too; a row without a badge has no id to pass on and marks
    // nothing.
    if (auto* badge = notificationObject.Get()) {
        badge->FinishNotify();
        MarkSeen(badge->GetInstance());
    }
}

}  // namespace game::screens::inbox
