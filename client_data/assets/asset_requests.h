#pragma once
// The asset requests of the client's sprite loader: downloadable files by
// their path, answered from the save folder's store when the stored copy is
// current, else downloaded in one call and stored for next time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/assets/asset_library.h"
#include "network/core/status/request_status.h"

namespace client_data::assets {

using network::core::status::RequestStatus;

// One file handed to the caller: its name as stored and its bytes.
struct AssetDataContainer {
    std::string Path;
    std::shared_ptr<const std::vector<std::uint8_t>> Data;
};

class AssetRequests {
public:
    // The files in answer order; null on failure.
    using AssetList = std::shared_ptr<const std::vector<AssetDataContainer>>;
    using AssetsCallback = std::function<void(RequestStatus, AssetList)>;
    using AssetCallback = std::function<void(RequestStatus, AssetDataContainer)>;

    // The one storage that holds every asset.
    static constexpr std::string_view assetNamespace = "default";
    static constexpr std::string_view CALLING_FUNCTION = "RequestGetAssets";

    AssetRequests() = delete;

    // The stored files first, in the order of `assetPaths`, then the
    // downloaded ones in the service's order. Any path not got fails the whole
    // request with FAIL. Tracked (not discrete) or only timed by `trackTask`.
    static void RequestGetAssets(std::string saveDirPath, std::vector<std::string> assetPaths, bool trackTask,
                                 AssetsCallback callback);
    // The one file, or an empty container; the status as RequestGetAssets gave it.
    static void RequestGetAsset(std::string saveDirPath, std::string assetPath, bool trackTask,
                                AssetCallback callback);

    // The save folder's library, made on first use and kept for the process.
    // A folder that cannot be created raises the store's error, and the next
    // call tries again.
    static std::shared_ptr<AssetLibrary> GetOrCreateLibrary(const std::string& path);
};

}  // namespace client_data::assets
