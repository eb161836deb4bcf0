/*
 * Produces readable type names by demangling what the compiler's type information reports. The
 * short name is cut out of the full one in a single scan that tracks bracket depth.
 */
#include "common/containers/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace common::containers {

namespace {
// The demangler allocates the buffer with malloc, hence std::free as the deleter. If it fails, the
// mangled name is returned unchanged.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
}  // namespace

std::string TypeFullName(const std::type_info& type) { return Demangle(type.name()); }
std::string TypeFullName(std::type_index type) { return Demangle(type.name()); }

std::string TypeShortName(const std::type_info& type) {
    const std::string full = TypeFullName(type);
    // Keep the last name at template depth 0, without its template arguments.
    std::size_t begin = 0, end = full.size();
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        // In "a::Holder<b::C>" the bracket sets the end to 9 and hides the inner "::", leaving
        // "Holder". A "::" after "(anonymous namespace)" moves the start and resets the end.
        if (c == '<' || c == '(') {
            if (depth++ == 0) end = i;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            begin = i + 2;
            end = full.size();
            ++i;
        }
    }
    return full.substr(begin, end > begin ? end - begin : 0);
}

}  // namespace common::containers
