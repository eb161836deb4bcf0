#pragma once
// The store of downloaded files on the device's file system. For a main
// folder M, a storage S and a file name N, the data file is M/S/N.vkd (exactly
// the bytes) and the metadata file M/S/N.meta (the metadata text).
//
// Names come from a remote service, so every name is checked before a path is
// built: non-empty, valid UTF-8 without NUL, no leading "/", and no
// "/"-separated segment that is empty, "." or ".."; a storage name is one
// segment. The built path must also lie inside the storage folder.
//
// Each file is written atomically, data first and metadata last (an existing
// metadata file is removed first when overwriting), so a stopped write leaves
// no metadata, the old pair or the new pair. A read whose metadata names
// another file or another size yields no file, so the file is fetched again.
// The in-process share table lets readers of a file share; a writer excludes
// every other open.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client_data/sync/vkd_sync.h"
#include "platform/fs/file_system.h"

namespace client_data::sync {

class FileSystemStorage final : public IVKDLocalStorage {
public:
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    static constexpr std::string_view kImplementation = "FileSystem";

    // `connection` is the main folder. Fails with "Could not create storage".
    void CreateStorage(const std::string& connection, const std::string& storageName,
                       std::shared_ptr<IVKDMetaDataJson> metaDataJson) override;
    // Fails with "Failed to get file from storage".
    platform::async::Task<std::optional<VKDFile>> GetFileAsync(std::string fileName) override;
    // Fails with "Error writing file".
    platform::async::Task<> SetFileAsync(VKDFile file, bool overwriteExistingData) override;
    // Fails with "Error reading metadata from file".
    platform::async::Task<VKDFileMetaData> GetLocalMetaDataAsync(std::string fileName) override;
    platform::async::Task<bool> FileMetaDataExists(std::string fileName) override;

    // Whether a name may denote a stored file (a storage name: one segment).
    static bool IsValidName(std::string_view name, bool singleSegment = false);

private:
    struct Paths {
        platform::fs::Path data;
        platform::fs::Path meta;
    };
    // Raises ArgumentError for a refused name.
    Paths PathsOf(const std::optional<std::string>& fileName) const;
    VKDFileMetaData ReadMetaData(const platform::fs::Path& meta) const;

    std::string mainStorage_;  // main folder + "/"
    std::string storageName_;  // storage name + "/"
    platform::fs::Path folder_;
    std::shared_ptr<IVKDMetaDataJson> metaDataJson_;
};

class FileSystemStorageClient final : public IVKDLocalStorageClient {
public:
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};

    // Creates the main folder; fails with VKDSyncException (see the table of
    // failures of the store).
    FileSystemStorageClient(const std::string& filePath, std::shared_ptr<IVKDMetaDataJson> metaDataJson);

    // A name already registered raises ArgumentError.
    std::shared_ptr<IVKDLocalStorage> RegisterLocalFileStorage(const std::string& storageName) override;
    std::shared_ptr<IVKDLocalStorage> GetLocalFileStorage(const std::string& storageName) const override;
    bool LocalStorageExsits(const std::string& storageName) const override;

private:
    std::string mainStorage_;
    std::map<std::string, std::shared_ptr<IVKDLocalStorage>> storages_;
    std::shared_ptr<IVKDMetaDataJson> metaDataJson_;
};

}  // namespace client_data::sync
