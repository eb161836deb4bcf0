#include "testing/messages/message_checks.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/json/json_reader.h"
#include "platform/errors/errors.h"

namespace test_kit::messages {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::SerializationContainer;
using common::json::Serializer;
using common::reflection::ClassDesc;

namespace {

constexpr SerializationArguments kDescribed{false, false};

std::string ErrorOf(const std::function<const std::string&(std::string_view)>& f, std::string_view arg) {
    try {
        f(arg);
    } catch (const platform::errors::ArgumentError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

void PrintTo(const MessageRow& row, std::ostream* os) {
    *os << row.name;
}

std::pair<std::string, std::int32_t> SelfWritten(const NetworkMessageContent& object, SerializationArguments args) {
    SerializationContainer container(args);
    const std::int32_t count = object.SerializeJson(container);
    return {container.StringBuilder(), count};
}

std::string Written(const NetworkMessageContent& object, bool all) {
    return "{" + SelfWritten(object, SerializationArguments{all, true}).first + "}";
}

std::pair<std::string, std::int32_t> DescribedWriting(const NetworkMessageContent& object, const MessageRow& row,
                                                      SerializationArguments args) {
    SerializationContainer container(args);
    std::int32_t count = row.base_writer ? row.base_writer(object, container) : 0;
    std::vector<const ClassDesc*> levels;
    // Without a base writer (configuration classes) the generated levels end
    // at the first class that does not write itself.
    for (const ClassDesc* c = &object.GetClassDesc(); c && c != row.base_desc && (row.base_writer || c->SelfWriting());
         c = c->Base())
        levels.push_back(c);
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        for (const auto& m : (*level)->OwnMembers()) {
            if (!m.serialized)
                continue;
            const auto value = m.Of(object);
            if (!args.EmitAllFields && !m.emit_default && m.type->is_default(value.address))
                continue;
            Serializer::WriteKey(container, count, m.key);
            Serializer::SerializeValue(value, container);
        }
    }
    return {container.StringBuilder(), count};
}

std::vector<std::string> ValidationTexts(const NetworkMessageContent& object, bool* result) {
    std::vector<std::string> texts;
    const bool ok = object.Validate([&](std::string_view text) { texts.emplace_back(text); });
    if (result)
        *result = ok;
    return texts;
}

std::string NullText(std::string_view cls, std::string_view member) {
    return std::string(cls) + ": 'this." + std::string(member) + "' is null";
}

std::string ElementText(std::string_view cls, std::string_view member) {
    return std::string(cls) + ": 'this." + std::string(member) + "[i]' is null";
}

std::string MinimumText(std::string_view cls, std::string_view member, std::string_view bound) {
    return std::string(cls) + ": 'this." + std::string(member) + "' is less than minimum of " + std::string(bound) +
           ", or is null";
}

std::string RangeText(std::string_view cls, std::string_view member, std::string_view low, std::string_view high) {
    return std::string(cls) + ": 'this." + std::string(member) + "' is outside range of " + std::string(low) +
           " to " + std::string(high) + ", or is null";
}

void CheckRuleCases(const std::vector<RuleCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto object = c.make();
        bool ok = false;
        EXPECT_EQ(ValidationTexts(*object, &ok), c.texts);
        EXPECT_EQ(ok, c.texts.empty());
        EXPECT_EQ(object->Validate(), c.texts.empty()) << "without a sink the result is the same";
    }
}

void CheckMessageClass(const MessageRow& row) {
    SCOPED_TRACE(row.name);
    const auto fresh = row.make_default();
    const auto sample = row.make_sample();
    const ClassDesc& desc = sample->GetClassDesc();

    EXPECT_EQ(Serializer::Serialize(fresh), row.default_text);
    const std::string text = Serializer::Serialize(sample);
    EXPECT_EQ(text, row.sample_text);

    // Read back with custom writing on and off; each gives its own text again.
    const auto read = Deserializer::Deserialize(desc, text);
    ASSERT_TRUE(read);
    EXPECT_EQ(Serializer::Serialize(read), text);
    const std::string described = Serializer::Serialize(sample, kDescribed);
    const auto readDescribed = Deserializer::Deserialize(desc, described);
    ASSERT_TRUE(readDescribed);
    EXPECT_EQ(Serializer::Serialize(readDescribed, kDescribed), described);
    EXPECT_EQ(Serializer::Serialize(read, kDescribed), described) << "both texts carry the same values";

    // The generated writer against the description, byte for byte.
    for (const auto& object : {fresh, sample}) {
        for (const bool all : {false, true}) {
            SCOPED_TRACE(all ? "EmitAllFields" : "defaults left out");
            const SerializationArguments args{all, true};
            EXPECT_EQ(SelfWritten(*object, args), DescribedWriting(*object, row, args));
        }
    }

    if (row.id_to_field) {
        // The look-ups belong to the generated class; a hand-written class
        // without members of its own over one inherits them. A generated
        // class without members (right above the row's base) has its own.
        const ClassDesc* declaring = row.lookup_desc;
        if (!declaring) {
            declaring = &desc;
            while (declaring->OwnMembers().empty() && declaring->Base() && declaring->Base() != row.base_desc &&
                   declaring->Base()->SelfWriting())
                declaring = declaring->Base();
        }
        for (const auto& m : declaring->OwnMembers()) {
            EXPECT_EQ(row.id_to_field(m.key), m.name);
            EXPECT_EQ(row.field_to_id(m.name), m.key);
        }
        const std::string cls(declaring->Name());
        for (std::string_view unknown : {"nosuchkey", "id", "ts", "patchops", ""}) {
            if (declaring->FindByKey(unknown) && declaring->FindByKey(unknown)->owner == declaring)
                continue;
            EXPECT_EQ(ErrorOf(row.id_to_field, unknown),
                      std::string(unknown) + " is not a valid serialization id for message " + cls);
        }
        EXPECT_EQ(ErrorOf(row.field_to_id, "NoSuchField"), "NoSuchField is not a valid field name for message " + cls);
    }

    if (row.pair) {
        SCOPED_TRACE("pair");
        row.pair(*sample);
    }
}

}  // namespace test_kit::messages
