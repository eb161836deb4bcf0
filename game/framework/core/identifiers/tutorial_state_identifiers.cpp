#include "game/framework/core/identifiers/tutorial_state_identifiers.h"

#include <string>

namespace game::framework::core::identifiers {

const CatalogueClass& TutorialStateIdentifiers::Class() {
    static const CatalogueClass catalogue(std::string(CatalogueRegistry::TUTORIAL_STATE_IDENTIFIERS), {});
    return catalogue;
}

}  // namespace game::framework::core::identifiers
