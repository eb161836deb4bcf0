#pragma once
// Exception kinds for misuse of objects. Remote failures never travel as
// exceptions (they are status values); these mark programming errors and
// invalid input. Each kind carries the type name that log lines show, and an
// optional inner exception.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::errors {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    // Type name shown in log lines ("InvalidOperationException").
    virtual std::string_view TypeName() const noexcept { return "Exception"; }
    const std::exception_ptr& Inner() const noexcept { return inner_; }

private:
    std::exception_ptr inner_;
};

#define KLD_DECLARE_ERROR(Name, Base, Text)                                      \
    class Name : public Base {                                                   \
    public:                                                                      \
        using Base::Base;                                                        \
        std::string_view TypeName() const noexcept override { return Text; }     \
    };

KLD_DECLARE_ERROR(ArgumentError, Error, "ArgumentException")
KLD_DECLARE_ERROR(ArgumentNullError, ArgumentError, "ArgumentNullException")
KLD_DECLARE_ERROR(ArgumentOutOfRangeError, ArgumentError, "ArgumentOutOfRangeException")
KLD_DECLARE_ERROR(InvalidOperationError, Error, "InvalidOperationException")
KLD_DECLARE_ERROR(IndexOutOfRangeError, Error, "IndexOutOfRangeException")
KLD_DECLARE_ERROR(FormatError, Error, "FormatException")
KLD_DECLARE_ERROR(CastError, Error, "InvalidCastException")
KLD_DECLARE_ERROR(NotSupportedError, Error, "NotSupportedException")
KLD_DECLARE_ERROR(KeyNotFoundError, Error, "KeyNotFoundException")
KLD_DECLARE_ERROR(OperationCanceledError, Error, "OperationCanceledException")
// An arithmetic result outside the range of its type.
KLD_DECLARE_ERROR(OverflowError, Error, "OverflowException")

#undef KLD_DECLARE_ERROR

// A failed file-system operation: "<operation> '<path>': <system text>".
class IOError : public Error {
public:
    IOError(std::string_view operation, std::string_view path, std::string_view systemText)
        : Error(std::string(operation) + " '" + std::string(path) + "': " + std::string(systemText)),
          operation_(operation),
          path_(path) {}

    std::string_view TypeName() const noexcept override { return "IOException"; }
    const std::string& Operation() const noexcept { return operation_; }
    const std::string& Path() const noexcept { return path_; }

private:
    std::string operation_;
    std::string path_;
};

// Argument errors that name the parameter, in the platform's usual form:
// "<message> (Parameter '<name>')".
ArgumentError MakeArgumentError(std::string_view message, std::string_view parameter);
ArgumentNullError MakeArgumentNullError(std::string_view parameter);
ArgumentOutOfRangeError MakeArgumentOutOfRangeError(std::string_view parameter,
                                                    std::string_view message = {});

// Type name of any exception for log lines: our kinds give their own name,
// standard ones a fitting platform name.
std::string_view TypeNameOf(const std::exception& e) noexcept;

// Message and type name of a stored exception; "Unknown exception" for a
// non-standard one.
struct ExceptionInfo {
    std::string type_name;
    std::string message;
};
ExceptionInfo Describe(const std::exception_ptr& e);

}  // namespace platform::errors
