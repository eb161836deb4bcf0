/*
 * Does the arithmetic on one skill: compares its value with the maximum, estimates a maximum that
 * is unknown, adds and snaps values, copies skills with ceilings hidden and formats text.
 * MaximumKnown decides whether the stored maximum is handed out, while TrySnap works with the
 * stored maximum either way. The helpers in the anonymous namespace keep rounding and integer
 * conversion well defined for extreme values.
 */
#include "network/messages/player/skill.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"

namespace Message::Services::Player {

namespace {

// The single-precision 0.01 the at-maximum test compares with.
constexpr double kAtMaximumMargin = static_cast<double>(0.01f);

// "00.0": at least two integer digits and one decimal, decimal point always.
std::string TwoDigitsOneDecimal(double value) {
    // Infinity and NaN have no digits to pad.
    if (!std::isfinite(value)) return platform::text::FormatDouble(value);
    // The largest finite double has 309 integer digits, so sign, point and decimals fit as well.
    char buffer[400];
    // An exact midpoint rounds away from zero, as the invariant number format does (to_chars
    // would round it to even): one step away from zero then rounds the same way.
    double rounded = value;
    // A value that ends in 5 with two decimals and reads back unchanged counts as a midpoint:
    // 61.25 does and becomes 61.3. 0.24999 is written as 0.25, reads back different and so stays
    // at 0.2.
    auto [twoEnd, twoEc] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    double back = 0;
    if (twoEc == std::errc() && twoEnd[-1] == '5' && std::from_chars(buffer, twoEnd, back).ec == std::errc() &&
        back == value) {
        rounded = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
    }
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 1);
    if (ec != std::errc()) return platform::text::FormatDouble(value);
    std::string text(buffer, end);
    const bool negative = text.front() == '-';
    if (negative) text.erase(0, 1);
    // With the sign off, the position of the point is the number of integer digits: 5.0 becomes
    // 05.0, 100.0 stays.
    if (text.find('.') < 2) text.insert(0, "0");
    // Rounding can leave "-0.0" for a small negative value; the invariant form drops that sign.
    if (negative && text.find_first_not_of("0.") != std::string::npos) text.insert(0, "-");
    return text;
}

// A double as a 32-bit integer, saturated, so no value makes the conversion undefined.
std::int32_t Saturated(double value) {
    if (std::isnan(value)) return 0;
    // Both limits are exact as doubles, and testing them before the cast keeps it in range.
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

bool Skill::AtMaximum(bool requireKnown) const {
    if (requireKnown && !MaximumKnown) return false;
    return static_cast<double>(Maximum) - Value < kAtMaximumMargin;
}

std::int32_t Skill::GetKnownMaximumOrDefault(std::int32_t defaultValue) const {
    return MaximumKnown ? Maximum : defaultValue;
}

std::int32_t Skill::GetLowestPossibleMaximum() const {
    // Rounding up keeps the estimate from falling below the value: 61.2 gives 62, 61.0 stays 61.
    return MaximumKnown ? Maximum : Saturated(std::ceil(Value));
}

std::int32_t Skill::GetHighestPossibleMaximum(std::int32_t max) const {
    return MaximumKnown ? Maximum : max;
}

Skill& Skill::Add(const ::network::core::message::IAddable* other) {
    // The cast gives null both for a null pointer and for another class, so one test covers both.
    if (const auto* skill = dynamic_cast<const Skill*>(other)) Value += skill->Value;
    return *this;
}

std::shared_ptr<::network::core::message::IAddable> Skill::Add(
    const ::network::core::message::IAddable& other) const {
    // The in-place Add works on a copy, so this skill stays unchanged and both forms follow one
    // rule.
    auto sum = std::make_shared<Skill>(*this);
    sum->Add(&other);
    return sum;
}

::common::reflection::Array<std::shared_ptr<Skill>> Skill::Obfuscated(
    const ::common::reflection::Array<std::shared_ptr<Skill>>& skills) {
    if (!skills) return nullptr;
    auto copy = std::make_shared<std::vector<std::shared_ptr<Skill>>>();
    copy->reserve(skills->size());
    for (const auto& skill : *skills) {
        if (!skill) {
            copy->push_back(nullptr);
            continue;
        }
        // A fresh object gets just the fields named here; a field added to the class later has to
        // be added here too.
        auto hidden = std::make_shared<Skill>();
        hidden->SkillType = skill->SkillType;
        hidden->Value = skill->Value;
        hidden->MaximumKnown = skill->MaximumKnown;
        hidden->Maximum = skill->MaximumKnown ? skill->Maximum : 0;
        copy->push_back(std::move(hidden));
    }
    return copy;
}

bool Skill::TrySnap(double snapDistance, double& snapChange) {
    // Taken before the value is overwritten, because it is also the reported change: 81.5 of 80
    // gives -1.5.
    const double distance = static_cast<double>(Maximum) - Value;
    if (distance < snapDistance) {
        Value = Maximum;
        snapChange = distance;
        return true;
    }
    snapChange = 0;
    return false;
}

std::string Skill::ToString() const {
    return platform::text::Format("{0}:{1}/{2}, ", ::network::core::enums::EnumExtensions::MemberName(SkillType),
                                  TwoDigitsOneDecimal(Value), Maximum);
}

const ::common::reflection::ClassDesc& Skill::Desc() {
    // Built once on first use and never freed, so references to it stay valid during shutdown.
    static const ::common::reflection::ClassDesc& desc = *new ::common::reflection::ClassDesc(
        ::common::reflection::ClassBuilder<Skill>("Skill").DataContract().Base<SkillBase>().Build());
    return desc;
}

}  // namespace Message::Services::Player
