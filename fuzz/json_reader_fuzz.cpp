// Reads any text as records and lists of a family that holds every value kind,
// in place too. A read may fail only with the reader's own errors; what reads
// is written, and that text must read and write back unchanged. Whatever the
// single pass of a fresh read takes, the tree reads alike.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "platform/errors/errors.h"

namespace {

using common::json::Deserializer;
using common::json::SerializationArguments;
using common::json::Serializer;
using common::reflection::Array;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::Described;
using common::reflection::List;
using common::reflection::ListOf;
using Text = std::optional<std::string>;

enum class Kind : std::int32_t { Zero = 0, One = 1, Ten = 10 };

}  // namespace

template <>
struct common::reflection::EnumTraits<Kind> {
    static const EnumDesc& Desc() {
        static constexpr std::array<EnumMember, 3> members{{{"Zero", 0}, {"One", 1}, {"Ten", 10}}};
        static const EnumDesc desc{"Kind", members};
        return desc;
    }
};

namespace {

// One-letter keys, so the fuzzer finds them quickly.
struct Record : Described {
    Text S;
    bool B = false;
    std::int8_t I8 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I = 0;
    std::uint32_t U = 0;
    std::int64_t L = 0;
    std::uint64_t UL = 0;
    float F = 0;
    double D = 0;
    platform::time::DateTime T;
    Array<std::uint8_t> Y;
    Kind K = Kind::Zero;
    std::shared_ptr<Record> C;
    List<std::shared_ptr<Record>> Cs;
    List<List<std::int32_t>> G;
    Array<Text> N;
    Array<std::shared_ptr<Record>> A;

    static const ClassDesc& Desc() {
        static const ClassDesc& d = *new ClassDesc(
            ClassBuilder<Record>("Record")
                .DataContract()
                .Member<&Record::S>("S", "s")
                .Member<&Record::B>("B", "b")
                .Member<&Record::I8>("I8", "e")
                .Member<&Record::U16>("U16", "h")
                .Member<&Record::I>("I", "i")
                .Member<&Record::U>("U", "u")
                .Member<&Record::L>("L", "l")
                .Member<&Record::UL>("UL", "m")
                .Member<&Record::F>("F", "f")
                .Member<&Record::D>("D", "d")
                .Member<&Record::T>("T", "t", {.emit_default = false})
                .Member<&Record::Y>("Y", "y", {.emit_default = false})
                .Member<&Record::K>("K", "k")
                .Member<&Record::C>("C", "c", {.emit_default = false})
                .Member<&Record::Cs, ListOf<std::shared_ptr<Record>>>("Cs", "r")
                .Member<&Record::G, ListOf<ListOf<std::int32_t>>>("G", "g")
                .Member<&Record::N>("N", "n", {.emit_default = false})
                .Member<&Record::A>("A", "a", {.emit_default = false})
                .Build());
        return d;
    }
    const ClassDesc& GetClassDesc() const override { return Desc(); }
};

using Records = List<std::shared_ptr<Record>>;

// Runs one read; false when the reader refused it with one of its own errors.
template <class F>
bool Reads(F&& read) {
    try {
        read();
        return true;
    } catch (const platform::errors::Error&) {
        return false;
    }
}

// When the single pass reads the text as declared type D, the tree reads it to
// the same written text.
template <class D>
void SamePaths(std::string_view text) {
    using common::reflection::Slot;
    const common::reflection::TypeInfo& type = common::reflection::TypeOf<D>();
    common::reflection::StorageOf<D> fast{}, tree{};
    if (!common::json::detail::ReadSinglePass(text, Slot{&type, &fast}))
        return;
    if (!Reads([&] { common::json::detail::ReadThroughTree(text, Slot{&type, &tree}); }))
        std::abort();
    if (Serializer::Serialize(fast, {true, true}) != Serializer::Serialize(tree, {true, true}))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SamePaths<std::shared_ptr<Record>>(text);
    SamePaths<ListOf<std::shared_ptr<Record>>>(text);

    std::shared_ptr<Record> record;
    if (Reads([&] { record = Deserializer::Deserialize<Record>(text); }) && record) {
        // A written text reads back to the same text. Floats may settle one
        // step later (a 7-digit text can name a float whose own text differs).
        const std::string first = Serializer::Serialize(record);
        std::shared_ptr<Record> again;
        if (!Reads([&] { again = Deserializer::Deserialize<Record>(first); }) || !again)
            std::abort();
        const std::string second = Serializer::Serialize(again);
        std::shared_ptr<Record> third;
        if (!Reads([&] { third = Deserializer::Deserialize<Record>(second); }) || !third)
            std::abort();
        if (Serializer::Serialize(third) != second)
            std::abort();
    }

    Records list;
    if (Reads([&] { list = Deserializer::Deserialize<ListOf<std::shared_ptr<Record>>>(text); }) &&
        list) {
        const std::string written = Serializer::Serialize(list);
        Records again;
        if (!Reads([&] {
                again = Deserializer::Deserialize<ListOf<std::shared_ptr<Record>>>(written);
            }) ||
            !again || again->size() != list->size()) {
            std::abort();
        }
    }

    // In place, over values that already hold lists, arrays and nested records.
    Record existing;
    existing.C = std::make_shared<Record>();
    existing.Cs =
        std::make_shared<std::vector<std::shared_ptr<Record>>>(2, std::make_shared<Record>());
    existing.A =
        std::make_shared<std::vector<std::shared_ptr<Record>>>(1, std::make_shared<Record>());
    existing.N = std::make_shared<std::vector<Text>>(3, Text("x"));
    (void)Reads([&] { Deserializer::DeserializeInto(text, existing); });
    Records into =
        std::make_shared<std::vector<std::shared_ptr<Record>>>(1, std::make_shared<Record>());
    (void)Reads(
        [&] { Deserializer::DeserializeInto<ListOf<std::shared_ptr<Record>>>(text, into); });
    return 0;
}
