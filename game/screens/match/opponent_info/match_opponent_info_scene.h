#pragma once
// The opponent info popup's scene. Under the root "Root" (a canvas with the
// scene root and the MatchOpponentInfoDataController) the "Panel" holds the
// texts "TeamName", "ManagerName", "ManagerLevel" and "Description", the
// "ExperienceFill", the formation board "Board" (its lines, the bench row
// "Bench" and its inactive slot templates), the inactive "TokenTemplate"
// and the "CloseButton".

namespace engine {
class Scene;
}

namespace game::screens::match::opponent_info {

inline constexpr int MATCH_OPPONENT_INFO_SORT_ORDER = 150;

void BuildMatchOpponentInfoScene(engine::Scene& scene);

}  // namespace game::screens::match::opponent_info
