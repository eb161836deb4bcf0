/*
 * Hands the configured link to the device's current link opener, after dropping an empty one.
 */
#include "game/framework/utilities/scene_objects/url_opener.h"

#include "engine/device/link_opener.h"

namespace game::framework::utilities::scene_objects {

void UrlOpener::GoToUrl() const {
    if (url.empty()) return;
    engine::CurrentLinkOpener()->OpenUrl(url);
}

}  // namespace game::framework::utilities::scene_objects
