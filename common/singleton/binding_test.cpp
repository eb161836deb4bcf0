/*
 * Takes one binding from unbound through bound and replaced back to unbound, checking the handle
 * that each Bind returns.
 */
#include "common/singleton/binding.h"

#include <gtest/gtest.h>

#include <memory>

namespace common::singleton {
namespace {

struct Service {
    virtual ~Service() = default;
};
// Has the same shape as Service but is a distinct type, so its Binding has separate static state.
struct Other {
    virtual ~Other() = default;
};

TEST(BindingTest, BindHandsBackThePreviousAndEachInterfaceHasItsOwn) {
    EXPECT_EQ(Binding<Service>::Get(), nullptr);
    try {
        Binding<Service>::Require("No service is bound");
        // Reached if Require returns normally; the explicit try block lets the handler check the
        // message too.
        FAIL() << "no error";
    } catch (const platform::errors::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "No service is bound");
    }
    const auto first = std::make_shared<Service>();
    const auto second = std::make_shared<Service>();
    EXPECT_EQ(Binding<Service>::Bind(first), nullptr);
    EXPECT_EQ(Binding<Service>::Bind(second), first);
    EXPECT_EQ(Binding<Service>::Require("unused"), second);
    EXPECT_EQ(Binding<Other>::Get(), nullptr);
    EXPECT_EQ(Binding<Service>::Bind(nullptr), second);
    EXPECT_EQ(Binding<Service>::Get(), nullptr);
}

}  // namespace
}  // namespace common::singleton
