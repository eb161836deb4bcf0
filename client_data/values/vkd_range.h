#pragma once
// An integer range for display, with its text form ("5", "3-7").

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

namespace Config {
class ConfigMinMaxUInt;
}
namespace Message::Shared {
class RangeInt;
class RangeUInt;
}  // namespace Message::Shared

namespace client_data::values {

// Every constructor goes through the list form, so ends given the wrong way
// round come out ordered; an absent source gives (0, 0), like the empty list.
// The constructor from another range is the plain copy, which keeps the ends
// as they are: a C++ copy and an assignment must agree.
struct VKDRange {
    std::int64_t Min = 0;
    std::int64_t Max = 0;

    VKDRange() = default;
    // The smallest and the largest value; (0, 0) for none.
    explicit VKDRange(std::span<const std::int64_t> values);
    VKDRange(std::initializer_list<std::int64_t> values);
    explicit VKDRange(const std::shared_ptr<Config::ConfigMinMaxUInt>& range);
    explicit VKDRange(const std::shared_ptr<Message::Shared::RangeUInt>& range);
    explicit VKDRange(const std::shared_ptr<Message::Shared::RangeInt>& range);

    bool IsZeroRange() const noexcept { return Min == Max; }
    // "Min" when both ends are equal, else "Min-Max" (negative ends as they
    // are: "-3--1").
    std::string ToString() const;

    friend bool operator==(const VKDRange&, const VKDRange&) = default;
};

}  // namespace client_data::values
