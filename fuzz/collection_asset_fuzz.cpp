// Reads any bytes as a collection file: it is a collection with a lower-case
// id, or there is an error that says why not; loading it as the only file
// finds it by its id (in any case) or finds nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/toolkit/collections/collection.h"
#include "platform/text/case.h"

namespace {

using game::toolkit::collections::Collection;

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Collection> read = Collection::Read(text, error);
    if (!read) {
        Check(!error.empty());
    } else {
        Check(!read->id.empty());
        Check(read->id == platform::text::ToLowerInvariant(read->id));
    }

    Collection::Load({{"fuzzed.json", text}});
    std::optional<Collection> found;
    if (read) {
        Check(Collection::TryGet(platform::text::ToUpperInvariant(read->id), found));
        Check(found == read);
    } else {
        Check(!Collection::TryGet("anything", found) && !found);
    }
    return 0;
}
