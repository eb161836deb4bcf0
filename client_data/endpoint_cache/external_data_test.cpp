/*
 * Checks that only a present, non-empty id makes a record external: a single space is enough,
 * while the Name set in each case never counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client_data/endpoint_cache/external_data.h"

namespace client_data::endpoint_cache {
namespace {

TEST(ExternalDataTest, ExternalOnlyWithAnId) {
    const struct {
        std::optional<std::string> id;
        bool external;
    } cases[] = {{std::nullopt, false}, {"", false}, {"x1", true}, {" ", true}};
    for (const auto& c : cases) {
        ExternalData data;
        data.Id = c.id;
        data.Name = "Name";
        EXPECT_EQ(data.IsExternal(), c.external) << c.id.value_or("(absent)");
    }
}

}  // namespace
}  // namespace client_data::endpoint_cache
