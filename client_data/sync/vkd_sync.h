#pragma once
// Files from a remote file service that stay on the device: the file record,
// the download messages, the contracts of the remote side, the local side and
// the metadata text form, and the library's error.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::sync {

// The marker each public type of the library carries; nothing reads it.
struct LibAttribute {
    std::string_view library = "VKDSync";
    std::string_view libraryVersion = "0.1.0b";
    std::string_view implementationVersion;
};

// One file's description.
struct VKDFileMetaData {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    // The name inside its storage: a relative path with "/" between folders.
    std::optional<std::string> fileName;
    // The digest as the remote side reports it; never computed here.
    std::optional<std::string> md5;
    // Size in bytes as reported; absent for files that were not fetched.
    std::optional<std::uint64_t> size;
    // The HTTP status under which the file was obtained.
    std::int32_t httpStatusCode = 0;
};

struct VKDFile {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    VKDFileMetaData metaData;
    std::shared_ptr<const std::vector<std::uint8_t>> data;  // null when not fetched
};

// Download messages (in memory only).
struct DownloadRequest {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    std::string Path;
};
struct DownloadMultiRequest {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    std::vector<std::string> Paths;
};
struct DownloadFolderRequest {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    std::string Path;
};
struct DownloadResponse {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    std::optional<VKDFile> file;  // none on failure
    std::int32_t statusCode = 0;
};
// A failed entry carries the requested path as fileName, no data and the
// failure's status code. The member names are spelled so.
struct DownloadMultiResponse {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    std::vector<VKDFile> succeded;
    std::vector<VKDFile> failed;
};
// Records of the upload and delete contracts, without members.
struct UploadRequest {};
struct UploadMultiRequest {};
struct DeleteRequest {};
struct DeleteMultiRequest {};
struct UploadResponse {};
struct UploadMultiResponse {};
struct DeleteResponse {};
struct DeleteMultiResponse {};

// The library's error: the failing part, always status 418, a message and
// an optional inner error.
class VKDSyncException : public platform::errors::Error {
public:
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    static constexpr std::int32_t kHttpStatusCode = 418;

    VKDSyncException(std::string implementation, const std::string& message, std::exception_ptr inner = nullptr)
        : Error(message, std::move(inner)), implementation_(std::move(implementation)) {}

    std::string_view TypeName() const noexcept override { return "VKDSyncException"; }
    const std::string& Implementation() const noexcept { return implementation_; }
    std::int32_t HttpStatusCode() const noexcept { return kHttpStatusCode; }
    // "Implementation: {0}\nMessage: {1}\nHttpStatusCode: {2}\nInnerException: {3}",
    // {3} the inner error as log lines write it, empty when there is none.
    std::string ToString() const;

private:
    std::string implementation_;
};

struct VKDSyncErrorMessags {
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};
    static constexpr std::string_view notNull = "{0} cannot be null. Code: 5000";
    static constexpr std::string_view notNullOrEmpty = "{0} cannot be null or empty 5001";
    static constexpr std::string_view incorrectInput = "{0} is incorrect, {1} Code: 5002";
    static std::string errorNotNullOrEmpty(std::string_view obj);
};

// Contracts. Operations that touch files return tasks and do their work on
// the calling worker.
class IVKDSyncDownload {
public:
    virtual ~IVKDSyncDownload() = default;
    virtual platform::async::Task<DownloadMultiResponse> DownloadAsync(DownloadMultiRequest request) = 0;
};
class IVKDSyncUpload {
public:
    virtual ~IVKDSyncUpload() = default;
};
class IVKDSyncDelete {
public:
    virtual ~IVKDSyncDelete() = default;
};
// An optional progress receiver of a single-file download (accepted, ignored).
class IVKDSyncDownloadProgress {
public:
    virtual ~IVKDSyncDownloadProgress() = default;
};
// The remote side.
class IVKDSyncClient : public IVKDSyncDownload, public IVKDSyncUpload, public IVKDSyncDelete {
public:
    // One entry per remote file whose path starts with the prefix.
    virtual platform::async::Task<std::vector<VKDFileMetaData>> GetFileListAsync(std::string prefix) = 0;
    virtual void Dispose() = 0;
};

// The metadata text form.
class IVKDMetaDataJson {
public:
    virtual ~IVKDMetaDataJson() = default;
    virtual std::string Serialize(const VKDFileMetaData& metaData) = 0;
    // Raises an error for text that holds no metadata ("null", empty, malformed).
    virtual VKDFileMetaData Deserialize(std::string_view json) = 0;
};

// One named storage.
class IVKDLocalStorage {
public:
    virtual ~IVKDLocalStorage() = default;
    virtual void CreateStorage(const std::string& connection, const std::string& storageName,
                               std::shared_ptr<IVKDMetaDataJson> metaDataJson) = 0;
    // No file (an empty optional) when the stored pair does not belong together.
    virtual platform::async::Task<std::optional<VKDFile>> GetFileAsync(std::string fileName) = 0;
    virtual platform::async::Task<> SetFileAsync(VKDFile file, bool overwriteExistingData) = 0;
    virtual platform::async::Task<VKDFileMetaData> GetLocalMetaDataAsync(std::string fileName) = 0;
    // Never fails.
    virtual platform::async::Task<bool> FileMetaDataExists(std::string fileName) = 0;
};

// A set of named storages; not synchronised (callers serialise these calls).
class IVKDLocalStorageClient {
public:
    virtual ~IVKDLocalStorageClient() = default;
    virtual std::shared_ptr<IVKDLocalStorage> RegisterLocalFileStorage(const std::string& storageName) = 0;
    virtual std::shared_ptr<IVKDLocalStorage> GetLocalFileStorage(const std::string& storageName) const = 0;
    // The name is spelled so.
    virtual bool LocalStorageExsits(const std::string& storageName) const = 0;
};

}  // namespace client_data::sync
