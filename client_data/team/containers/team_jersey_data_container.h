#pragma once
// A team's jersey as the jersey views show it: the pattern and three colour
// texts; no colour lets a view show its own.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/core/enums/team.h"

namespace Message::Services::Team {
class JerseyData;
}

namespace client_data::team::containers {

struct TeamJerseyDataContainer {
    using JerseyPatternType = ::Enum::Services::Team::JerseyPattern;

    JerseyPatternType JerseyPattern{};
    std::optional<std::string> PrimaryColor;
    std::optional<std::string> SecondaryColor;
    std::optional<std::string> TertiaryColor;

    // The empty jersey: DEFAULT pattern, no colours.
    TeamJerseyDataContainer() = default;
    TeamJerseyDataContainer(JerseyPatternType jerseyPattern, std::optional<std::string> primaryColor,
                            std::optional<std::string> secondaryColor, std::optional<std::string> tertiaryColor)
        : JerseyPattern(jerseyPattern),
          PrimaryColor(std::move(primaryColor)),
          SecondaryColor(std::move(secondaryColor)),
          TertiaryColor(std::move(tertiaryColor)) {}
    // The stored jersey's four values; the empty jersey when there is none.
    explicit TeamJerseyDataContainer(const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey);

    friend bool operator==(const TeamJerseyDataContainer&, const TeamJerseyDataContainer&) = default;
};

}  // namespace client_data::team::containers
