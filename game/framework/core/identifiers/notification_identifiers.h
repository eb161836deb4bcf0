#pragma once
// The identifiers of the notification badges, minted with New on first use;
// badge components in scenes refer to them by path. Entries come with the
// guided content.

#include "game/framework/core/identifiers/catalogue.h"

namespace game::framework::core::identifiers {

struct NotificationIdentifiers {
    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers
