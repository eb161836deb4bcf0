#pragma once
// A strict check of JSON text (RFC 8259): the project's reader is lenient and
// reads a cut or garbled text as far as it goes, which must not pass for a
// stored world or a request body. Nesting deeper than the reader's limit
// fails too.

#include <optional>
#include <string>
#include <string_view>

namespace tools::local_service::world {

// None when `text` is one well-formed JSON value (white space around it
// allowed); otherwise what is wrong and where ("a cut text at 120").
std::optional<std::string> JsonProblem(std::string_view text);

}  // namespace tools::local_service::world
