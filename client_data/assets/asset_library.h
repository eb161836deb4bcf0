#pragma once
// The files of one save folder: answered from the local store when the stored
// digest matches the service's file list, else downloaded and stored.
//
// `lockObj_` guards the client, the storage client and the known file list.
// A list is made, filled and published in one hold of it and never changed
// afterwards (a fetch publishes a new one), so a list read under the lock is
// read without it. One list fetch runs at a time: its task is published under
// the second lock and every caller meanwhile waits for it. No lock is held
// while waiting.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client_data/sync/vkd_sync.h"
#include "platform/async/task.h"

namespace client_data::assets {

class AssetLibrary {
public:
    using RemoteMetaData = std::map<std::string, sync::VKDFileMetaData>;
    // What a list fetch yields to its waiters: the list, null when it failed.
    using FileList = std::shared_ptr<const std::vector<sync::VKDFileMetaData>>;

    struct State {
        std::shared_ptr<sync::IVKDSyncClient> client;
        std::shared_ptr<sync::IVKDLocalStorageClient> storage;
        std::shared_ptr<const RemoteMetaData> remoteMetaData;
    };
    struct LocalAssets {
        bool success = false;
        std::vector<sync::VKDFile> found;
        std::vector<std::string> missing;
    };
    struct RemoteAssets {
        bool success = false;
        std::vector<sync::VKDFile> downloaded;
        std::vector<std::string> failed;
    };

    AssetLibrary(std::shared_ptr<sync::IVKDSyncClient> client, std::shared_ptr<sync::IVKDLocalStorageClient> storage);
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // The three references read together. After Dispose the client and the
    // storage are null.
    State GetCurrentState() const;
    // The storage of that name, registered first when missing; the storage
    // client's map is serialised here.
    std::shared_ptr<sync::IVKDLocalStorage> GetOrCreateStorage(sync::IVKDLocalStorageClient& storageClient,
                                                               const std::string& assetNamespace);
    // Fetches the whole file list and publishes it; a caller while a fetch runs
    // waits for that one instead. A failed call publishes an empty list; an
    // error (a name listed twice among them) reaches the fetching caller only.
    platform::async::Task<> UpdateRemoteMetaData();

    // Stored files whose digest matches the list, in path order; the other
    // paths are missing. Always a success; errors of the store propagate.
    platform::async::Task<LocalAssets> TryGetLocalAssets(std::string assetNamespace,
                                                         std::vector<std::string> assetPaths);
    // Downloads the paths in one call and stores each file got; a path without
    // a stored file of exactly its name has failed.
    platform::async::Task<RemoteAssets> TryGetRemoteAssets(std::string assetNamespace,
                                                           std::vector<std::string> assetPaths);

    // Disposes the client and drops both references.
    void Dispose();

private:
    // The state with both references present; InvalidOperationError after Dispose.
    State UsableState() const;

    mutable std::mutex lockObj_;
    std::shared_ptr<sync::IVKDSyncClient> client_;
    std::shared_ptr<sync::IVKDLocalStorageClient> storage_;
    std::shared_ptr<const RemoteMetaData> remoteMetaData_;

    std::mutex storageClientLock_;

    std::mutex remoteMetaDownloadLockObj_;
    std::optional<platform::async::Task<FileList>> remoteMetaDownloadTask_;
};

}  // namespace client_data::assets
