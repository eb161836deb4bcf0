#pragma once
// Evaluators of the configuration curves. They keep no state and only read
// their arguments, so one document is evaluated from any thread at once.
//
// Absent parts count as empty and are never read: absent Segments or
// Components (and absent elements in them) add nothing, an absent RangeX
// clamps nothing. A segment whose DeltaX is 0 is a step: reached with no
// distance left it gives the value at its start, beyond it its DeltaY in full.
//
// Ranges have no operations here: draw and clamp through the pair extensions
// (network::core::message_extensions::RandomInRange, Clamp, ...).

#include "network/config/values/curves.h"

namespace Config {

class SharedExtensions {
public:
    // The curve at x: StartY left of StartX, linear inside each segment (a
    // segment's end belongs to it), StartY plus every DeltaY right of the last.
    static double Evaluate(const ConfigSegmentedLinear& function, double x);
    // x widened to double, the result rounded to the nearest float.
    static float Evaluate(const ConfigSegmentedLinear& function, float x);
    // The curve at an x drawn uniformly from [StartX, StartX + sum of DeltaX).
    static double EvaluateRandom(const ConfigSegmentedLinear& function);

    // Sum of Weight * x^Order over the components, x clamped to RangeX (Min
    // first, then Max), divided by the sum of the weights unless that is 0,
    // then times Multiplier plus StartY.
    static double Evaluate(const ConfigPolynomial& function, double x);
    static float Evaluate(const ConfigPolynomial& function, float x);
    // Weight * x^Order.
    static double Evaluate(const ConfigPolynomialComponent& component, double x);
};

}  // namespace Config
