/*
 * Saves preference values to a file, either on the calling thread or on a background writer that
 * is started at first need. Each save copies the values under lock_ into a numbered snapshot and
 * writes it without holding that lock. The version numbers keep an older snapshot from replacing a
 * newer one on disk, and a failed write marks the store changed again so that a later save
 * retries.
 */
#include "engine/preferences/file_preference_store.h"

#include <exception>
#include <stdexcept>

#include "common/logging/logger.h"
#include "engine/preferences/store_file.h"

namespace engine {

FilePreferenceStore::FilePreferenceStore(platform::fs::Path folder)
    : MemoryBackedPreferenceStore(), path_(std::move(folder) / FILE_NAME) {
    values_ = LoadStoreFile(path_, StoreFileKinds::ALL, "The preference store");
}

FilePreferenceStore::~FilePreferenceStore() {
    {
        std::lock_guard guard(writerLock_);
        // Set under writerLock_ so that the writer cannot miss the wake-up between testing its
        // condition and going to sleep. After the join, SaveIfChanged picks up later changes and
        // any background write that failed.
        stopping_ = true;
    }
    writerWake_.notify_all();
    if (writer_.joinable()) writer_.join();
    SaveIfChanged();
}

FilePreferenceStore::Snapshot FilePreferenceStore::TakeSnapshotLocked() {
    // The caller holds lock_. Clearing the flag here, not after the write, lets a change made
    // during the write set it again.
    changed_ = false;
    return {++version_, values_};
}

void FilePreferenceStore::Write(const Snapshot& snapshot) {
    std::lock_guard guard(writeLock_);
    // A later version on disk holds these changes too.
    if (snapshot.first <= written_.load()) return;
    SaveStoreFile(path_, snapshot.second, platform::fs::DEFAULT_FILE_PERMISSIONS, std::filesystem::perms::all);
    written_.store(snapshot.first);
}

void FilePreferenceStore::WriteFailed(std::uint64_t version, const std::exception& error) noexcept {
    std::lock_guard guard(lock_);
    // A snapshot at least as new has been written, so nothing is lost. Otherwise the change is
    // marked unsaved again, and only the first failure since the last successful write is logged.
    if (written_.load() >= version) return;
    changed_ = true;
    if (failureLogged_) return;
    failureLogged_ = true;
    common::logging::Logger::LogError("The preference store could not save " + path_.string() + ": " + error.what());
}

void FilePreferenceStore::WriteNoting(const Snapshot& snapshot) noexcept {
    try {
        Write(snapshot);
        std::lock_guard guard(lock_);
        failureLogged_ = false;
    } catch (const std::exception& error) {
        WriteFailed(snapshot.first, error);
    } catch (...) {
        WriteFailed(snapshot.first, std::runtime_error("unknown error"));
    }
}

void FilePreferenceStore::Save() {
    Snapshot snapshot;
    {
        std::lock_guard guard(lock_);
        snapshot = TakeSnapshotLocked();
    }
    try {
        Write(snapshot);
    } catch (...) {
        std::lock_guard guard(lock_);
        // Unlike the background path, the error goes to the caller, but the values must still
        // count as unsaved.
        if (written_.load() < snapshot.first) changed_ = true;
        throw;
    }
    std::lock_guard guard(lock_);
    failureLogged_ = false;
}

void FilePreferenceStore::SaveIfChanged() noexcept {
    Snapshot snapshot;
    {
        std::lock_guard guard(lock_);
        if (!changed_) return;
        snapshot = TakeSnapshotLocked();
    }
    WriteNoting(snapshot);
}

void FilePreferenceStore::SaveInBackgroundIfChanged() {
    Snapshot snapshot;
    {
        std::lock_guard guard(lock_);
        if (!changed_) return;
        snapshot = TakeSnapshotLocked();
    }
    {
        std::lock_guard guard(writerLock_);
        // Replaces a snapshot not yet picked up; each one carries the full set of values, so they
        // need no queue.
        pending_ = std::move(snapshot);
        if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
    }
    writerWake_.notify_all();
}

void FilePreferenceStore::WaitForBackgroundSaves() {
    std::unique_lock lock(writerLock_);
    // Both tests are needed, because pending_ is already empty while its snapshot is being
    // written.
    writerWake_.wait(lock, [this] { return !pending_ && !writing_; });
}

void FilePreferenceStore::RunWriter() {
    std::unique_lock lock(writerLock_);
    for (;;) {
        // What is pending is written before a stop.
        writerWake_.wait(lock, [this] { return stopping_ || pending_; });
        if (!pending_) return;
        const Snapshot snapshot = std::move(*pending_);
        // Moving from an optional leaves it engaged, so without the reset the loop would write
        // again.
        pending_.reset();
        writing_ = true;
        lock.unlock();
        WriteNoting(snapshot);
        lock.lock();
        writing_ = false;
        writerWake_.notify_all();
    }
}

bool FilePreferenceStore::HasUnsavedChanges() const {
    std::lock_guard guard(lock_);
    // The flag is cleared when a snapshot is taken, so the versions cover a write in progress:
    // with version_ 3 and written_ 2 there is still something unsaved.
    return changed_ || written_.load() < version_;
}

FrameEndSaver::FrameEndSaver(FrameLoop& loop, std::shared_ptr<FilePreferenceStore> store)
    : loop_(loop), store_(std::move(store)) {
    loop_.Attach(*this);
}

FrameEndSaver::~FrameEndSaver() {
    // Detaches before the last save, so the loop no longer refers to this object when it goes.
    loop_.Detach(*this);
    store_->SaveIfChanged();
}

}  // namespace engine
