/*
 * Checks the text form of NewUuid character by character over repeated random draws, and that two
 * calls differ.
 */
#include "common/random/uuid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace common::random {
namespace {

// The cast keeps a negative char out of std::isdigit, where it would be undefined behaviour;
// uppercase A to F is refused.
bool IsLowerHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); }

TEST(NewUuid, IsAVersion4UuidInLowercaseHyphenatedForm) {
    for (int round = 0; round < 64; ++round) {
        const std::string uuid = NewUuid();
        ASSERT_EQ(uuid.size(), 36u) << uuid;
        for (std::size_t i = 0; i < uuid.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                EXPECT_EQ(uuid[i], '-') << uuid;
            } else {
                EXPECT_TRUE(IsLowerHex(uuid[i])) << uuid;
            }
        }
        EXPECT_EQ(uuid[14], '4') << uuid;  // the version nibble
        // Byte 8 starts with the bits 10, so its first digit can only be 8, 9, a or b.
        EXPECT_NE(std::string("89ab").find(uuid[19]), std::string::npos) << uuid;  // the variant bits
    }
}

TEST(NewUuid, EachIsFresh) { EXPECT_NE(NewUuid(), NewUuid()); }

}  // namespace
}  // namespace common::random
