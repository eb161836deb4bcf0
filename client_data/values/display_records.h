#pragma once
// Small records the data layer hands to the screens: a rotated colour
// gradient, a start-end pair and a localisation term with its parameters.
// Made from an absent message or configuration value they hold their
// defaults.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/time/date_time.h"

namespace Config::Shared {
class ColorGradientRotated;
}
namespace Message::Shared {
class ColorGradientRotated;
class DateTimeDuration;
}  // namespace Message::Shared

namespace client_data::values {

// Two colours as the configuration and the messages carry them (hex texts)
// and a rotation in degrees; absent colours and rotation 0 from an absent
// source.
class RotatedGradient {
public:
    RotatedGradient() = default;
    RotatedGradient(std::optional<std::string> colorStart, std::optional<std::string> colorEnd, float rotation)
        : color_start_(std::move(colorStart)), color_end_(std::move(colorEnd)), rotation_(rotation) {}
    explicit RotatedGradient(const std::shared_ptr<Message::Shared::ColorGradientRotated>& gradient);
    explicit RotatedGradient(const std::shared_ptr<Config::Shared::ColorGradientRotated>& gradient);

    const std::optional<std::string>& ColorStart() const noexcept { return color_start_; }
    const std::optional<std::string>& ColorEnd() const noexcept { return color_end_; }
    float Rotation() const noexcept { return rotation_; }

    friend bool operator==(const RotatedGradient&, const RotatedGradient&) = default;

private:
    std::optional<std::string> color_start_;
    std::optional<std::string> color_end_;
    float rotation_ = 0;
};

// The two times of a duration message; zero times from an absent one.
class DateTimeDurationDataContainer {
public:
    DateTimeDurationDataContainer() = default;
    explicit DateTimeDurationDataContainer(const std::shared_ptr<Message::Shared::DateTimeDuration>& dateTimeDuration);

    platform::time::DateTime StartTime() const noexcept { return start_time_; }
    platform::time::DateTime EndTime() const noexcept { return end_time_; }

private:
    platform::time::DateTime start_time_;
    platform::time::DateTime end_time_;
};

// A localisation key and the values put into its text. A reference object:
// held by std::shared_ptr.
class LocalizedText {
public:
    explicit LocalizedText(std::string term) : Term(std::move(term)) {}

    std::string Term;
    std::map<std::string, std::string> Parameters;  // empty when made
};

}  // namespace client_data::values
