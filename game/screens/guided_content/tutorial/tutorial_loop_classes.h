#pragma once
// The tutorial loops the client can play: the fixed map from each of those
// loop types to its class of TutorialStateIdentifiers, whose properties are
// the loop's required steps and whose nested Optional class holds its
// optional ones, both in declaration order. A loop type outside the map
// (EXPLAIN_SECOND_MATCH, START_MISSED_TUTORIALS, EXPLAIN_THIRD_MATCH,
// EXPLAIN_MATCH_THIRD_SUMMARY, EXPLAIN_TEAM_LINEUP_FINALE) creates no loop.
//
// Main thread only, as the identifier catalogues are.

#include <vector>

#include "client_data/onboarding/tutorial/tutorial_loop_data_container.h"
#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/unique_identifier.h"

namespace game::screens::guided_content::tutorial {

using client_data::onboarding::TutorialLoopState;
using client_data::onboarding::TutorialLoopType;
using framework::core::identifiers::CatalogueClass;
using SubStateList = std::vector<framework::core::identifiers::UniqueIdentifier<>>;

class TutorialLoopClasses {
public:
    struct Entry {
        TutorialLoopType type;
        const CatalogueClass* identifierClass;
    };

    TutorialLoopClasses() = delete;

    // Every playable loop, in the map's fixed order.
    static const std::vector<Entry>& All();
    // The loop's identifier class; null for a type the client cannot play.
    static const CatalogueClass* Find(TutorialLoopType type);

    // The properties of the class's Optional class, in order (none without one).
    static SubStateList OptionalSubStates(const CatalogueClass& identifierClass);
    // The class's own properties, in order.
    static SubStateList RequiredSubStates(const CatalogueClass& identifierClass);
};

}  // namespace game::screens::guided_content::tutorial
