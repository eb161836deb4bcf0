#pragma once
// An alert presenter for tests: it keeps the alerts shown, in order, and
// presses either button of the open one or dismisses it, as a user would.

#include <cstddef>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/alert.h"
#include "testing/engine/scoped_binding.h"

namespace test_kit::engine {

class RecordingAlert final : public ::engine::AlertPresenter {
public:
    void ShowAlert(::engine::AlertRequest request, Answer answer) override {
        shown_.push_back(request);
        open_.push_back(std::move(answer));
    }

    const std::vector<::engine::AlertRequest>& Shown() const noexcept { return shown_; }
    // Alerts shown and not yet pressed or dismissed.
    std::size_t OpenCount() const noexcept { return open_.size(); }

    // Closes the oldest open alert with a press of the positive or negative
    // button; fails the test when none is open.
    void PressPositive() { Close(true, true); }
    void PressNegative() { Close(true, false); }
    // Closes it without a press (no answer).
    void Dismiss() { Close(false, false); }

private:
    void Close(bool pressed, bool positive) {
        if (open_.empty()) {
            ADD_FAILURE() << "No alert is open";
            return;
        }
        Answer answer = std::move(open_.front());
        open_.erase(open_.begin());
        if (pressed && answer) answer(positive);
    }

    std::vector<::engine::AlertRequest> shown_;
    std::vector<Answer> open_;
};

using ScopedAlert = ScopedBinding<::engine::AlertPresenter, RecordingAlert>;

}  // namespace test_kit::engine
