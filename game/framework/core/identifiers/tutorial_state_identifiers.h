#pragma once
// The tutorial sub-states, one nested class per tutorial, minted with New on
// first use. Their property names name the tutorials' analytics events.
// Entries come with the guided content.

#include "game/framework/core/identifiers/catalogue.h"

namespace game::framework::core::identifiers {

struct TutorialStateIdentifiers {
    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers
