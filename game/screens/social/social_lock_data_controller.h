#pragma once
// SocialLockDataController: closes the social screen to a team still in its
// qualification league. Each load shows the social-league challenge's title
// and description, switches the page root instantly to the lock page (in
// qualification) or the social content, and names the next league in the
// lock text. The lock page's sample cards (a match, a special-ability
// upgrade and a training card, from the large templates) are made once per
// scene, when the holder is still empty; a template not found is skipped.
//
// Main thread only.

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "game/framework/core/controllers/data_controller.h"

namespace engine {
class TextLabel;
}
namespace game::framework::utilities::animation {
class ImageTinter;
}
namespace game::shell::localization {
class LocalizedTermText;
}
namespace game::shell::pages {
class ContentPageRoot;
}

namespace game::screens::social {

class SocialLockDataController final : public framework::core::controllers::DataController {
public:
    // The scene's settings.
    engine::Handle<shell::pages::ContentPageRoot> socialPageRoot;
    engine::Handle<engine::SceneObject> socialContentPage;
    engine::Handle<engine::SceneObject> lockContentPage;
    engine::Handle<engine::TextLabel> header;
    engine::Handle<engine::TextLabel> description;
    engine::Handle<shell::localization::LocalizedTermText> lockDescription;
    engine::Handle<framework::utilities::animation::ImageTinter> cardParent;

protected:
    void LoadContent() override;

private:
    void ShowPage(bool inQualification);
    void BuildSampleCards();
};

}  // namespace game::screens::social
