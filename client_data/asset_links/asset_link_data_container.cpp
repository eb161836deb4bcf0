#include "client_data/asset_links/asset_link_data_container.h"

#include "network/config/values/shared_values.h"
#include "network/messages/asset_storage/asset_storage.h"

namespace client_data::asset_links {

AssetLinkDataContainer::AssetLinkDataContainer(const std::shared_ptr<Config::AssetStorage::AssetLink>& link)
    : Path(link == nullptr ? std::nullopt : link->Path) {}

AssetLinkDataContainer::AssetLinkDataContainer(
    const std::shared_ptr<Message::Services::AssetStorage::AssetLink>& link)
    : Path(link == nullptr ? std::nullopt : link->Path) {}

}  // namespace client_data::asset_links
