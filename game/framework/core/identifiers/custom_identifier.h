#pragma once
// Identifiers whose text is fixed in code, so that it means the same in
// every run, in the analytics backend and in the stored preferences:
// analytics event and parameter names, preference keys.
//
// CustomIdentifier<> is the untyped form; CustomIdentifier<T1, ..., T4> adds
// no field and types the values that go with the name (the parameters of an
// analytics event, the stored value of a preference key).

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "common/reflection/enum_desc.h"
#include "game/framework/core/identifiers/unique_identifier.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/text/format.h"

namespace game::framework::core::identifiers {

namespace detail {

// The text that WithSuffix appends: an enumeration's member name, a number's
// decimal digits, a text itself, nothing for an absent value.
template <class S>
std::string SuffixText(const S& suffix) {
    if constexpr (std::is_same_v<S, std::nullptr_t> || std::is_same_v<S, std::nullopt_t>) {
        return {};
    } else if constexpr (std::is_enum_v<S>) {
        static_assert(common::reflection::DescribedEnum<S>, "an enumeration suffix needs its member names");
        return network::core::enums::EnumExtensions::MemberName(suffix);
    } else {
        return platform::text::ToText(suffix);
    }
}
template <class S>
std::string SuffixText(const std::optional<S>& suffix) {
    return suffix ? SuffixText(*suffix) : std::string();
}

}  // namespace detail

template <class... T>
class CustomIdentifier;

template <>
class CustomIdentifier<> : public UniqueIdentifier<> {
public:
    explicit CustomIdentifier(std::string text) : UniqueIdentifier<>(std::move(text)) {}
    static CustomIdentifier New(std::string text) { return CustomIdentifier(std::move(text)); }

    // Resolves, then the text.
    const std::string& Identifier() const {
        RefreshIdentifier();
        return ToString();
    }

    // A new identifier whose text is "<text>_<suffix>", from the current
    // text (unresolved).
    template <class S>
    CustomIdentifier WithSuffix(const S& suffix) const {
        return CustomIdentifier(SuffixedText(suffix));
    }

protected:
    template <class S>
    std::string SuffixedText(const S& suffix) const {
        return ToString() + "_" + detail::SuffixText(suffix);
    }
};

// One parameter of an analytics event: its name and its value, boxed.
template <class T>
class AnalyticsParameter {
public:
    AnalyticsParameter(CustomIdentifier<> identifier, T value)
        : identifier_(std::move(identifier)), value_(std::move(value)) {}

    const CustomIdentifier<>& Identifier() const noexcept { return identifier_; }
    const std::any& Value() const noexcept { return value_; }

private:
    CustomIdentifier<> identifier_;
    std::any value_;
};

template <class... T>
class CustomIdentifier : public CustomIdentifier<> {
    static_assert(sizeof...(T) <= 4, "a name carries at most four value types");
    // The value type of a name typed by one value (a placeholder otherwise).
    template <class... U>
    struct Single {
        using type = std::monostate;
    };
    template <class U>
    struct Single<U> {
        using type = U;
    };
    using Value = typename Single<T...>::type;

public:
    explicit CustomIdentifier(std::string text) : CustomIdentifier<>(std::move(text)) {}
    static CustomIdentifier New(std::string text) { return CustomIdentifier(std::move(text)); }

    template <class S>
    CustomIdentifier WithSuffix(const S& suffix) const {
        return CustomIdentifier(SuffixedText(suffix));
    }

    // This name paired with `value`, as an analytics event takes it.
    AnalyticsParameter<Value> Parameter(Value value) const
        requires(sizeof...(T) == 1)
    {
        return AnalyticsParameter<Value>(*this, std::move(value));
    }
};

}  // namespace game::framework::core::identifiers
