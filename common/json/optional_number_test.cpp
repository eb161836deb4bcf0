// Optional numbers: the number or null when written, absent from null.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"

namespace common::json {
namespace {

using reflection::ClassBuilder;
using reflection::ClassDesc;
using reflection::Described;

// Optionals with and without emit_default. The default of an optional is being absent, not being
// zero, so Sometimes and Ratio drop out of the text when absent but a stored 0 is still written.
struct Sizes : Described {
    std::optional<std::uint64_t> Always;  // written even when absent
    std::optional<std::int32_t> Sometimes;
    std::optional<double> Ratio;
    static const ClassDesc& Desc();
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};
const ClassDesc& Sizes::Desc() {
    // The order of the Member calls is the order of the keys in the expected texts below. The
    // description is allocated once and never deleted, so references to it stay valid until the
    // program ends.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Sizes>("Sizes")
                                   .DataContract()
                                   .Member<&Sizes::Always>("Always", "always")
                                   .Member<&Sizes::Sometimes>("Sometimes", "sometimes", {.emit_default = false})
                                   .Member<&Sizes::Ratio>("Ratio", "ratio", {.emit_default = false})
                                   .Build());
    return d;
}

TEST(OptionalNumbers, WriteAndReadBack) {
    struct Case {
        const char* name;
        std::optional<std::uint64_t> always;
        std::optional<std::int32_t> sometimes;
        std::optional<double> ratio;
        const char* text;
    };
    // 18446744073709551615 is the largest 64-bit unsigned value; a detour through a double or a
    // signed integer would change it.
    const std::vector<Case> cases = {
        {"all absent", std::nullopt, std::nullopt, std::nullopt, R"({"always":null})"},
        {"present zeros", 0u, 0, 0.0, R"({"always":0,"sometimes":0,"ratio":0})"},
        {"present values", 18446744073709551615u, -12, 0.5,
         R"({"always":18446744073709551615,"sometimes":-12,"ratio":0.5})"},
        {"only the optional-emitted one present", std::nullopt, 7, std::nullopt, R"({"always":null,"sometimes":7})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sizes sizes;
        sizes.Always = c.always;
        sizes.Sometimes = c.sometimes;
        sizes.Ratio = c.ratio;
        const std::string text = Serializer::Serialize(sizes);
        EXPECT_EQ(text, c.text);
        const auto back = Deserializer::Deserialize<Sizes>(text);
        // Stops the whole test, later cases included, since the lines below dereference the
        // result.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Always, c.always);
        EXPECT_EQ(back->Sometimes, c.sometimes);
        EXPECT_EQ(back->Ratio, c.ratio);
    }
}

TEST(OptionalNumbers, NullReadsAsAbsentAndANumberAsPresent) {
    // The tokenizer hands on a quoted text and a bare word as the same kind of node, so "3" must
    // bind to an integer just as 3 would. The 2 has no fraction and must still fill a double.
    const auto read = Deserializer::Deserialize<Sizes>(R"({"always":null,"sometimes":"3","ratio":2})");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->Always.has_value());
    EXPECT_EQ(read->Sometimes, std::optional<std::int32_t>(3));
    EXPECT_EQ(read->Ratio, std::optional<double>(2.0));
    EXPECT_EQ(reflection::TypeOf<std::optional<std::int32_t>>().Name(), "Nullable<Int32>");
}

}  // namespace
}  // namespace common::json
