/*
 * Turns single on and off switches into lists that also cover everything below a node. SetActive
 * lets a real change through to Propagate, which updates this node's list, hands the change to the
 * parent and then redraws the badges attached here.
 */
#include "game/screens/guided_content/badges/notification_connection.h"

#include <algorithm>

#include "game/screens/guided_content/badges/notification_object.h"

namespace game::screens::guided_content::badges {

void NotificationConnection::SetActive(bool active, const std::string& instance) {
    // The set tells whether anything changed: a second switch-on of "a" inserts nothing, so
    // totalActives_ gets one entry from this node and a single switch-off removes it.
    const bool changed = active ? selfActives_.insert(instance).second : selfActives_.erase(instance) > 0;
    if (changed) Propagate(active, instance);
}

void NotificationConnection::Reset() {
    // A copy: each switch changes the set.
    const std::set<std::string> instances = selfActives_;
    // Going through SetActive takes this node's entries out of its ancestors too, while entries
    // that came from children stay.
    for (const std::string& instance : instances) SetActive(false, instance);
}

void NotificationConnection::Propagate(bool active, const std::string& instance) {
    if (active) {
        totalActives_.push_back(instance);
    } else if (const auto found = std::find(totalActives_.begin(), totalActives_.end(), instance);
               found != totalActives_.end()) {
        // Takes out one entry, not all equal ones: with "a" on in two children the list is {"a",
        // "a"}, and switching one child off leaves {"a"}, so the node stays active.
        totalActives_.erase(found);
    }
    if (parent_ != nullptr) parent_->Propagate(active, instance);
    RefreshObjects();
}

void NotificationConnection::ConnectObject(NotificationObject& notificationObject) {
    const engine::Handle<NotificationObject> handle(notificationObject);
    if (std::find(connectedObjects_.begin(), connectedObjects_.end(), handle) == connectedObjects_.end()) {
        connectedObjects_.push_back(handle);
    }
}

void NotificationConnection::DisconnectObject(NotificationObject& notificationObject) {
    const engine::Handle<NotificationObject> handle(notificationObject);
    std::erase(connectedObjects_, handle);
}

void NotificationConnection::RefreshObject(NotificationObject& notificationObject) const {
    notificationObject.SetActive(IsActive(), totalActives_);
}

void NotificationConnection::RefreshObjects() {
    std::erase_if(connectedObjects_, [](const auto& handle) { return handle.IsEmpty(); });
    // Showing a badge runs the hooks of its object, which may attach or
    // destroy badges: go over a copy and skip what went since.
    const std::vector<engine::Handle<NotificationObject>> objects = connectedObjects_;
    for (const auto& handle : objects) {
        if (NotificationObject* badge = handle.Get()) RefreshObject(*badge);
    }
}

std::size_t NotificationConnection::ConnectedObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(connectedObjects_.begin(), connectedObjects_.end(), [](const auto& h) { return !h.IsEmpty(); }));
}

}  // namespace game::screens::guided_content::badges
