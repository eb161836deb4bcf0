#pragma once
// A version number major.minor[.build[.revision]]. Build and revision may be
// undefined (-1); "1.2" and "1.2.0" are different versions.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform::version {

class Version {
public:
    // Components must be non-negative (ArgumentOutOfRangeError otherwise).
    Version(int major, int minor);
    Version(int major, int minor, int build);
    Version(int major, int minor, int build, int revision);

    int Major() const { return major_; }
    int Minor() const { return minor_; }
    int Build() const { return build_; }        // -1 when undefined
    int Revision() const { return revision_; }  // -1 when undefined

    // "1.2", "1.2.0" or "1.2.0.4": the defined components only.
    std::string ToString() const;

    // Two to four dot-separated non-negative integers, white space allowed
    // around each. TryParse never throws.
    static std::optional<Version> TryParse(std::string_view text);
    // ArgumentError for a wrong component count, FormatError for a component
    // that is no integer, ArgumentOutOfRangeError for a negative component or
    // one beyond the int range.
    static Version Parse(std::string_view text);

    // Undefined components order before defined ones (1.2 < 1.2.0).
    friend bool operator==(const Version&, const Version&) = default;
    friend std::strong_ordering operator<=>(const Version&, const Version&) = default;

private:
    int major_;
    int minor_;
    int build_ = -1;
    int revision_ = -1;
};

}  // namespace platform::version
