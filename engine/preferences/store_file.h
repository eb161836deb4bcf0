#pragma once
// The file form of a store, written and read with the project's JSON writer
// and reader:
//   {"v":1,"n":<entries>,"e":[{"k":<key>,"t":<kind>,<value>},...]}
// kind 0 a float ("f", written as a double so it reads back exactly), 1 an
// integer ("i"), 2 a text ("s"). The count and the closing brace let a
// truncated file be told from a whole one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/preferences/preference_store.h"
#include "platform/fs/file_system.h"

namespace engine {

std::string WriteStoreFile(const PreferenceValues& values);

enum class StoreFileKinds { ALL, TEXTS_ONLY };

// The values of a whole, well-formed file; none for anything else (not
// JSON, truncated, a missing or unknown field, a key given twice, or a kind
// that `kinds` does not allow).
std::optional<PreferenceValues> ReadStoreFile(std::string_view text, StoreFileKinds kinds = StoreFileKinds::ALL);

// The values of the store file at `path`; empty when there is none. A file
// that cannot be read is set aside as "<name>.corrupt" (kept for a look,
// replacing an older one) with one WARNING line naming `what`, and the
// store starts empty. Never throws.
PreferenceValues LoadStoreFile(const platform::fs::Path& path, StoreFileKinds kinds, std::string_view what);
// Writes the file atomically, making its folder first when missing.
// IOError when that fails.
void SaveStoreFile(const platform::fs::Path& path, const PreferenceValues& values, std::filesystem::perms filePermissions,
                   std::filesystem::perms folderPermissions);

}  // namespace engine
