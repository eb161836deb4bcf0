#pragma once
// Display text of an enumeration value, as the generated XExtensions::ToStringFormatted return it:
// either a member's constant text or the decimal digits of a value that is no member. The digits
// are held inline, so making one never allocates.

#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace network::core::enums {

class EnumText {
public:
    // A constant text; it must outlive the EnumText and its copies (generated texts are literals).
    constexpr explicit EnumText(std::string_view constant) noexcept : constant_(constant) {}

    // The decimal digits of `value`, with a leading "-" when it is negative.
    static EnumText Number(std::int32_t value) noexcept {
        EnumText text{std::string_view{}};
        auto [end, ec] = std::to_chars(text.digits_, text.digits_ + sizeof text.digits_, value);
        (void)ec;  // eleven characters hold every 32-bit value
        text.digits_size_ = static_cast<std::uint8_t>(end - text.digits_);
        return text;
    }

    // The text. For digits it points into this object, so a view comes only
    // from an EnumText that stays (an lvalue): keep it while the view is used.
    // Of a temporary (a ToStringFormatted result) take ToString(), or compare
    // and print it directly.
    constexpr std::string_view View() const& noexcept { return Text(); }
    std::string_view View() const&& = delete;
    constexpr operator std::string_view() const& noexcept { return View(); }
    operator std::string_view() const&& = delete;
    std::string ToString() const { return std::string(Text()); }

    friend constexpr bool operator==(const EnumText& a, std::string_view b) noexcept {
        return a.Text() == b;
    }
    friend std::ostream& operator<<(std::ostream& out, const EnumText& text) {
        return out << text.Text();
    }

private:
    constexpr std::string_view Text() const noexcept {
        return constant_.data() != nullptr ? constant_ : std::string_view(digits_, digits_size_);
    }

    std::string_view constant_;
    std::uint8_t digits_size_ = 0;
    char digits_[11] = {};
};

}  // namespace network::core::enums
