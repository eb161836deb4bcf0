/*
 * Fetches the bound alert presenter, giving Require the message for a missing one.
 */
#include "platform/engine/device/alert.h"

namespace platform::engine {

std::shared_ptr<AlertPresenter> CurrentAlertPresenter() {
    return AlertPresenterBinding::Require("No alert presenter is bound");
}

}  // namespace platform::engine
