#pragma once
// The preference store kept in one file ("preferences.json") in a data
// folder the caller gives. Changes are kept in memory and written, all at
// once and atomically (the old file or the new one survives a crash), when
// Save is called, at the end of a frame in which something changed (through
// FrameEndSaver) and when the store goes. A file that cannot be read is set
// aside and the store starts empty (see LoadStoreFile).

#include <memory>
#include <string_view>

#include "engine/loop/frame_loop.h"
#include "engine/preferences/preference_store.h"
#include "platform/fs/file_system.h"

namespace engine {

class FilePreferenceStore final : public MemoryBackedPreferenceStore {
public:
    static constexpr std::string_view FILE_NAME = "preferences.json";

    explicit FilePreferenceStore(platform::fs::Path folder);
    // Saves what changed; a failure is logged.
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    // IOError when the file cannot be written; the changes stay to be saved.
    void Save() override;
    // Saves when something changed since the last save. A failure is logged
    // at ERROR (once, until a save succeeds) and tried again at the next call.
    void SaveIfChanged() noexcept;
    bool HasUnsavedChanges() const;
    const platform::fs::Path& FilePath() const noexcept { return path_; }

private:
    void OnChanged() override { changed_ = true; }
    void SaveLocked();

    const platform::fs::Path path_;
    bool changed_ = false;
    bool failureLogged_ = false;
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
    void OnFrameEnd() override { store_->SaveIfChanged(); }

    FrameLoop& loop_;
    std::shared_ptr<FilePreferenceStore> store_;
};

}  // namespace engine
