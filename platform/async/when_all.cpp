/*
 * Holds the throw for an empty task handle, shared by the WhenAll templates.
 */
#include "platform/async/when_all.h"

#include "platform/errors/errors.h"

namespace platform::async::detail {

void ThrowNullTaskArgument() { throw errors::MakeArgumentError("The tasks argument included a null value.", "tasks"); }

}  // namespace platform::async::detail
