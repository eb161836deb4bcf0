/*
 * Carries a badge's attach, detach and switch-off requests to the manager, and turns a state
 * handed to SetActive into visibility and text. SetInstance goes through RefreshConnection, which
 * attaches before it refreshes. With no manager around, the requests are dropped and just the
 * badge's own fields change.
 */
#include "game/screens/guided_content/badges/notification_object.h"

#include <algorithm>
#include <utility>

#include "game/screens/guided_content/badges/notification_manager.h"

namespace game::screens::guided_content::badges {

void NotificationObject::SetInstance(std::string newInstance) {
    instance = std::move(newInstance);
    RefreshConnection();
}

void NotificationObject::FinishNotify() {
    if (const auto manager = NotificationManager::Instance()) manager->FinishNotify(identifier, instance);
}

void NotificationObject::DisableNotificationObject() {
    disabled = true;
    if (const auto manager = NotificationManager::Instance()) manager->DisconnectObject(*this);
}

void NotificationObject::RefreshConnection() {
    const auto manager = NotificationManager::Instance();
    if (!manager) return;
    if (disabled) {
        manager->DisconnectObject(*this);
        return;
    }
    manager->ConnectObject(*this);
    manager->RefreshObject(*this);
}

void NotificationObject::SetActive(bool active, const std::vector<std::string>& instances) {
    const bool shown = !disabled && active &&
                       (instance.empty() || std::find(instances.begin(), instances.end(), instance) != instances.end());
    if (shown && notificationText) {
        // Two entries without an instance read "2", one reads "!"; a badge being hidden keeps its
        // last text.
        notificationText->SetText(instance.empty() && instances.size() > 1 ? std::to_string(instances.size()) : "!");
    }
    Object().SetActive(shown);
}

}  // namespace game::screens::guided_content::badges
