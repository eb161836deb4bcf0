/*
 * Turns POSIX file calls into whole-file operations that report failure as IOError. An atomic
 * write runs in a fixed order: temporary name, write, fsync, close, rename, fsync of the folder;
 * renaming before the flush could leave a part of the file under the target's name after a crash.
 * Two process-wide objects, each behind its own mutex, keep state between calls: the armed fault
 * and the table of shares.
 */
#include "platform/fs/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/errors/errors.h"

namespace platform::fs {

namespace {

[[noreturn]] void ThrowSystem(std::string_view operation, const Path& path, int error) {
    throw errors::IOError(operation, path.string(), std::generic_category().message(error));
}

// The armed fault, if any.
struct Fault {
    std::mutex lock;
    std::optional<FaultStep> step;
    std::size_t skip = 0;
};
Fault& Armed() {
    // Never deleted, so code that runs during static destruction can still lock it.
    static Fault* const fault = new Fault();
    return *fault;
}
// Other steps do not use up the count. After FailAt(Rename, 2) two renames pass, taking skip from
// 2 to 0, and the third fails and disarms the fault.
bool ShouldFail(FaultStep step) {
    Fault& fault = Armed();
    std::lock_guard lock(fault.lock);
    if (fault.step != step) return false;
    if (fault.skip > 0) {
        --fault.skip;
        return false;
    }
    fault.step.reset();
    return true;
}

// Closes a descriptor once.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const noexcept { return fd_; }
    // Closes now and reports the error of close.
    int Close() noexcept {
        const int result = ::close(fd_);
        // Cleared even when close failed, so the destructor cannot close a number the process may
        // have reused since.
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// A write may take fewer bytes than offered: if 4 of 10 go through, done is 4 and the next call
// offers the other 6.
void WriteAll(int fd, const Path& path, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowSystem("write", path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

Path TemporaryNameFor(const Path& path) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(random()));
    return path.parent_path() / ("." + path.filename().string() + "." + hex.data() + ".tmp");
}

// Makes the rename durable, as the name is stored in the folder. A bare a.bin has an empty parent
// path, hence the dot; EINVAL is let through for file systems that cannot flush a folder.
void SyncFolder(const Path& folder) {
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) ThrowSystem("open folder", folder, errno);
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) ThrowSystem("flush folder", folder, errno);
}

void MoveInPlace(const Path& from, const Path& to, WriteMode mode) {
    if (ShouldFail(FaultStep::Rename)) ThrowSystem("rename", to, EIO);
    if (mode == WriteMode::Replace) {
        if (::rename(from.c_str(), to.c_str()) != 0) ThrowSystem("rename", to, errno);
        return;
    }
    // Test and rename are one step in the kernel, so a target created after the caller's Exists
    // test is still refused.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) ThrowSystem("rename", to, errno);
    // A file system without the no-replace rename: a hard link fails on an existing target too.
    if (::link(from.c_str(), to.c_str()) != 0) ThrowSystem("link", to, errno);
    ::unlink(from.c_str());
}

// Between calls an entry has either a writer or at least one reader; Release erases it once it has
// neither.
struct ShareTable {
    struct Entry {
        std::size_t readers = 0;
        bool writer = false;
    };
    std::mutex lock;
    std::unordered_map<std::string, Entry> open;
};
ShareTable& Shares() {
    static ShareTable* const table = new ShareTable();
    return *table;
}

}  // namespace

std::vector<std::uint8_t> ReadFile(const Path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) ThrowSystem("open", path, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) ThrowSystem("stat", path, errno);
    // Opening a folder for reading succeeds, so it must be turned away here, before read.
    if (!S_ISREG(info.st_mode)) ThrowSystem("open", path, EISDIR);
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    std::array<std::uint8_t, 4096> buffer;
    while (true) {
        const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowSystem("read", path, errno);
        }
        if (n == 0) break;
        data.insert(data.end(), buffer.begin(), buffer.begin() + n);
    }
    return data;
}

void WriteFileAtomic(const Path& path, std::span<const std::uint8_t> data, WriteMode mode,
                     std::filesystem::perms permissions) {
    if (mode == WriteMode::CreateNew && Exists(path)) ThrowSystem("create", path, EEXIST);
    const Path temporary = TemporaryNameFor(path);
    const auto bits = static_cast<mode_t>(permissions & std::filesystem::perms::mask);
    // O_EXCL refuses a name already in use. The open stands before the try, so that failure does
    // not unlink a file made by another.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, bits));
    if (fd.Get() < 0) ThrowSystem("create", temporary, errno);
    try {
        if (ShouldFail(FaultStep::WriteTemporary)) {
            WriteAll(fd.Get(), temporary, data.first(data.size() / 2));
            ThrowSystem("write", temporary, EIO);
        }
        WriteAll(fd.Get(), temporary, data);
        if (::fsync(fd.Get()) != 0) ThrowSystem("flush", temporary, errno);
        // Close can still report a write error, so it comes before the rename, while the target is
        // untouched.
        if (const int error = fd.Close()) ThrowSystem("close", temporary, error);
        MoveInPlace(temporary, path, mode);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The temporary name is gone by now, so this stands outside the cleanup; an error here reaches
    // the caller with the new content in place.
    SyncFolder(path.parent_path());
}

bool RemoveFile(const Path& path) {
    if (ShouldFail(FaultStep::Remove)) ThrowSystem("remove", path, EIO);
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    ThrowSystem("remove", path, errno);
}

void CreateDirectories(const Path& path, std::filesystem::perms permissions) {
    if (permissions == std::filesystem::perms::all) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        if (error) throw errors::IOError("create folder", path.string(), error.message());
    } else {
        // Folder by folder, each made with its bits from the start.
        const auto bits = static_cast<mode_t>(permissions & std::filesystem::perms::mask);
        Path at;
        for (const Path& part : path) {
            at /= part;
            // EEXIST is normal for the upper folders. A plain file gives it too, which the
            // IsDirectory test at the end turns into an error.
            if (::mkdir(at.c_str(), bits) != 0 && errno != EEXIST) ThrowSystem("create folder", at, errno);
        }
    }
    if (!IsDirectory(path)) ThrowSystem("create folder", path, ENOTDIR);
}

void RenameFile(const Path& from, const Path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowSystem("rename", to, errno);
}

// A path that cannot be examined, for lack of permission for instance, counts as absent.
bool Exists(const Path& path) noexcept {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

bool IsDirectory(const Path& path) noexcept {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool IsRegularFile(const Path& path) noexcept {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

FileShare FileShare::Acquire(const Path& path, Access access) {
    std::error_code error;
    Path absolute = std::filesystem::absolute(path, error);
    if (error) throw errors::IOError("open", path.string(), error.message());
    // Textual, so the file need not exist: /d/./a.bin and /d/a.bin share a key, a symbolic link to
    // it has its own.
    std::string key = absolute.lexically_normal().string();
    ShareTable& table = Shares();
    std::lock_guard lock(table.lock);
    ShareTable::Entry& entry = table.open[key];
    // Tested and changed under one lock, so two callers cannot both become the writer.
    const bool conflict = entry.writer || (access == Access::Write && entry.readers > 0);
    if (conflict) {
        if (!entry.writer && entry.readers == 0) table.open.erase(key);
        throw errors::IOError("open", path.string(), "The file is being used by another operation");
    }
    if (access == Access::Write) {
        entry.writer = true;
    } else {
        ++entry.readers;
    }
    return FileShare(std::move(key), access);
}

// A moved string need not be empty, so exchange empties it; otherwise both objects could release
// one share.
FileShare::FileShare(FileShare&& other) noexcept
    : key_(std::exchange(other.key_, std::string())), access_(other.access_) {}

FileShare& FileShare::operator=(FileShare&& other) noexcept {
    // Without this test a self-move would release the share.
    if (this != &other) {
        Release();
        key_ = std::exchange(other.key_, std::string());
        access_ = other.access_;
    }
    return *this;
}

FileShare::~FileShare() { Release(); }

void FileShare::Release() noexcept {
    // Moved-from and already released objects end here.
    if (key_.empty()) return;
    ShareTable& table = Shares();
    std::lock_guard lock(table.lock);
    auto it = table.open.find(key_);
    if (it != table.open.end()) {
        if (access_ == Access::Write) {
            it->second.writer = false;
        } else if (it->second.readers > 0) {
            --it->second.readers;
        }
        if (!it->second.writer && it->second.readers == 0) table.open.erase(it);
    }
    key_.clear();
}

// Replaces a fault armed earlier, fired or not.
void FaultSeam::FailAt(FaultStep step, std::size_t skip) {
    Fault& fault = Armed();
    std::lock_guard lock(fault.lock);
    fault.step = step;
    fault.skip = skip;
}

void FaultSeam::Clear() {
    Fault& fault = Armed();
    std::lock_guard lock(fault.lock);
    fault.step.reset();
}

}  // namespace platform::fs
