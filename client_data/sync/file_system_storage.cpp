/*
 * Keeps downloaded files on disk as pairs of a data file and a metadata file, and hands out one
 * storage object per registered name. CreateStorage has to run first on a storage, because it sets
 * the folder and the metadata serializer that the other calls use. The file calls turn a name into
 * both paths through PathsOf, then read or write. Errors caught on the way leave through Fail as
 * VKDSyncException with the cause attached, except in FileMetaDataExists, which answers false.
 */
#include "client_data/sync/file_system_storage.h"

#include <exception>
#include <utility>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "platform/errors/library_errors.h"
#include "platform/text/format.h"
#include "platform/text/utf.h"

namespace client_data::sync {

namespace {

using platform::fs::FileShare;
using platform::fs::Path;

const std::string kImplementation(FileSystemStorage::kImplementation);

// Call this only from inside a catch block: std::current_exception() is null elsewhere, and the
// cause would be lost.
[[noreturn]] void Fail(std::string_view message) {
    throw VKDSyncException(kImplementation, std::string(message), std::current_exception());
}

// Steps through code points until none is left. For "bad\xff" the first three bytes pass, then the
// last reads as U+FFFD while pos moves from 3 to 4, and that length of 1 refuses the text.
bool IsValidUtf8WithoutNul(std::string_view text) {
    std::size_t pos = 0;
    char32_t cp = 0;
    while (true) {
        const std::size_t start = pos;
        if (!platform::text::NextCodePoint(text, pos, cp)) return true;
        if (cp == 0) return false;
        // A malformed sequence reads as U+FFFD one byte long; a real U+FFFD takes three.
        if (cp == 0xFFFD && pos - start != 3) return false;
    }
}

// Inside `folder` once both are made lexically normal.
bool LiesInside(const Path& path, const Path& folder) {
    // Compares path text without touching the disk, so neither path has to exist. With folder M/S,
    // M/S/a.vkd gives a.vkd and passes, M/x gives ../x and fails, and the folder itself gives "."
    // and fails.
    const Path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

std::vector<std::uint8_t> ReadShared(const Path& path) {
    // The share has to stay alive until ReadFile returns, or a writer could take the file during
    // the read.
    const FileShare share = FileShare::Acquire(path, FileShare::Access::Read);
    return platform::fs::ReadFile(path);
}

}  // namespace

bool FileSystemStorage::IsValidName(std::string_view name, bool singleSegment) {
    if (name.empty() || name.front() == '/' || !IsValidUtf8WithoutNul(name)) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::string_view segment = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        // Tested before singleSegment, so a lone last segment passes: "a" is accepted as a storage
        // name, and "a/b" is refused at its slash. For "a/" the next round sees an empty segment
        // and refuses it.
        if (end == std::string_view::npos) return true;
        if (singleSegment) return false;
        start = end + 1;
    }
}

void FileSystemStorage::CreateStorage(const std::string& connection, const std::string& storageName,
                                      std::shared_ptr<IVKDMetaDataJson> metaDataJson) {
    mainStorage_ = connection + "/";
    storageName_ = storageName + "/";
    metaDataJson_ = std::move(metaDataJson);
    try {
        if (!IsValidName(storageName, true)) {
            throw platform::errors::ArgumentError("The storage name is not a valid folder name");
        }
        folder_ = Path(mainStorage_ + storageName_);
        platform::fs::CreateDirectories(folder_);
    } catch (...) {
        Fail("Could not create storage");
    }
}

FileSystemStorage::Paths FileSystemStorage::PathsOf(const std::optional<std::string>& fileName) const {
    if (!fileName || !IsValidName(*fileName)) throw platform::errors::ArgumentError("The file name is not valid");
    const std::string base = mainStorage_ + storageName_ + *fileName;
    Paths paths{Path(base + ".vkd"), Path(base + ".meta")};
    if (!LiesInside(paths.data, folder_) || !LiesInside(paths.meta, folder_)) {
        throw platform::errors::ArgumentError("The file name leaves the storage folder");
    }
    return paths;
}

VKDFileMetaData FileSystemStorage::ReadMetaData(const Path& meta) const {
    const std::vector<std::uint8_t> bytes = ReadShared(meta);
    return metaDataJson_->Deserialize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

platform::async::Task<std::optional<VKDFile>> FileSystemStorage::GetFileAsync(std::string fileName) {
    VKDFile file;
    try {
        const Paths paths = PathsOf(fileName);
        file.data = std::make_shared<const std::vector<std::uint8_t>>(ReadShared(paths.data));
        file.metaData = ReadMetaData(paths.meta);
    } catch (...) {
        Fail("Failed to get file from storage");
    }
    // These comparisons sit after the try block so that a mismatch becomes an empty result instead
    // of an exception. Metadata without a name never matches, while metadata without a size is
    // accepted on the name alone.
    const bool sameName = file.metaData.fileName == fileName;
    const bool sameSize = !file.metaData.size || *file.metaData.size == file.data->size();
    if (!sameName || !sameSize) {
        common::logging::Logger::LogWarning("Stored file {0} does not match its metadata and counts as missing",
                                            fileName);
        co_return std::nullopt;
    }
    co_return file;
}

platform::async::Task<> FileSystemStorage::SetFileAsync(VKDFile file, bool overwriteExistingData) {
    try {
        const Paths paths = PathsOf(file.metaData.fileName);
        if (!file.data) throw platform::errors::ArgumentError("The file has no data");
        // Serialized before the disk is touched, so a failure here leaves the stored pair as it
        // was.
        const std::string text = metaDataJson_->Serialize(file.metaData);
        // Both shares first, so nothing changes when either file is open elsewhere.
        const FileShare dataShare = FileShare::Acquire(paths.data, FileShare::Access::Write);
        const FileShare metaShare = FileShare::Acquire(paths.meta, FileShare::Access::Write);
        const std::string& name = *file.metaData.fileName;
        // For packs/gold/front.png the last slash is at 10, which creates packs/gold; a name
        // without a slash needs only the storage folder made by CreateStorage.
        if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
            platform::fs::CreateDirectories(Path(mainStorage_ + storageName_ + name.substr(0, slash)));
        }
        platform::fs::WriteMode mode = platform::fs::WriteMode::Replace;
        if (overwriteExistingData) {
            // Without metadata the pair counts as missing until the new one is complete.
            platform::fs::RemoveFile(paths.meta);
        } else {
            mode = platform::fs::WriteMode::CreateNew;
            if (platform::fs::Exists(paths.data) || platform::fs::Exists(paths.meta)) {
                throw platform::errors::IOError("create", name, "The file exists");
            }
        }
        platform::fs::WriteFileAtomic(paths.data, *file.data, mode);
        platform::fs::WriteFileAtomic(
            paths.meta, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), mode);
    } catch (...) {
        Fail("Error writing file");
    }
    // The only coroutine keyword in the body; without it this would be an ordinary function that
    // returns no Task.
    co_return;
}

platform::async::Task<VKDFileMetaData> FileSystemStorage::GetLocalMetaDataAsync(std::string fileName) {
    try {
        co_return ReadMetaData(PathsOf(fileName).meta);
    } catch (...) {
        Fail("Error reading metadata from file");
    }
}

platform::async::Task<bool> FileSystemStorage::FileMetaDataExists(std::string fileName) {
    try {
        // Looks only for the file, so damaged metadata still counts as existing. A refused name
        // ends in the catch block and gives false.
        co_return platform::fs::IsRegularFile(PathsOf(fileName).meta);
    } catch (...) {
        co_return false;
    }
}

FileSystemStorageClient::FileSystemStorageClient(const std::string& filePath,
                                                 std::shared_ptr<IVKDMetaDataJson> metaDataJson)
    : metaDataJson_(std::move(metaDataJson)) {
    // Raised outside the try block, so the caller sees this message and not the general one that
    // Fail would put around it.
    if (filePath.empty()) {
        throw VKDSyncException(kImplementation, VKDSyncErrorMessags::errorNotNullOrEmpty("filePath"));
    }
    try {
        platform::fs::CreateDirectories(Path(filePath));
        if (!platform::fs::IsDirectory(Path(filePath))) {
            throw VKDSyncException(kImplementation, "Main folder does not exist");
        }
        mainStorage_ = filePath;
    } catch (...) {
        Fail("Error creating directory");
    }
}

std::shared_ptr<IVKDLocalStorage> FileSystemStorageClient::RegisterLocalFileStorage(const std::string& storageName) {
    if (storages_.contains(storageName)) {
        throw platform::errors::MakeDuplicateKeyError(storageName);
    }
    auto storage = std::make_shared<FileSystemStorage>();
    storage->CreateStorage(mainStorage_, storageName, metaDataJson_);
    // Added only after CreateStorage succeeded, so a failed registration leaves the name free to
    // be tried again.
    storages_.emplace(storageName, storage);
    return storage;
}

// Knows only names registered with this client: a folder already on disk gives null until
// RegisterLocalFileStorage is called for it.
std::shared_ptr<IVKDLocalStorage> FileSystemStorageClient::GetLocalFileStorage(const std::string& storageName) const {
    auto it = storages_.find(storageName);
    return it == storages_.end() ? nullptr : it->second;
}

bool FileSystemStorageClient::LocalStorageExsits(const std::string& storageName) const {
    return storages_.contains(storageName);
}

std::string VKDSyncErrorMessags::errorNotNullOrEmpty(std::string_view obj) {
    return platform::text::Format(notNullOrEmpty, obj);
}

std::string VKDSyncException::ToString() const {
    return platform::text::Format("Implementation: {0}\nMessage: {1}\nHttpStatusCode: {2}\nInnerException: {3}",
                                  implementation_, what(), kHttpStatusCode,
                                  Inner() ? common::logging::Logger::FormatException(Inner()) : std::string());
}

}  // namespace client_data::sync
