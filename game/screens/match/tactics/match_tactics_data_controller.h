#pragma once
// MatchTacticsDataController: the tactics menu of the live match. The seven
// tactic categories of the tactics panel, collapsed to mentality or expanded
// to all; a chosen value is previewed on the preview copy of the user's live
// team and brings up the apply footer, whose controls apply or discard the
// previewed changes through the live match layer. The categories follow the
// preview team; after an apply is announced they are locked for a cooldown.
//
// Late in a match, on the match page, the menu opens by itself for a few
// seconds to suggest a change, once per load. While the overlay holds its
// elements back the suggestion waits, with one retry pending at a time, and
// shows once when the overlay allows it.
//
// Whether the match is the scripted first match is the live screen's: it
// binds isTutorialMatch. Main thread only.

#include <any>
#include <cstdint>
#include <functional>

#include "engine/layout/layout_size.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/shell/pages/content_page_root.h"
#include "game/toolkit/buttons/button_activator.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/match/header/match_header.h"
#include "game/views/match/reactions/reaction_controller.h"
#include "game/views/team/tactics/tactics_panel.h"

namespace client_data::team::containers {
class TeamTacticsDataContainer;
}

namespace game::screens::match::tactics {

class MatchTacticsDataController final : public framework::core::controllers::DataController {
public:
    static constexpr double TACTICS_CHANGE_COOLDOWN = 6.0;
    static constexpr double MAKE_TACTICS_SUGGESTIONS_AFTER = 70.0;
    static constexpr double TACTICS_SUGGESTION_DURATION = 5.0;
    static constexpr double SUGGESTION_RETRY_DELAY = 0.5;
    static constexpr int MATCH_PAGE_INDEX = 2;
    static constexpr float EXPANDED_HEIGHT = 1775.0F;
    static constexpr float COLLAPSED_HEIGHT = 540.0F;

    // Scene fields.
    engine::Handle<engine::SceneObject> tacticsMenuParent;
    engine::Handle<engine::LayoutSize> menuHeight;
    engine::Handle<engine::SceneObject> expandImageObject;
    engine::Handle<engine::SceneObject> collapseImageObject;
    engine::Handle<engine::SceneObject> applyChangesFooter;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> applyButton;
    engine::Handle<toolkit::buttons::PressReleasableAnimatedButton> discardButton;
    engine::Handle<toolkit::buttons::MatchBarButton> menuButton;
    engine::Handle<views::match::header::MatchMenu> matchMenu;
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;
    engine::Handle<views::team::tactics::TacticsPanel> tacticsPanel;
    engine::Handle<views::match::reactions::ReactionController> reactionController;

    // Bound by the live screen; unbound, no match is the scripted one.
    std::function<bool()> isTutorialMatch;

    void OpenTacticsMenu();
    void CloseTacticsMenu();
    void ToggleTacticsMenuState();
    void ChangeStrategy(const std::any& selection);
    void EnableApplyChangesFooter();
    void OnApplyChanges();
    // The footer's discard goes to the live match layer; this does nothing.
    void DiscardChanges() {}
    void ShowTacticsSuggestion();

    bool IsOpen() const;
    bool Collapsed() const noexcept { return collapsed_; }
    bool QuickTacticsSuggestionMade() const noexcept { return quickTacticsSuggestionMade_; }
    views::team::tactics::TacticsCategory* MentalityContainer() const { return mentalityContainer_.Get(); }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void LoadContent() override;

private:
    void SetupCategories(const client_data::team::containers::TeamTacticsDataContainer& tactics);
    void RefreshTeamTactics();
    void SetCollapsed(bool collapsed);

    bool collapsed_ = true;
    bool quickTacticsSuggestionMade_ = false;
    bool suggestionRetryPending_ = false;
    bool liveListenersRegistered_ = false;
    std::uint64_t load_ = 0;
    engine::Handle<views::team::tactics::TacticsCategory> mentalityContainer_;
};

}  // namespace game::screens::match::tactics
