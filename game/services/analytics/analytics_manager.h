#pragma once
// The game's analytics events. This desktop client has no analytics
// backend: every event is written to the log at DEBUG and kept in the
// AnalyticsRecorder that lives at the time, if any (tests, a local run).
//
//   AnalyticsManager::LogEvent(AnalyticsIdentifiers::Match::START_MATCH(),
//                              Match::Parameters::PREPARATION().Parameter(2), ...);
//
// An event's identifier is typed by its parameters' value types, one
// AnalyticsParameter per type, in order (0 to 4).
//
// Main thread only.

#include <any>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/reflection/enum_desc.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "network/core/enums/enum_extensions.h"
#include "network/core/enums/inventory_item.h"
#include "platform/text/format.h"
#include "platform/time/date_time.h"
#include "platform/time/round_trip_text.h"

namespace game::services::analytics {

using framework::core::identifiers::AnalyticsParameter;
using framework::core::identifiers::CustomIdentifier;

// One logged event: its name and its parameters' names and value texts.
struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// Keeps what the manager logs while it lives; the one made before comes
// back when it goes.
class AnalyticsRecorder {
public:
    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    const std::vector<AnalyticsEvent>& Events() const noexcept { return events_; }
    // The user properties asked to be refreshed, in order.
    const std::vector<std::string>& RefreshedUserProperties() const noexcept { return userProperties_; }

private:
    friend class AnalyticsManager;

    AnalyticsRecorder* previous_;
    std::vector<AnalyticsEvent> events_;
    std::vector<std::string> userProperties_;
};

namespace detail {

// A parameter value as the log shows it: texts as they are, enumeration
// members by name, dates in the round-trip form, lists joined by ",".
template <class T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, platform::time::DateTime>) {
        return platform::time::FormatRoundTrip(value);
    } else if constexpr (common::reflection::DescribedEnum<T>) {
        return ::network::core::enums::EnumExtensions::MemberName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return platform::text::ToText(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (requires { value.begin(); } && !std::is_convertible_v<T, std::string_view>) {
        std::string text;
        bool first = true;
        for (const auto& element : value) {
            if (!first) text += ',';
            first = false;
            text += ValueText(element);
        }
        return text;
    } else {
        return platform::text::ToText(value);
    }
}

}  // namespace detail

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    template <class... T>
    static void LogEvent(const CustomIdentifier<T...>& identifier, const AnalyticsParameter<T>&... parameters) {
        static_assert(sizeof...(T) <= 4, "an event carries at most four parameters");
        Log(AnalyticsEvent{identifier.Identifier(),
                           {{parameters.Identifier().Identifier(),
                             detail::ValueText(std::any_cast<const T&>(parameters.Value()))}...}});
    }

    // The use of a booster card of that type on one player, or with
    // `teamBooster` on the whole team.
    static void LogUseBoosterEvent(::Enum::Services::InventoryItem::BoosterCardType boosterType, bool teamBooster);

    // Marks the identifier for the next LogMarked.
    static void Mark(const CustomIdentifier<>& identifier);
    // Logs the identifier as an event without parameters when it is marked,
    // and unmarks it.
    static void LogMarked(const CustomIdentifier<>& identifier);
    // Without a backend there is nothing to recompute or send: the names are
    // logged and recorded.
    static void RefreshUserProperties(const std::vector<CustomIdentifier<>>& identifiers);

private:
    static void Log(AnalyticsEvent event);
    static std::set<std::string>& Marked();
};

}  // namespace game::services::analytics
