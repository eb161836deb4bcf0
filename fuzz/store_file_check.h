#pragma once
// What the store-file fuzz targets check of any bytes: reading never fails;
// a refused file leaves the store that loads it empty (the file set aside);
// an accepted one loads as read and writes back to a file that reads the same.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/preferences/store_file.h"

namespace fuzz_store_file {

// A folder of the system's temporary folder for the run, removed at its end.
inline const std::filesystem::path& Folder() {
    struct Owned {
        std::filesystem::path path;
        Owned() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kld_store_fuzz_XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) std::abort();
            path = pattern;
        }
        ~Owned() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    static const Owned folder;
    return folder.path;
}

inline void Check(const std::uint8_t* data, std::size_t size, engine::StoreFileKinds kinds) {
    using namespace engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<PreferenceValues> read = ReadStoreFile(text, kinds);

    const std::filesystem::path file = Folder() / "store.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
    const PreferenceValues loaded = LoadStoreFile(file, kinds, "fuzz");
    if (!read) {
        if (!loaded.Empty()) std::abort();
        return;
    }
    // Compared as written, so a NaN equals itself.
    const std::string written = WriteStoreFile(*read);
    if (WriteStoreFile(loaded) != written) std::abort();
    const std::optional<PreferenceValues> again = ReadStoreFile(written, kinds);
    if (!again || WriteStoreFile(*again) != written) std::abort();
}

}  // namespace fuzz_store_file
