#include "client_data/assets/asset_library.h"

#include <exception>
#include <utility>

#include "platform/errors/errors.h"
#include "platform/errors/library_errors.h"

namespace client_data::assets {

using platform::async::Task;
using platform::async::TaskCompletionOptions;
using platform::async::TaskCompletionSource;

AssetLibrary::AssetLibrary(std::shared_ptr<sync::IVKDSyncClient> client,
                           std::shared_ptr<sync::IVKDLocalStorageClient> storage)
    : client_(std::move(client)),
      storage_(std::move(storage)),
      remoteMetaData_(std::make_shared<const RemoteMetaData>()) {}

AssetLibrary::State AssetLibrary::GetCurrentState() const {
    std::lock_guard lock(lockObj_);
    return State{client_, storage_, remoteMetaData_};
}

AssetLibrary::State AssetLibrary::UsableState() const {
    State state = GetCurrentState();
    if (state.client == nullptr || state.storage == nullptr) {
        throw platform::errors::InvalidOperationError("The asset library is disposed");
    }
    return state;
}

std::shared_ptr<sync::IVKDLocalStorage> AssetLibrary::GetOrCreateStorage(sync::IVKDLocalStorageClient& storageClient,
                                                                         const std::string& assetNamespace) {
    std::lock_guard lock(storageClientLock_);
    if (!storageClient.LocalStorageExsits(assetNamespace)) {
        return storageClient.RegisterLocalFileStorage(assetNamespace);
    }
    return storageClient.GetLocalFileStorage(assetNamespace);
}

Task<> AssetLibrary::UpdateRemoteMetaData() {
    std::optional<TaskCompletionSource<FileList>> source;
    std::optional<Task<FileList>> running;
    {
        std::lock_guard lock(remoteMetaDownloadLockObj_);
        if (remoteMetaDownloadTask_) {
            running = remoteMetaDownloadTask_;
        } else {
            source.emplace(TaskCompletionOptions::RunContinuationsOnPool);
            remoteMetaDownloadTask_ = source->GetTask();
        }
    }
    if (running) {
        // The owner's outcome is its own; a failed fetch still ends the wait.
        co_await *running;
        co_return;
    }

    FileList list;
    std::exception_ptr error;
    try {
        const State state = UsableState();
        // Tasks are named before they are awaited: GCC 12 destroys temporaries of an awaited call twice.
        Task<std::vector<sync::VKDFileMetaData>> fetching = state.client->GetFileListAsync("");
        std::vector<sync::VKDFileMetaData> files = co_await fetching;
        auto fetched = std::make_shared<const std::vector<sync::VKDFileMetaData>>(std::move(files));
        {
            std::lock_guard lock(lockObj_);
            auto map = std::make_shared<RemoteMetaData>();
            // Published first: a name listed twice leaves the names before it known.
            remoteMetaData_ = map;
            for (const sync::VKDFileMetaData& file : *fetched) {
                if (!file.fileName) throw platform::errors::MakeArgumentNullError("key");
                if (!map->emplace(*file.fileName, file).second) {
                    throw platform::errors::MakeDuplicateKeyError(*file.fileName);
                }
            }
        }
        list = std::move(fetched);
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(remoteMetaDownloadLockObj_);
        if (remoteMetaDownloadTask_ && *remoteMetaDownloadTask_ == source->GetTask()) remoteMetaDownloadTask_.reset();
    }
    source->SetResult(std::move(list));
    if (error) std::rethrow_exception(error);
}

Task<AssetLibrary::LocalAssets> AssetLibrary::TryGetLocalAssets(std::string assetNamespace,
                                                                std::vector<std::string> assetPaths) {
    State state = UsableState();
    const std::shared_ptr<sync::IVKDLocalStorage> storage = GetOrCreateStorage(*state.storage, assetNamespace);
    LocalAssets result;
    for (const std::string& path : assetPaths) {
        // Never stored: no list is fetched for it.
        Task<bool> exists = storage->FileMetaDataExists(path);
        if (!co_await exists) {
            result.missing.push_back(path);
            continue;
        }
        Task<sync::VKDFileMetaData> reading = storage->GetLocalMetaDataAsync(path);
        const sync::VKDFileMetaData local = co_await reading;
        auto listed = state.remoteMetaData->find(path);
        if (listed == state.remoteMetaData->end()) {
            Task<> updating = UpdateRemoteMetaData();
            co_await updating;
            state = UsableState();
            listed = state.remoteMetaData->find(path);
            if (listed == state.remoteMetaData->end()) {
                result.missing.push_back(path);
                continue;
            }
        }
        if (local.md5 != listed->second.md5) {
            result.missing.push_back(path);
            continue;
        }
        Task<std::optional<sync::VKDFile>> loading = storage->GetFileAsync(path);
        std::optional<sync::VKDFile> file = co_await loading;
        if (!file) {
            result.missing.push_back(path);
            continue;
        }
        result.found.push_back(std::move(*file));
    }
    result.success = true;
    co_return result;
}

Task<AssetLibrary::RemoteAssets> AssetLibrary::TryGetRemoteAssets(std::string assetNamespace,
                                                                  std::vector<std::string> assetPaths) {
    const State state = UsableState();
    Task<sync::DownloadMultiResponse> downloading =
        state.client->DownloadAsync(sync::DownloadMultiRequest{.Paths = assetPaths});
    sync::DownloadMultiResponse response = co_await downloading;
    const std::shared_ptr<sync::IVKDLocalStorage> storage = GetOrCreateStorage(*state.storage, assetNamespace);
    RemoteAssets result;
    for (sync::VKDFile& file : response.succeded) {
        Task<> writing = storage->SetFileAsync(file, true);
        co_await writing;
        result.downloaded.push_back(std::move(file));
    }
    // The answer's own failed list is not consulted: a path counts by the files kept.
    for (const std::string& path : assetPaths) {
        bool kept = false;
        for (const sync::VKDFile& file : result.downloaded) {
            if (file.metaData.fileName == path) {
                kept = true;
                break;
            }
        }
        if (!kept) result.failed.push_back(path);
    }
    result.success = true;
    co_return result;
}

void AssetLibrary::Dispose() {
    std::shared_ptr<sync::IVKDSyncClient> client;
    {
        std::lock_guard lock(lockObj_);
        client = std::move(client_);
        storage_.reset();
    }
    if (client != nullptr) client->Dispose();
}

}  // namespace client_data::assets
