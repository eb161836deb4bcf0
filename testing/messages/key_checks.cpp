#include "testing/messages/key_checks.h"

#include <gtest/gtest.h>

#include "platform/errors/errors.h"

namespace test_kit::messages {

namespace {

void CheckRefused(const std::string& words, const LookUp& lookUp,
                  const std::vector<std::string>& arguments) {
    for (const auto& argument : arguments) {
        try {
            lookUp(argument);
            ADD_FAILURE() << argument << " was accepted";
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), argument + words);
        }
    }
}

}  // namespace

void CheckKnownKeys(const std::vector<KnownKey>& keys) {
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(k.idToField(k.key), k.field);
        EXPECT_EQ(k.fieldToId(k.field), k.key);
    }
}

void CheckRefusedIds(const std::string& className, const LookUp& idToField,
                     const std::vector<std::string>& ids) {
    CheckRefused(" is not a valid serialization id for message " + className, idToField, ids);
}

void CheckRefusedFieldNames(const std::string& className, const LookUp& fieldToId,
                            const std::vector<std::string>& names) {
    CheckRefused(" is not a valid field name for message " + className, fieldToId, names);
}

}  // namespace test_kit::messages
