/*
 * Holds the throwing halves of the ordering templates out of line, so the header needs neither the
 * error nor the formatting include.
 */
#include "network/core/message_extensions/database_item_extensions.h"

#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace network::core::message_extensions::detail {

void ThrowLengthMismatch(std::size_t items, std::size_t order) {
    throw platform::errors::ArgumentError(
        platform::text::Format("Lengths of items ({0}) and order ({1}) don't match", items, order));
}

void ThrowItemNotFound(std::string_view itemText) {
    // The view is copied into a string first, as a string_view doesn't concatenate with a literal.
    throw platform::errors::Error("Item " + std::string(itemText) + " couldn't be found");
}

}  // namespace network::core::message_extensions::detail
