#pragma once
// The display form of a link to a downloadable file: the path the sprite
// loader and the asset library resolve at the asset-storage service.

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Config::AssetStorage {
class AssetLink;
}
namespace Message::Services::AssetStorage {
class AssetLink;
}

namespace client_data::asset_links {

struct AssetLinkDataContainer {
    std::optional<std::string> Path;

    AssetLinkDataContainer() = default;
    explicit AssetLinkDataContainer(std::optional<std::string> path) : Path(std::move(path)) {}
    // The link's path; none when the link is absent.
    explicit AssetLinkDataContainer(const std::shared_ptr<Config::AssetStorage::AssetLink>& link);
    explicit AssetLinkDataContainer(const std::shared_ptr<Message::Services::AssetStorage::AssetLink>& link);

    // A path is set and not empty.
    bool HasPath() const noexcept { return Path.has_value() && !Path->empty(); }

    friend bool operator==(const AssetLinkDataContainer&, const AssetLinkDataContainer&) = default;
};

}  // namespace client_data::asset_links
