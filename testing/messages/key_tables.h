#pragma once
// The refusal check of key_checks.h over a table, one row a class.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/messages/key_checks.h"

namespace test_kit::messages {

// The ids the id look-up of the class named `name` refuses.
struct RefusedIds {
    std::string name;
    LookUp idToField;
    std::vector<std::string> refused;
};

// CheckRefusedIds for each row, traced by the row's name.
inline void CheckRefusedIds(const std::vector<RefusedIds>& rows) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CheckRefusedIds(r.name, r.idToField, r.refused);
    }
}

}  // namespace test_kit::messages
