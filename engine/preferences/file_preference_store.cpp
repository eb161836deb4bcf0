#include "engine/preferences/file_preference_store.h"

#include <exception>

#include "common/logging/logger.h"
#include "engine/preferences/store_file.h"

namespace engine {

FilePreferenceStore::FilePreferenceStore(platform::fs::Path folder)
    : MemoryBackedPreferenceStore(), path_(std::move(folder) / FILE_NAME) {
    values_ = LoadStoreFile(path_, StoreFileKinds::ALL, "The preference store");
}

FilePreferenceStore::~FilePreferenceStore() { SaveIfChanged(); }

void FilePreferenceStore::SaveLocked() {
    SaveStoreFile(path_, values_, platform::fs::DEFAULT_FILE_PERMISSIONS, std::filesystem::perms::all);
    changed_ = false;
    failureLogged_ = false;
}

void FilePreferenceStore::Save() {
    std::lock_guard guard(lock_);
    SaveLocked();
}

void FilePreferenceStore::SaveIfChanged() noexcept {
    std::lock_guard guard(lock_);
    if (!changed_) return;
    try {
        SaveLocked();
    } catch (const std::exception& error) {
        if (failureLogged_) return;
        failureLogged_ = true;
        common::logging::Logger::LogError("The preference store could not save " + path_.string() + ": " +
                                          error.what());
    }
}

bool FilePreferenceStore::HasUnsavedChanges() const {
    std::lock_guard guard(lock_);
    return changed_;
}

FrameEndSaver::FrameEndSaver(FrameLoop& loop, std::shared_ptr<FilePreferenceStore> store)
    : loop_(loop), store_(std::move(store)) {
    loop_.Attach(*this);
}

FrameEndSaver::~FrameEndSaver() {
    loop_.Detach(*this);
    store_->SaveIfChanged();
}

}  // namespace engine
