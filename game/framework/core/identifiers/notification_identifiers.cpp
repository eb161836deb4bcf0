#include "game/framework/core/identifiers/notification_identifiers.h"

#include <string>

namespace game::framework::core::identifiers {

const CatalogueClass& NotificationIdentifiers::Class() {
    static const CatalogueClass catalogue(std::string(CatalogueRegistry::NOTIFICATION_IDENTIFIERS), {});
    return catalogue;
}

}  // namespace game::framework::core::identifiers
