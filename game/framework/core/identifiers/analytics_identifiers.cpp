#include "game/framework/core/identifiers/analytics_identifiers.h"

#include <string>

namespace game::framework::core::identifiers {

const CatalogueClass& AnalyticsIdentifiers::Class() {
    using UserProperties = AnalyticsIdentifiers::UserProperties;
    static const CatalogueClass catalogue(
        std::string(CatalogueRegistry::ANALYTICS_IDENTIFIERS), {},
        {CatalogueClass("UserProperties", {KLD_CATALOGUE_PROPERTY(UserProperties, LANGUAGE)})});
    return catalogue;
}

}  // namespace game::framework::core::identifiers
