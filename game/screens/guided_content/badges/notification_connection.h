#pragma once
// NotificationConnection: one node of the badge tree, for one identifier.
// It knows for which instances its identifier is on itself, which instances
// are on here or anywhere below (an instance on in two children is listed
// twice), and the badge components that show it.
//
// Switching an instance that changes nothing (on twice, off while off)
// neither propagates nor refreshes. A change travels up to the root; then
// the badges are refreshed from the root down to this node, its own last.
//
// Badges are held by checked handles: a destroyed one is skipped, and
// dropped at the next refresh of its node. Main thread only.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/handle.h"

namespace game::screens::guided_content::badges {

class NotificationObject;

class NotificationConnection {
public:
    // The root of its tree when there is no parent.
    explicit NotificationConnection(NotificationConnection* parent = nullptr) : parent_(parent) {}
    NotificationConnection(const NotificationConnection&) = delete;
    NotificationConnection& operator=(const NotificationConnection&) = delete;

    NotificationConnection* Parent() const noexcept { return parent_; }
    // On here or below.
    bool IsActive() const noexcept { return !totalActives_.empty(); }
    // On for this identifier itself.
    bool IsActiveSelf() const noexcept { return !selfActives_.empty(); }
    // The instances this identifier itself is on for; the empty text stands
    // for no instance.
    const std::set<std::string>& SelfActives() const noexcept { return selfActives_; }
    // The instances on here and below, one entry per node that is on for it.
    const std::vector<std::string>& TotalActives() const noexcept { return totalActives_; }

    void SetActive(bool active, const std::string& instance);
    // Off for every instance it is on for itself.
    void Reset();

    // Attaching twice keeps one; detaching one that is not attached does nothing.
    void ConnectObject(NotificationObject& notificationObject);
    void DisconnectObject(NotificationObject& notificationObject);
    // Shows one badge as this node stands.
    void RefreshObject(NotificationObject& notificationObject) const;
    // Shows every live badge, dropping the destroyed ones first.
    void RefreshObjects();
    // Live badges attached here.
    std::size_t ConnectedObjectCount() const;

private:
    void Propagate(bool active, const std::string& instance);

    NotificationConnection* parent_;
    std::set<std::string> selfActives_;
    std::vector<std::string> totalActives_;
    std::vector<engine::Handle<NotificationObject>> connectedObjects_;
};

}  // namespace game::screens::guided_content::badges
