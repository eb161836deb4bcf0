#pragma once
// A strict check of JSON text (RFC 8259): the project's reader is lenient and
// reads a cut or garbled text as far as it goes, which must not pass for a
// stored world or a request body. Nesting deeper than the reader's limit
// fails too. A record's text can also be checked for keys its class does not
// know, which the reader would skip without a word.

#include <optional>
#include <string>
#include <string_view>

#include "common/reflection/class_desc.h"

namespace tools::local_service::world {

// None when `text` is one well-formed JSON value (white space around it
// allowed); otherwise what is wrong and where ("a cut text at 120").
std::optional<std::string> JsonProblem(std::string_view text);

// None when every key of the JSON object `text`, at every depth, is one of
// its class's (starting from `type`); otherwise the first that is not, with
// where it stands ("tickets: TicketValues has no key enabeld"). A text that
// does not parse is a problem too.
std::optional<std::string> UnknownKey(std::string_view text, const common::reflection::ClassDesc& type);

}  // namespace tools::local_service::world
