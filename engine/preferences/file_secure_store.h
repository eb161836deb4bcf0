#pragma once
// The secure store kept in its own file ("secure_store.json") in a folder
// the caller gives: the folder is created for the owner only (0700) and the
// file is owner-only (0600) from its first byte. Every change is written at
// once, atomically. Values never reach a log line. A file that cannot be
// read is set aside and the store starts empty (see LoadStoreFile).

#include <mutex>
#include <string_view>

#include "engine/preferences/preference_store.h"
#include "platform/fs/file_system.h"

namespace engine {

class FileSecureStore final : public SecureStore {
public:
    static constexpr std::string_view FILE_NAME = "secure_store.json";

    explicit FileSecureStore(platform::fs::Path folder);

    std::optional<std::string> Get(std::string_view key) const override;
    // IOError when the file cannot be written; the store is left as it was.
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;

    const platform::fs::Path& FilePath() const noexcept { return path_; }

private:
    void Write(const PreferenceValues& values);

    const platform::fs::Path path_;
    mutable std::mutex lock_;
    PreferenceValues values_;
};

}  // namespace engine
