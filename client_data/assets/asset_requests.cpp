#include "client_data/assets/asset_requests.h"

#include <map>
#include <mutex>
#include <utility>

#include "client_data/assets/asset_client.h"
#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/request_run.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/sync/file_system_storage.h"
#include "client_data/sync/kld_meta_data_json.h"

namespace client_data::assets {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::status::RequestStatusCode;
using platform::async::Task;

struct Libraries {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AssetLibrary>> bySaveFolder;
};

// Never destroyed: bodies still running at exit may reach it.
Libraries& TheLibraries() {
    static Libraries* libraries = new Libraries;
    return *libraries;
}

AssetDataContainer ContainerOf(const sync::VKDFile& file) {
    return AssetDataContainer{.Path = file.metaData.fileName.value_or(std::string()), .Data = file.data};
}

Task<> GetAssets(std::string saveDirPath, std::vector<std::string> assetPaths, AssetRequests::AssetsCallback callback) {
    const std::string namespaceName(AssetRequests::assetNamespace);
    const std::string_view caller = AssetRequests::CALLING_FUNCTION;
    const std::shared_ptr<AssetLibrary> library = AssetRequests::GetOrCreateLibrary(saveDirPath);

    // Tasks are named before they are awaited: GCC 12 destroys temporaries of an awaited call twice.
    Task<AssetLibrary::LocalAssets> looking = library->TryGetLocalAssets(namespaceName, assetPaths);
    AssetLibrary::LocalAssets local = co_await looking;
    if (!Validator::Validate(local.success, callback, RequestStatusCode::Fail, caller)) co_return;
    auto files = std::make_shared<std::vector<AssetDataContainer>>();
    for (const sync::VKDFile& file : local.found) files->push_back(ContainerOf(file));

    if (!local.missing.empty()) {
        Task<AssetLibrary::RemoteAssets> fetching =
            library->TryGetRemoteAssets(namespaceName, std::move(local.missing));
        AssetLibrary::RemoteAssets remote = co_await fetching;
        // Files got for the other paths stay stored, but none is handed out.
        if (!Validator::Validate(remote.success && remote.failed.empty(), callback, RequestStatusCode::Fail, caller)) {
            co_return;
        }
        for (const sync::VKDFile& file : remote.downloaded) files->push_back(ContainerOf(file));
    }
    CallbackQueue::Enqueue(callback, caller, RequestStatus::SUCCESS, AssetRequests::AssetList(std::move(files)));
}

}  // namespace

void AssetRequests::RequestGetAssets(std::string saveDirPath, std::vector<std::string> assetPaths, bool trackTask,
                                     AssetsCallback callback) {
    // A plain function over the parameters: a coroutine lambda's captures would die with the lambda.
    auto body = [saveDirPath = std::move(saveDirPath), assetPaths = std::move(assetPaths), callback]() {
        return GetAssets(saveDirPath, assetPaths, callback);
    };
    if (trackTask) {
        runner::RunRequest(std::move(callback), CALLING_FUNCTION, std::move(body));
    } else {
        (void)runner::SafeTask::Run(std::move(callback), std::move(body), std::string(CALLING_FUNCTION));
    }
}

void AssetRequests::RequestGetAsset(std::string saveDirPath, std::string assetPath, bool trackTask,
                                    AssetCallback callback) {
    RequestGetAssets(std::move(saveDirPath), {std::move(assetPath)}, trackTask,
                     [callback = std::move(callback)](RequestStatus status, AssetList files) {
                         if (!callback) return;
                         AssetDataContainer first;
                         if (files != nullptr && !files->empty()) first = files->front();
                         callback(std::move(status), std::move(first));
                     });
}

std::shared_ptr<AssetLibrary> AssetRequests::GetOrCreateLibrary(const std::string& path) {
    Libraries& libraries = TheLibraries();
    {
        std::lock_guard lock(libraries.mutex);
        if (auto it = libraries.bySaveFolder.find(path); it != libraries.bySaveFolder.end()) return it->second;
    }
    // Made outside the lock (it creates the folder); under contention one of two is kept.
    auto library = std::make_shared<AssetLibrary>(
        std::make_shared<AssetClient>(),
        std::make_shared<sync::FileSystemStorageClient>(path, std::make_shared<sync::KLDMetaDataJson>()));
    std::lock_guard lock(libraries.mutex);
    return libraries.bySaveFolder.emplace(path, std::move(library)).first->second;
}

}  // namespace client_data::assets
