/*
 * Hands out the bound push service or, while none is bound, one shared desktop instance that
 * answers inside the request call itself.
 */
#include "engine/device/push_permission.h"

namespace engine {

std::shared_ptr<PushPermission> PushPermission::Current() {
    if (std::shared_ptr<PushPermission> bound = PushPermissionBinding::Get()) return bound;
    static const std::shared_ptr<PushPermission> desktop = std::make_shared<DesktopPushPermission>();
    return desktop;
}

void DesktopPushPermission::RequestPermission(Answer answered) {
    if (answered) answered(true);
}

}  // namespace engine
