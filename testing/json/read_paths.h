#pragma once
// Property checks of the JSON reader. A fresh read first tries the single
// pass and falls back on the tree (json_reader.h); ExpectSamePaths reads one
// text both ways and fails when the results are written differently.
// FillRandomly makes the records to write such texts from.

#include <random>
#include <string>
#include <string_view>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"

#include <gtest/gtest.h>

namespace test_kit::json {

// Random values in every serialized, settable member of `record`: texts with
// quotes, backslashes, control characters and letters of 2 to 4 bytes (or
// absent), integers over their whole range, floating-point values with NaN
// and the infinities, valid date-times, Base64 bytes, enumeration values in
// and out of the members, and nested records (of their declared class) and
// lists down to `depth` levels.
void FillRandomly(common::reflection::Described& record, std::mt19937_64& rng, int depth = 2);

// What a slot holds, written with all fields and by default, for comparing.
std::string WrittenForComparison(common::reflection::ConstSlot value);

// Reads `text` as declared type D (a std::shared_ptr to a record, or a list)
// by each path. When the single pass reads it, the tree must read it too, and
// both results must be written alike; `single_pass` says that it must read it.
template <class D>
void ExpectSamePaths(std::string_view text, bool single_pass) {
    using common::reflection::Slot;
    const common::reflection::TypeInfo& type = common::reflection::TypeOf<D>();
    common::reflection::StorageOf<D> fast{}, tree{};
    const bool read = common::json::detail::ReadSinglePass(text, Slot{&type, &fast});
    if (single_pass) {
        EXPECT_TRUE(read) << "the single pass gave up on: " << text;
    }
    if (!read)
        return;
    try {
        common::json::detail::ReadThroughTree(text, Slot{&type, &tree});
    } catch (const std::exception& e) {
        ADD_FAILURE() << "only the single pass read: " << text << "\n" << e.what();
        return;
    }
    EXPECT_EQ(WrittenForComparison({&type, &fast}), WrittenForComparison({&type, &tree})) << "text: " << text;
}

}  // namespace test_kit::json
