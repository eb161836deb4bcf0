#pragma once
// InboxDataController: the inbox screen. The newest message shows on top,
// expanded, and counts as seen at once; the others follow collapsed and
// count as seen when expanded or when the screen is left. Without messages
// the screen shows the present date and time. A delete refreshes the list
// once the server confirms it; a failed request leaves the screen as it was.
//
// Main thread only.

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/toolkit/pools/object_pool.h"

namespace client_data::inbox {
class InboxMessageDataContainer;
}

namespace game::screens::inbox {

class Message;

class InboxDataController final : public framework::core::controllers::DataController {
public:
    // The scene's settings.
    engine::Handle<engine::SceneObject> noMessagesRoot;
    engine::Handle<engine::TextLabel> dateText;
    engine::Handle<Message> topMessage;
    engine::Handle<engine::SceneObject> messageRoot;
    engine::Handle<engine::SceneObject> messageTemplate;

    void RefreshInbox();
    const std::vector<std::string>& ShownMessages() const noexcept { return shownMessages_; }
    toolkit::pools::ObjectPool& MessageObjectPool() noexcept { return messageObjectPool_; }

protected:
    void OnWake() override;
    void LoadContent() override;
    void TransitionedFrom() override;

private:
    void BindDelete(Message& row, const std::string& messageId);

    toolkit::pools::ObjectPool messageObjectPool_;
    std::vector<std::string> shownMessages_;
};

// Marks the message seen: its badge finished and its id stored among the
// seen messages.
void MarkSeen(const std::string& messageId);

}  // namespace game::screens::inbox
