#pragma once
// The match-card selection popup's scene. Under the root "Root" (a canvas
// with the scene root and the MatchCardSelectionDataController) the "Panel"
// holds "Cards", the list of the user's match cards (one view per stack of
// identical cards), its inactive "Templates" and the "CloseButton".

namespace engine {
class Scene;
}

namespace game::screens::match::card_selection {

inline constexpr int MATCH_CARD_SELECTION_SORT_ORDER = 150;

void BuildMatchCardSelectionScene(engine::Scene& scene);

}  // namespace game::screens::match::card_selection
