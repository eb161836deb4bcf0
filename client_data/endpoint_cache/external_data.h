#pragma once
// The outside source a record names (a pack of an outside collection).

#include <optional>
#include <string>

namespace client_data::endpoint_cache {

struct ExternalData {
    std::optional<std::string> Id;
    std::optional<std::string> Image;
    std::optional<std::string> Name;
    std::optional<std::string> Description;

    // An id is set and not empty.
    bool IsExternal() const noexcept { return Id.has_value() && !Id->empty(); }
};

}  // namespace client_data::endpoint_cache
