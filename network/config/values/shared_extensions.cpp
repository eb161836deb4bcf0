/*
 * Evaluates piecewise-linear curves and polynomials taken from configuration. The float overloads
 * widen x, call the double ones and narrow the result, so the arithmetic exists once. Random
 * evaluation draws an x and passes it to the linear overload, while the polynomial overload clamps
 * x and sums what the component overload returns.
 */
#include "network/config/values/shared_extensions.h"

#include <cmath>

#include "common/random/random_generator.h"
#include "network/config/values/curves.h"

namespace Config {

double SharedExtensions::Evaluate(const ConfigSegmentedLinear& function, double x) {
    // d is the distance still to cover and y the height at the start of the current segment; both
    // must move on together. With StartX 0, StartY 1, segments (2, 4) and (2, -2) and x = 3, the
    // first segment leaves d = 1 and y = 5, and the second gives 5 + 1/2 * -2 = 4.
    double d = x - function.StartX;
    double y = function.StartY;
    if (d < 0 || !function.Segments)
        return y;
    for (const auto& segment : *function.Segments) {
        if (!segment)
            continue;
        if (d <= segment->DeltaX) {
            // A step reached exactly at its start: 0/0 otherwise.
            if (segment->DeltaX == 0)
                return y;
            return y + (d / segment->DeltaX) * segment->DeltaY;
        }
        y += segment->DeltaY;
        d -= segment->DeltaX;
    }
    return y;
}

float SharedExtensions::Evaluate(const ConfigSegmentedLinear& function, float x) {
    return static_cast<float>(Evaluate(function, static_cast<double>(x)));
}

double SharedExtensions::EvaluateRandom(const ConfigSegmentedLinear& function) {
    double span = 0;
    if (function.Segments) {
        for (const auto& segment : *function.Segments) {
            if (segment)
                span += segment->DeltaX;
        }
    }
    const double x = common::random::RandomGenerator::NextDouble(function.StartX, function.StartX + span);
    return Evaluate(function, x);
}

double SharedExtensions::Evaluate(const ConfigPolynomial& function, double x) {
    if (function.RangeX) {
        // If Min exceeds Max, the second test has the last word and x becomes Max.
        if (function.RangeX->Min > x)
            x = function.RangeX->Min;
        if (x > function.RangeX->Max)
            x = function.RangeX->Max;
    }
    double total = 0;
    double weights = 0;
    if (function.Components) {
        for (const auto& component : *function.Components) {
            if (!component)
                continue;
            total += Evaluate(*component, x);
            weights += component->Weight;
        }
    }
    // Weights 1 and 3 with orders 1 and 2 at x = 2 give total 2 + 12 = 14 and n = 14 / 4 = 3.5.
    const double n = weights == 0 ? total : total / weights;
    return n * function.Multiplier + function.StartY;
}

float SharedExtensions::Evaluate(const ConfigPolynomial& function, float x) {
    return static_cast<float>(Evaluate(function, static_cast<double>(x)));
}

double SharedExtensions::Evaluate(const ConfigPolynomialComponent& component, double x) {
    return component.Weight * std::pow(x, component.Order);
}

}  // namespace Config
