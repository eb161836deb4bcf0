#pragma once
// The reward popup (REWARD) holds one controller per reward kind, each with
// its own page. Every controller gets the same context; only the one whose
// RewardType matches the context's REWARD_TYPE (and whose extra condition
// holds) activates: it switches the celebration particles on, shows its page
// at once and fills it (StateLoaded). A context that no controller accepts
// leaves every page idle, without a message.
//
// GenericRewardReferences: the references every page shares (the page root,
// the dialog frame and the particle root), a component on the popup's root.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/shell/game_utilities/reward_type.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/popups/popup_dialog.h"

namespace game::screens::rewards {

class GenericRewardReferences final : public engine::Component {
public:
    // Scene data.
    engine::Handle<shell::pages::ContentPageRoot> contentPageRoot;
    engine::Handle<shell::popups::PopupDialog> popupDialog;
    engine::Handle<engine::SceneObject> particleRoot;

    shell::pages::ContentPageRoot* ContentPageRoot() const { return contentPageRoot.Get(); }
    shell::popups::PopupDialog* PopupDialog() const { return popupDialog.Get(); }
    engine::SceneObject* ParticleRoot() const { return particleRoot.Get(); }
};

class RewardDataControllerBase : public framework::core::controllers::DataController {
public:
    // Scene data: this kind's page inside the page root.
    engine::Handle<engine::SceneObject> contentPage;

    // Looked up on the controller's own object while none is cached.
    rewards::GenericRewardReferences* GenericRewardReferences();

    // The page's OK button: closes as a tap on the dialog's background does.
    virtual void OkButtonClicked();

protected:
    virtual rewards::RewardType RewardType() const = 0;
    virtual void StateLoaded() = 0;
    virtual bool ExtraStateLoadedRequirements() { return true; }

    void LoadContent() override;
    // The particles and the page of this opening go with it.
    void SceneDisabled() override;

private:
    engine::Handle<rewards::GenericRewardReferences> genericRewardReferences_;
};

}  // namespace game::screens::rewards
