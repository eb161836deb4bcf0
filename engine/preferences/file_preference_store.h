#pragma once
// The preference store kept in one file ("preferences.json") in a data
// folder the caller gives. Changes are kept in memory and written, all at
// once and atomically (the old file or the new one survives a crash), when
// Save is called, at the end of a frame in which something changed (through
// FrameEndSaver, which hands the write to the store's writer thread: a write
// flushes to the disk, which a busy machine makes slower than a frame) and
// when the store goes. A file that cannot be read is set aside and the store
// starts empty (see LoadStoreFile).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/loop/frame_loop.h"
#include "engine/preferences/preference_store.h"
#include "platform/fs/file_system.h"

namespace engine {

class FilePreferenceStore final : public MemoryBackedPreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "preferences.json";

    explicit FilePreferenceStore(platform::fs::Path folder);
    // Waits for the writer, then saves what changed; a failure is logged.
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    // IOError when the file cannot be written; the changes stay to be saved.
    void Save() override;
    // Saves when something changed since the last save. A failure is logged
    // at ERROR (once, until a save succeeds) and tried again at the next call.
    void SaveIfChanged() noexcept;
    // As SaveIfChanged, but the file is written on the store's writer thread
    // from a copy of the values taken now; returns at once. A failed write
    // leaves the changes to be saved by the next call.
    void SaveInBackgroundIfChanged();
    // Until every write handed to the writer so far has ended.
    void WaitForBackgroundSaves();
    // Changes not yet on disk, also those the writer still has.
    bool HasUnsavedChanges() const;
    const platform::fs::Path& FilePath() const noexcept { return path_; }

private:
    using Snapshot = std::pair<std::uint64_t, PreferenceValues>;

    void OnChanged() override { changed_ = true; }
    // Under lock_: the values as the next version; nothing is changed since.
    Snapshot TakeSnapshotLocked();
    // Writes unless a newer version is on disk already; IOError as Save.
    void Write(const Snapshot& snapshot);
    // After a failed write of `version`: the changes are to be saved again.
    void WriteFailed(std::uint64_t version, const std::exception& error) noexcept;
    // Writes; a failure is noted (and logged once) instead of thrown.
    void WriteNoting(const Snapshot& snapshot) noexcept;
    void RunWriter();

    const platform::fs::Path path_;
    bool changed_ = false;            // under lock_
    bool failureLogged_ = false;      // under lock_
    std::uint64_t version_ = 0;       // under lock_: the last version taken
    std::mutex writeLock_;            // one write at a time
    std::atomic<std::uint64_t> written_{0};  // the last version on disk

    // The writer: the newest snapshot handed to it (an older one that was
    // not written yet is dropped; the newer holds its changes too).
    std::mutex writerLock_;
    std::condition_variable writerWake_;
    std::optional<Snapshot> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread writer_;
};

// Saves a file store at the end of every frame in which it changed, and
// once more when it goes (the application's shutdown).
class FrameEndSaver final : private FrameSteps {
public:
    FrameEndSaver(FrameLoop& loop, std::shared_ptr<FilePreferenceStore> store);
    ~FrameEndSaver() override;
    FrameEndSaver(const FrameEndSaver&) = delete;
    FrameEndSaver& operator=(const FrameEndSaver&) = delete;

private:
    void OnFrameEnd() override { store_->SaveInBackgroundIfChanged(); }

    FrameLoop& loop_;
    std::shared_ptr<FilePreferenceStore> store_;
};

}  // namespace engine
