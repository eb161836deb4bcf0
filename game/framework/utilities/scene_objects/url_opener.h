#pragma once
// UrlOpener: a component that opens its configured link with the device's
// link opener (screens bind GoToUrl to a button). The opener refuses every
// scheme but http, https and mailto.

#include <string>

#include "engine/scene/scene_object.h"

namespace game::framework::utilities::scene_objects {

class UrlOpener final : public engine::CopyableComponent<UrlOpener> {
public:
    std::string url;

    // Nothing for an empty url.
    void GoToUrl() const;
};

}  // namespace game::framework::utilities::scene_objects
