#pragma once
// A team's emblem as the views and the social screens show it.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "network/core/enums/team.h"

namespace Message::Services::Team {
class EmblemData;
}

namespace client_data::team::containers {

struct TeamEmblemDataContainer {
    using EmblemShape = ::Enum::Services::Team::EmblemShape;
    using EmblemSymbol = ::Enum::Services::Team::EmblemSymbol;

    EmblemShape Shape{};
    EmblemSymbol Symbol{};
    std::optional<std::string> MainColor;
    std::optional<std::string> BorderColor;

    // The empty emblem: DEFAULT shape and symbol, no colours.
    TeamEmblemDataContainer() = default;
    TeamEmblemDataContainer(EmblemShape shape, EmblemSymbol symbol, std::optional<std::string> mainColor,
                            std::optional<std::string> borderColor)
        : Shape(shape), Symbol(symbol), MainColor(std::move(mainColor)), BorderColor(std::move(borderColor)) {}
    // The stored emblem's four values; the empty emblem when there is none.
    explicit TeamEmblemDataContainer(const std::shared_ptr<const ::Message::Services::Team::EmblemData>& emblem);

    friend bool operator==(const TeamEmblemDataContainer&, const TeamEmblemDataContainer&) = default;
};

}  // namespace client_data::team::containers
