/*
 * Turns a type_info into a bare class name by demangling it and scanning for the last name outside
 * brackets.
 */
#include "common/singleton/listener_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace common::singleton::detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // The view points into the demangled buffer, which is freed on return, so the result has to be
    // a copy.
    const std::string_view full = status == 0 && demangled ? std::string_view(demangled.get()) : type.name();
    // Keep the last name at template depth 0, without its template arguments.
    std::size_t begin = 0, end = full.size();
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            if (depth++ == 0) end = i;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            begin = i + 2;
            // Undoes an end set by an earlier bracket: "a::(anonymous namespace)::B<c::D>" gives
            // "B", as the inner "::" sits at depth 1.
            end = full.size();
            ++i;
        }
    }
    return std::string(full.substr(begin, end > begin ? end - begin : 0));
}

}  // namespace common::singleton::detail
