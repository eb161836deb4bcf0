/*
 * Compares full and short type names for a built-in type, a class in an unnamed namespace, nested
 * templates and a standard container. Both overloads of the full name must agree.
 */
#include "common/containers/type_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace common::containers {
namespace {

struct Plain {};
namespace inner {
template <class T>
struct Holder {};
}  // namespace inner

TEST(TypeNameTest, FullAndShortNames) {
    struct Case {
        // A reference is enough, as type_info objects live until the program ends.
        const std::type_info& type;
        std::string full;
        std::string shortName;
    };
    // The map row takes its full name from the function itself, because the spelling depends on
    // the standard library; what it really checks is the short name.
    const Case cases[] = {
        {typeid(int), "int", "int"},
        {typeid(Plain), "common::containers::(anonymous namespace)::Plain", "Plain"},
        {typeid(inner::Holder<inner::Holder<Plain>>),
         "common::containers::(anonymous namespace)::inner::Holder<common::containers::(anonymous "
         "namespace)::inner::Holder<common::containers::(anonymous namespace)::Plain> >",
         "Holder"},
        {typeid(std::map<int, int>), TypeFullName(typeid(std::map<int, int>)), "map"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeFullName(c.type), c.full);
        EXPECT_EQ(TypeFullName(std::type_index(c.type)), c.full);
        EXPECT_EQ(TypeShortName(c.type), c.shortName) << c.full;
    }
}

}  // namespace
}  // namespace common::containers
