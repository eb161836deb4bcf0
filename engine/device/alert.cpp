/*
 * Looks the presenter up on every call, so callers follow a rebinding.
 */
#include "engine/device/alert.h"

namespace engine {

std::shared_ptr<AlertPresenter> CurrentAlertPresenter() {
    return AlertPresenterBinding::Require("No alert presenter is bound");
}

}  // namespace engine
