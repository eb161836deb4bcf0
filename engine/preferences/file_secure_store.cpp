/*
 * Holds texts in memory as a mirror of one owner-only file. A change is made on a copy, written to
 * disk, and only then taken over, so a failed save leaves the values in memory as they were. lock_
 * is held throughout, so reads wait for a write in progress.
 */
#include "engine/preferences/file_secure_store.h"

#include "engine/preferences/store_file.h"

namespace engine {

namespace {

using std::filesystem::perms;

}  // namespace

FileSecureStore::FileSecureStore(platform::fs::Path folder)
    : path_(std::move(folder) / FILE_NAME),
      values_(LoadStoreFile(path_, StoreFileKinds::TEXTS_ONLY, "The secure store")) {}

std::optional<std::string> FileSecureStore::Get(std::string_view key) const {
    std::lock_guard guard(lock_);
    return values_.Get<std::string>(key);
}

// Needs lock_ held. The save must come first: when it throws, values_ is not reached.
void FileSecureStore::Write(const PreferenceValues& values) {
    SaveStoreFile(path_, values, perms::owner_read | perms::owner_write, perms::owner_all);
    values_ = values;
}

void FileSecureStore::Set(std::string_view key, std::string_view value) {
    std::lock_guard guard(lock_);
    PreferenceValues changed = values_;
    // Setting the text a key already holds writes nothing.
    if (changed.Set(key, std::string(value))) Write(changed);
}

void FileSecureStore::Delete(std::string_view key) {
    std::lock_guard guard(lock_);
    PreferenceValues changed = values_;
    if (changed.Delete(key)) Write(changed);
}

}  // namespace engine
