#include "client_data/assets/asset_client.h"

#include <utility>

#include "network/core/status/request_status_code.h"
#include "platform/errors/errors.h"
#include "platform/errors/library_errors.h"

namespace client_data::assets {

namespace {

namespace A = Message::Services::AssetStorage;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCodeExtensions;
using platform::async::Task;

using DataResult = network::routing::engine::Many<A::AssetDataResponse>::Value;
using ListResult = network::routing::engine::Many<A::AssetMetaResponse>::Value;

std::int32_t HttpOf(const RequestStatus& status) { return RequestStatusCodeExtensions::ToHttp(status.Code()); }

std::shared_ptr<A::AssetRequest> AssetRequestOf(std::string path) {
    auto request = std::make_shared<A::AssetRequest>();
    request->Path = std::move(path);
    return request;
}

}  // namespace

std::shared_ptr<const AssetClient::Routing> AssetClient::Current() {
    std::shared_ptr<const Routing> routing = Routing::Default();
    if (routing == nullptr) {
        throw platform::errors::InvalidOperationError("No host is set for the asset-storage service");
    }
    return routing;
}

Task<std::vector<sync::VKDFileMetaData>> AssetClient::GetFileListAsync(std::string prefix) {
    auto request = std::make_shared<A::AssetListRequest>();
    request->Prefix = std::move(prefix);
    // Tasks are named before they are awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<ListResult> sending = Current()->GetAssetList(request)->SendUnwrapAsync();
    const auto [status, answers] = co_await sending;
    std::vector<sync::VKDFileMetaData> files;
    if (status.IsFail() || answers == nullptr) co_return files;
    const std::int32_t code = HttpOf(status);
    files.reserve(answers->size());
    for (const auto& answer : *answers) files.push_back(CreateMetaFromResponse(answer, code));
    co_return files;
}

Task<sync::DownloadMultiResponse> AssetClient::DownloadAsync(sync::DownloadMultiRequest request) {
    auto requests = std::make_shared<std::vector<std::shared_ptr<A::AssetRequest>>>();
    for (const std::string& path : request.Paths) requests->push_back(AssetRequestOf(path));
    Task<DataResult> sending = Current()->GetAsset(requests)->SendUnwrapAsync();
    const auto [status, answers] = co_await sending;
    const std::int32_t code = HttpOf(status);
    sync::DownloadMultiResponse response;
    if (status.IsFail()) {
        for (const std::string& path : request.Paths) response.failed.push_back(CreateFileFromName(path, code));
        co_return response;
    }
    const std::size_t answered = answers == nullptr ? 0 : answers->size();
    if (answered > request.Paths.size()) {
        throw platform::errors::InvalidOperationError("The service answered more files than were requested");
    }
    if (answers != nullptr) {
        for (const auto& answer : *answers) response.succeded.push_back(CreateFileFromResponse(answer, code));
    }
    // The places of the paths without an answer, filled in request order.
    const std::size_t places = request.Paths.size() - answered;
    for (const std::string& path : request.Paths) {
        if (response.failed.size() == places) break;
        bool found = false;
        for (const sync::VKDFile& file : response.succeded) {
            if (file.metaData.fileName == path) {
                found = true;
                break;
            }
        }
        if (!found) response.failed.push_back(CreateFileFromName(path, 404));
    }
    co_return response;
}

Task<sync::DownloadResponse> AssetClient::DownloadAsync(sync::DownloadRequest request,
                                                         std::shared_ptr<sync::IVKDSyncDownloadProgress>) {
    const auto first = Current()->GetAsset(AssetRequestOf(std::move(request.Path)))->First();
    Task<std::pair<RequestStatus, std::shared_ptr<AssetDataResponse>>> sending = first->SendUnwrapAsync();
    const auto [status, answer] = co_await sending;
    sync::DownloadResponse response;
    response.statusCode = HttpOf(status);
    if (status.IsSuccess()) response.file = CreateFileFromResponse(answer, response.statusCode);
    co_return response;
}

Task<sync::DownloadMultiResponse> AssetClient::DownloadAsync(sync::DownloadFolderRequest request) {
    Task<DataResult> sending = Current()->GetAssetInFolder(AssetRequestOf(std::move(request.Path)))->SendUnwrapAsync();
    const auto [status, answers] = co_await sending;
    sync::DownloadMultiResponse response;
    if (status.IsFail() || answers == nullptr) co_return response;
    const std::int32_t code = HttpOf(status);
    for (const auto& answer : *answers) response.succeded.push_back(CreateFileFromResponse(answer, code));
    co_return response;
}

Task<sync::UploadResponse> AssetClient::UploadAsync(sync::UploadRequest) {
    throw platform::errors::NotImplementedError(std::string(UPLOAD_NOT_IMPLEMENTED));
}
Task<sync::UploadMultiResponse> AssetClient::UploadAsync(sync::UploadMultiRequest) {
    throw platform::errors::NotImplementedError(std::string(UPLOAD_NOT_IMPLEMENTED));
}
Task<sync::DeleteResponse> AssetClient::DeleteAsync(sync::DeleteRequest) {
    throw platform::errors::NotImplementedError(std::string(DELETE_NOT_IMPLEMENTED));
}
Task<sync::DeleteMultiResponse> AssetClient::DeleteAsync(sync::DeleteMultiRequest) {
    throw platform::errors::NotImplementedError(std::string(DELETE_NOT_IMPLEMENTED));
}

sync::VKDFile AssetClient::CreateFileFromResponse(const std::shared_ptr<AssetDataResponse>& response,
                                                  std::int32_t httpStatusCode) {
    if (response == nullptr) throw platform::errors::MakeArgumentNullError("response");
    if (response->Meta == nullptr) throw platform::errors::MakeArgumentNullError("response.Meta");
    sync::VKDFile file;
    file.metaData = CreateMetaFromResponse(response->Meta, httpStatusCode);
    file.data = response->Data;
    return file;
}

sync::VKDFile AssetClient::CreateFileFromName(const std::string& name, std::int32_t httpStatusCode) {
    return sync::VKDFile{.metaData = CreateMetaFromName(name, httpStatusCode), .data = nullptr};
}

sync::VKDFileMetaData AssetClient::CreateMetaFromResponse(const std::shared_ptr<AssetMetaResponse>& meta,
                                                          std::int32_t httpStatusCode) {
    if (meta == nullptr) throw platform::errors::MakeArgumentNullError("meta");
    return sync::VKDFileMetaData{
        .fileName = meta->Name, .md5 = meta->MD5, .size = meta->Size, .httpStatusCode = httpStatusCode};
}

sync::VKDFileMetaData AssetClient::CreateMetaFromName(const std::string& name, std::int32_t httpStatusCode) {
    return sync::VKDFileMetaData{.fileName = name, .md5 = std::nullopt, .size = std::nullopt,
                                 .httpStatusCode = httpStatusCode};
}

}  // namespace client_data::assets
