/*
 * Builds the texts of argument errors and turns exceptions into a type name and message for log
 * lines. The Make functions return the error and leave the throw to the caller. Describe rethrows
 * a stored exception to reach its real type, then asks TypeNameOf for the name.
 */
#include "platform/errors/errors.h"
#include "platform/errors/library_errors.h"

#include <new>
#include <typeinfo>

namespace platform::errors {

namespace {
// "Bad" with "func" gives "Bad (Parameter 'func')"; an empty parameter leaves the message
// unchanged.
std::string WithParameter(std::string_view message, std::string_view parameter) {
    std::string text(message);
    if (!parameter.empty()) {
        text += " (Parameter '";
        text += parameter;
        text += "')";
    }
    return text;
}
}  // namespace

ArgumentError MakeArgumentError(std::string_view message, std::string_view parameter) {
    return ArgumentError(WithParameter(message, parameter));
}

ArgumentNullError MakeArgumentNullError(std::string_view parameter) {
    return ArgumentNullError(WithParameter("Value cannot be null.", parameter));
}

ArgumentOutOfRangeError MakeArgumentOutOfRangeError(std::string_view parameter,
                                                    std::string_view message) {
    // An omitted message arrives empty and is replaced by the general text.
    return ArgumentOutOfRangeError(WithParameter(
        message.empty() ? std::string_view("Specified argument was out of the range of valid values.")
                        : message,
        parameter));
}

ArgumentError MakeDuplicateKeyError(std::string_view key) {
    return ArgumentError("An item with the same key has already been added. Key: " + std::string(key));
}

std::string_view TypeNameOf(const std::exception& e) noexcept {
    if (auto* own = dynamic_cast<const Error*>(&e)) {
        return own->TypeName();
    }
    // The casts match derived types too, such as std::bad_array_new_length here. Standard kinds
    // not listed, like a plain std::runtime_error, end up as "Exception".
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "OutOfMemoryException";
    if (dynamic_cast<const std::out_of_range*>(&e)) return "ArgumentOutOfRangeException";
    if (dynamic_cast<const std::invalid_argument*>(&e)) return "ArgumentException";
    if (dynamic_cast<const std::bad_cast*>(&e)) return "InvalidCastException";
    return "Exception";
}

ExceptionInfo Describe(const std::exception_ptr& e) {
    // Rethrowing a null pointer is undefined behaviour, so this case must be settled first.
    if (!e) {
        return {"Exception", ""};
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        // Both texts are copied into the result, since what() points into an exception that may
        // not outlive this handler.
        return {std::string(TypeNameOf(ex)), ex.what()};
    } catch (...) {
        return {"Exception", "Unknown exception"};
    }
}

}  // namespace platform::errors
