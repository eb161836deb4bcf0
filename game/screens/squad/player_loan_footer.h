#pragma once
// The loan footer, for any scene that offers lending a player: under
// `parent`, the open button "LoanOpenButton" (with the club's "Jersey") and
// the sliding "LoanFooter" (closed at start) with its "CloseButton", the
// "RoleBar", the snapping "Players" row (its "Content" and the hidden
// "EntryTemplate") and the "SignButton" with its "Label". The controller
// goes on `root`, the scene's root object beside its SceneRoot, and is
// returned.

namespace engine {
class SceneObject;
}

namespace game::screens::squad {

class PlayerLoanDataController;

PlayerLoanDataController& BuildPlayerLoanFooter(engine::SceneObject& root, engine::SceneObject& parent);

}  // namespace game::screens::squad
