#pragma once
// Steps the squad screens share: closing the top popup and asking whether a
// tutorial loop runs.

#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/screens/guided_content/tutorial/tutorial_state.h"
#include "game/shell/scenes/transition_manager.h"

namespace game::screens::squad::steps {

inline void ClosePopup() {
    if (const auto transitions = shell::scenes::TransitionManager::Instance()) transitions->ClosePopup();
}

inline bool TutorialLoopActive() {
    const auto tutorials = guided_content::tutorial::TutorialManager::Instance();
    const guided_content::tutorial::TutorialState* state = nullptr;
    return tutorials && tutorials->TryGetActiveTutorialState(state);
}

}  // namespace game::screens::squad::steps
