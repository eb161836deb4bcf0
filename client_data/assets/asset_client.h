#pragma once
// The remote side of the asset library: the asset-storage service's file
// list and downloads, through the default asset-storage routing.
//
// A call's HTTP status is its status code mapped by ToHttp (our own codes to
// their HTTP class). A failed call keeps its own status; only a success
// without usable content reads as 705 (mapped to 400).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client_data/sync/vkd_sync.h"
#include "network/messages/asset_storage/asset_storage.h"
#include "network/routing/services/asset_storage_routing.h"
#include "platform/async/task.h"

namespace client_data::assets {

class AssetClient final : public sync::IVKDSyncClient {
public:
    using Routing = network::routing::AssetStorageRouting;
    using AssetDataResponse = Message::Services::AssetStorage::AssetDataResponse;
    using AssetMetaResponse = Message::Services::AssetStorage::AssetMetaResponse;

    static constexpr std::string_view UPLOAD_NOT_IMPLEMENTED = "AssetClient does not implement file uploading";
    static constexpr std::string_view DELETE_NOT_IMPLEMENTED = "AssetClient does not implement file deletion";

    // Each call goes through the routing's default instance as it is then,
    // so a change of environment reaches libraries made before it.
    // One entry per listed file, in answer order; empty when the call failed.
    platform::async::Task<std::vector<sync::VKDFileMetaData>> GetFileListAsync(std::string prefix) override;
    // All paths in one call. On failure every path is failed with the call's
    // status; else every answer succeeds and the paths without an answer fail
    // with 404, in request order. More answers than paths raise an error.
    platform::async::Task<sync::DownloadMultiResponse> DownloadAsync(sync::DownloadMultiRequest request) override;
    // The first answer; on failure no file and the call's status. The
    // progress receiver is not used.
    platform::async::Task<sync::DownloadResponse> DownloadAsync(
        sync::DownloadRequest request, std::shared_ptr<sync::IVKDSyncDownloadProgress> downloadProgress = nullptr);
    // Every file below the folder; on failure both lists are empty.
    platform::async::Task<sync::DownloadMultiResponse> DownloadAsync(sync::DownloadFolderRequest request);

    // Uploading and deleting are not supported: each raises NotImplementedError at once.
    platform::async::Task<sync::UploadResponse> UploadAsync(sync::UploadRequest request);
    platform::async::Task<sync::UploadMultiResponse> UploadAsync(sync::UploadMultiRequest request);
    platform::async::Task<sync::DeleteResponse> DeleteAsync(sync::DeleteRequest request);
    platform::async::Task<sync::DeleteMultiResponse> DeleteAsync(sync::DeleteMultiRequest request);

    void Dispose() override {}

    // A file from an answer: its data, and from its Meta the name, digest and
    // (present) size, with `httpStatusCode`. An absent answer or Meta raises
    // ArgumentNullError.
    static sync::VKDFile CreateFileFromResponse(const std::shared_ptr<AssetDataResponse>& response,
                                                std::int32_t httpStatusCode);
    // A file of that name only: no data, digest or size.
    static sync::VKDFile CreateFileFromName(const std::string& name, std::int32_t httpStatusCode);
    static sync::VKDFileMetaData CreateMetaFromResponse(const std::shared_ptr<AssetMetaResponse>& meta,
                                                        std::int32_t httpStatusCode);
    static sync::VKDFileMetaData CreateMetaFromName(const std::string& name, std::int32_t httpStatusCode);

private:
    // Raises InvalidOperationError while no environment gives the service a host.
    static std::shared_ptr<const Routing> Current();
};

}  // namespace client_data::assets
