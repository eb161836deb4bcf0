#pragma once
// The two-button alert: a title, a message, a positive and a negative
// button. A press answers on the main thread, true for the positive button
// and false for the negative one; an alert closed any other way never
// answers.
//
// The application binds the process's presenter; tests bind a recording one.

#include <functional>
#include <memory>
#include <string>

#include "common/singleton/binding.h"

namespace engine {

struct AlertRequest {
    std::string title;
    std::string message;
    std::string positive;
    std::string negative;

    friend bool operator==(const AlertRequest&, const AlertRequest&) = default;
};

class AlertPresenter {
public:
    using Answer = std::function<void(bool positive)>;

    virtual ~AlertPresenter() = default;
    // Shows the alert without waiting for it; an empty answer is allowed.
    virtual void ShowAlert(AlertRequest request, Answer answer) = 0;
};
using AlertPresenterBinding = common::singleton::Binding<AlertPresenter>;

// The bound presenter; InvalidOperationError when none is bound (a wiring fault).
std::shared_ptr<AlertPresenter> CurrentAlertPresenter();

}  // namespace engine
