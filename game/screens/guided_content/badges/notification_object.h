#pragma once
// NotificationObject: the badge component on a button, tab or row. It shows
// its object while its identifier is on (below it included), for its
// instance when it has one, with "!" or, without an instance, the number of
// entries on when there are more than one, in its optional text widget.
//
// Scene data: `identifier` (set from a path, NotificationIdentifiers...),
// `instance` (empty by default), `notificationText`, `disabled`,
// `targetForDebug` (not read).
//
// A badge attaches itself to the manager when it starts; setting an
// instance reattaches it. Disabling detaches it only: the badge keeps its
// visibility and no longer follows its identifier. Main thread only.

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/unique_identifier.h"

namespace game::screens::guided_content::badges {

class NotificationObject : public engine::CopyableComponent<NotificationObject> {
public:
    framework::core::identifiers::UniqueIdentifier<> identifier;
    std::string instance;
    engine::Handle<engine::TextLabel> notificationText;
    bool disabled = false;
    bool targetForDebug = false;

    NotificationObject() = default;
    NotificationObject(const NotificationObject&) = default;

    const framework::core::identifiers::UniqueIdentifier<>& Identifier() const noexcept { return identifier; }
    // Sets the instance and reattaches.
    void SetInstance(std::string newInstance);
    const std::string& GetInstance() const noexcept { return instance; }
    // Switches the identifier off for this badge's instance.
    void FinishNotify();
    // Marks the badge disabled and detaches it.
    void DisableNotificationObject();
    // A disabled badge is detached; otherwise it attaches and is shown as its
    // identifier stands.
    void RefreshConnection();

    // Shows or hides the object: shown when not disabled, `active`, and
    // without an instance or with one among `instances`.
    void SetActive(bool active, const std::vector<std::string>& instances);

protected:
    void OnStart() override { RefreshConnection(); }
};

}  // namespace game::screens::guided_content::badges
