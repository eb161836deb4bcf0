#pragma once
// The device's file system: whole-file reads, atomic whole-file writes,
// removal, folders and existence tests, and an in-process table of open files
// that stands in for the platform's sharing modes.
//
// Failures raise platform::errors::IOError with the operation, the path and
// the system's error text. None of these functions takes a share of the
// table by itself: callers hold a FileShare for as long as they need one.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::fs {

using Path = std::filesystem::path;

// The whole content of a file.
std::vector<std::uint8_t> ReadFile(const Path& path);

enum class WriteMode : std::uint8_t {
    Replace,    // create or replace
    CreateNew,  // fail when the target exists, leaving it as it was
};

// The permission bits a new file gets unless a caller asks for others
// (the process's umask still applies).
inline constexpr std::filesystem::perms DEFAULT_FILE_PERMISSIONS = std::filesystem::perms(0644);

// Writes `data` to a temporary file in the target's folder (named
// "." + leaf + "." + random + ".tmp"), flushes it to the device, renames it
// over the target and flushes the folder, so a reader sees the old file or the
// new one, never a part. A failed write removes its temporary file. The
// temporary file is created with `permissions`, so a file kept from other
// users is never readable by them, not even before the rename.
void WriteFileAtomic(const Path& path, std::span<const std::uint8_t> data, WriteMode mode,
                     std::filesystem::perms permissions = DEFAULT_FILE_PERMISSIONS);

// Removes a file; false when there was none.
bool RemoveFile(const Path& path);
// Creates the folder and its missing parents, each created one with
// `permissions` (the umask still applies); nothing when it exists.
void CreateDirectories(const Path& path, std::filesystem::perms permissions = std::filesystem::perms::all);
// Renames a file, replacing what is at `to`.
void RenameFile(const Path& from, const Path& to);
bool Exists(const Path& path) noexcept;
bool IsDirectory(const Path& path) noexcept;
bool IsRegularFile(const Path& path) noexcept;

// One open of a file in the in-process table, keyed by the absolute, lexically
// normal path. Readers share; a writer is exclusive. An open that meets a
// conflicting one fails at once with IOError and never waits. The share ends
// when the object is destroyed.
class FileShare {
public:
    enum class Access : std::uint8_t { Read, Write };

    static FileShare Acquire(const Path& path, Access access);

    FileShare(FileShare&& other) noexcept;
    FileShare& operator=(FileShare&& other) noexcept;
    FileShare(const FileShare&) = delete;
    FileShare& operator=(const FileShare&) = delete;
    ~FileShare();

private:
    FileShare(std::string key, Access access) : key_(std::move(key)), access_(access) {}
    void Release() noexcept;

    std::string key_;  // empty once released or moved from
    Access access_;
};

// Test seam: makes a chosen step fail with IOError.
enum class FaultStep : std::uint8_t {
    WriteTemporary,  // writing the temporary file of an atomic write (half is written first)
    Rename,          // renaming it over the target
    Remove,          // removing a file
};
class FaultSeam {
public:
    // The step's occurrence number `skip` (0: the next one) from now fails;
    // one armed fault at a time.
    static void FailAt(FaultStep step, std::size_t skip = 0);
    static void Clear();
};

}  // namespace platform::fs
