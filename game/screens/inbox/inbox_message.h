#pragma once
// Message: one row of the inbox: the message's kind in the game's or the
// club's colour, its local time, title, text and optional picture, and its
// badge bound to the message id. A collapsed row expands on a tap, which
// marks the message seen. A pooled row is rewritten by every set-up.
//
// Parts left out of the scene are skipped. Main thread only.

#include <optional>
#include <string>

#include "client_data/inbox/inbox_message_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine
namespace game::screens::guided_content::badges {
class NotificationObject;
}
namespace game::toolkit::buttons {
class PressReleasableAnimatedButton;
}

namespace game::screens::inbox {

class Message final : public engine::CopyableComponent<Message> {
public:
    // Scene data.
    engine::Color gameTypeColor;
    engine::Color clubTypeColor;
    engine::Handle<engine::Image> messageImage;
    engine::Handle<engine::TextLabel> messageType;
    engine::Handle<engine::TextLabel> messageTime;
    engine::Handle<engine::TextLabel> messageHeader;
    engine::Handle<engine::TextLabel> messageContentExpanded;
    engine::Handle<engine::TextLabel> messageContentCollapsed;
    engine::Handle<engine::SceneObject> expandContainer;
    engine::Handle<engine::SceneObject> collapsedContainer;
    engine::Handle<guided_content::badges::NotificationObject> notificationObject;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> deleteButton;
    // The button of ToggleExpand.
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> expandButton;

    const engine::Handle<toolkit::buttons::PressReleasableAnimatedButton>& DeleteButton() const noexcept {
        return deleteButton;
    }
    const std::string& MessageGUID() const noexcept { return messageGUID_; }

    void Setup(const client_data::inbox::InboxMessageDataContainer& message, bool startExpanded);
    // Flips the row and marks its message seen.
    void ToggleExpand();
    bool IsExpanded() const noexcept { return isExpanded_; }
    void SetIsExpanded(bool expanded);

protected:
    // A pooled copy binds its own expand button.
    void OnWake() override;

private:
    std::string messageGUID_;
    bool isExpanded_ = false;
};

}  // namespace game::screens::inbox
