#pragma once
// The seam of remembered-value bars: a component on a bar's object that
// remembers on the device the last value shown there and, given a new one,
// shows the old value first and animates to the new (the shell's
// LiminalProgressBar is one). The toolkit's bars look for one on their own
// object and hand it their values; without one they set their sliders.
//
// Main thread only.

namespace game::toolkit::progress {

class RememberedValue {
public:
    virtual ~RememberedValue() = default;

    // The value to show next.
    virtual void SetUpcomingValue(float value) = 0;
    // Shows the remembered value, then moves (animated or at once) to the
    // upcoming one, `delay` seconds on.
    virtual void Run(bool useAnimation, double delay) = 0;
};

}  // namespace game::toolkit::progress
