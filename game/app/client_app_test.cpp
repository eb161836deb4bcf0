/*
 * Checks InternalErrorLine by passing it exceptions through a reference to their base class, so
 * the type in the line must come from the object's run-time type.
 */
#include "game/app/client_app.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/errors/errors.h"

namespace game::app {
namespace {

// Sits in the unnamed namespace, so its C++ type name carries the "(anonymous namespace)" part
// that the second case expects.
struct StrayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(InternalErrorLineTest, NamesTheErrorsTypeReadably) {
    const struct {
        std::shared_ptr<std::exception> error;
        const char* line;
    } cases[] = {
        {std::make_shared<std::runtime_error>("boom"), "Internal error: std::runtime_error: boom"},
        {std::make_shared<StrayError>("lost"), "Internal error: game::app::(anonymous namespace)::StrayError: lost"},
        {std::make_shared<platform::errors::InvalidOperationError>("twice"),
         "Internal error: InvalidOperationException: twice"},
    };
    for (const auto& c : cases) EXPECT_EQ(InternalErrorLine(*c.error), c.line);
}

}  // namespace
}  // namespace game::app
