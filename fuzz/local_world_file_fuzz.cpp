// One world file of the local service read at a start: whatever its bytes,
// the store starts or refuses with its line, and never crashes. The first
// byte chooses the file the rest replaces in a world of one account: its
// manifest, or the file of its game account, team or club.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/local_service/calls/generic_rules.h"
#include "tools/local_service/calls/served_calls.h"
#include "tools/local_service/world/world_store.h"

namespace {

namespace fs = std::filesystem;
using namespace tools::local_service;

const char* const kFiles[] = {"world.json", "GameAccountResponse.json", "TeamResponse.json", "ClubResponse.json"};

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("kld_local_world_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(made);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::vector<const world::MessageClass*> classes = calls::RecordClasses(calls::ServedCalls());
    const fs::path account = world::WorldStore::ServiceFolder(Folder()) / "accounts" / "fuzz";
    fs::remove_all(Folder());
    fs::create_directories(account);
    std::ofstream(account / "world.json") << R"({"format":1,"protocol":"1.2.0","account":"fuzz","created":"01012024000000000"})";
    std::ofstream(account / kFiles[data[0] % std::size(kFiles)], std::ios::trunc | std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    try {
        world::WorldStore store(Folder(), classes);
        (void)store.Begin("fuzz");
    } catch (const world::WorldError&) {
    }
    return 0;
}
