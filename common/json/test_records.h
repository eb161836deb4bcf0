/*
 * Builds sample structs, with and without a writer of their own, and pairs them with class
 * descriptions that are made once and then shared by later calls. A static Desc() serves code that
 * knows the type; the virtual GetClassDesc() forwards to it, so code that holds a base reference
 * still gets the description of the actual object. A description ties member pointers to a
 * declared name and a wire name, with options where needed, and links a derived struct to its
 * parent through Base<>. Self-writing structs also supply SerializeJson, and the keys they write
 * there must match the wire names by hand.
 */
#pragma once
// A family of described records covering every value kind, self-writing
// classes over a described base, and classes the writer rejects: shared by
// the writer's and the reader's tests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/json/serializer.h"
#include "platform/errors/errors.h"

namespace common::json::test_records {

using platform::time::DateTime;
using platform::time::DateTimeKind;
using reflection::Array;
using reflection::ClassBuilder;
using reflection::ClassDesc;
using reflection::Described;
using reflection::List;
using reflection::ListOf;
using Text = std::optional<std::string>;

// A derived struct has to repeat this macro; otherwise GetClassDesc() would return its parent's
// description and the added members would go missing. Desc() is merely declared here, so a
// definition must follow each use, marked inline because several sources may include this header.
#define DESCRIBED(C)                   \
    static const ClassDesc& Desc();    \
    const ClassDesc& GetClassDesc() const override { return Desc(); }

// Low is 0, so a value-initialized Level equals the Low that the records start with.
enum class Level : std::int32_t { Low = 0, High = 1 };

// Month, day, minute and second are single digits, so zero-padded and unpadded text forms differ,
// and hour 13 tells a 24-hour form from a 12-hour one.
inline const DateTime kWhen = DateTime::FromCivil(2024, 3, 1, 13, 5, 9, 7, DateTimeKind::Utc);

// Containers and Sparse hold this type through shared_ptr, so their fields can also carry a
// Special. GetClassDesc() then gives Special's description although the field is declared as
// Inner.
struct Inner : Described {
    Text Name;
    std::int32_t Score = 0;
    DESCRIBED(Inner)
};
inline const ClassDesc& Inner::Desc() {
    // The description is allocated and never deleted, so references to it stay valid even during
    // static destruction at exit. A function-local static is initialized under the language's own
    // guard, so threads racing on the first call still get one object. The other Desc() functions
    // here rely on the same pattern.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Inner>("Inner")
                                   .DataContract()
                                   .Member<&Inner::Name>("Name", "name")
                                   .Member<&Inner::Score>("Score", "score")
                                   .Build());
    return d;
}

struct Special : Inner {
    bool Extra = false;
    DESCRIBED(Special)
};
inline const ClassDesc& Special::Desc() {
    // Only the added member is listed, since Name and Score come in through Base<Inner>().
    // DataContract() is called for Inner but not here.
    static const ClassDesc& d = *new ClassDesc(
        ClassBuilder<Special>("Special").Base<Inner>().Member<&Special::Extra>("Extra", "extra").Build());
    return d;
}

struct Scalars : Described {
    // Text keeps a null apart from an empty string, and starts as null.
    Text Str;
    bool Flag = false;
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    DateTime When;
    Array<std::uint8_t> Bytes;
    Level Lvl = Level::Low;
    DESCRIBED(Scalars)
};
inline const ClassDesc& Scalars::Desc() {
    // The first string is the declared name and the second the wire name. They differ by more than
    // letter case for Str alone, which becomes "text", so that member shows which of the two names
    // was used.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Scalars>("Scalars")
                                   .DataContract()
                                   .Member<&Scalars::Str>("Str", "text")
                                   .Member<&Scalars::Flag>("Flag", "flag")
                                   .Member<&Scalars::I8>("I8", "i8")
                                   .Member<&Scalars::U8>("U8", "u8")
                                   .Member<&Scalars::I16>("I16", "i16")
                                   .Member<&Scalars::U16>("U16", "u16")
                                   .Member<&Scalars::I32>("I32", "i32")
                                   .Member<&Scalars::U32>("U32", "u32")
                                   .Member<&Scalars::I64>("I64", "i64")
                                   .Member<&Scalars::U64>("U64", "u64")
                                   .Member<&Scalars::F>("F", "f")
                                   .Member<&Scalars::D>("D", "d")
                                   .Member<&Scalars::When>("When", "when")
                                   .Member<&Scalars::Bytes>("Bytes", "bytes")
                                   .Member<&Scalars::Lvl>("Lvl", "lvl")
                                   .Build());
    return d;
}

struct Containers : Described {
    // Null until a test assigns it, so a fresh record covers the missing-object case.
    std::shared_ptr<Inner> Child;
    List<Text> Names;
    Array<std::int32_t> Numbers;
    List<List<std::int32_t>> Grid;
    Array<std::shared_ptr<Inner>> Items;
    Text Raw;
    // Same element type as Scalars::Bytes but held in a List, so the two differ by container and
    // not by element.
    List<std::uint8_t> Small;
    Array<Level> Levels;
    DESCRIBED(Containers)
};
inline const ClassDesc& Containers::Desc() {
    // List members name their ListOf type explicitly, nested once per level as in Grid, while
    // Array members go without it. Raw is an ordinary Text in C++; the json_string option alone
    // sets it apart.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Containers>("Containers")
                                   .DataContract()
                                   .Member<&Containers::Child>("Child", "child")
                                   .Member<&Containers::Names, ListOf<Text>>("Names", "names")
                                   .Member<&Containers::Numbers>("Numbers", "numbers")
                                   .Member<&Containers::Grid, ListOf<ListOf<std::int32_t>>>("Grid", "grid")
                                   .Member<&Containers::Items>("Items", "items")
                                   .Member<&Containers::Raw>("Raw", "raw", {.json_string = true})
                                   .Member<&Containers::Small, ListOf<std::uint8_t>>("Small", "small")
                                   .Member<&Containers::Levels>("Levels", "levels")
                                   .Build());
    return d;
}

// Members that leave out their defaults, as generated message members do.
struct Sparse : Described {
    Text Str;
    // The initial values here are also the defaults of their types. A nonzero initializer would
    // give a fresh record something to write and change what the omission tests see.
    std::int32_t Count = 0;
    bool Flag = false;
    double Ratio = 0;
    DateTime When;
    Array<std::int32_t> Numbers;
    std::shared_ptr<Inner> Child;
    Level Lvl = Level::Low;
    DESCRIBED(Sparse)
};
inline const ClassDesc& Sparse::Desc() {
    // One options value is passed for every member; a member added without it would fall back to
    // the default options of Member.
    constexpr reflection::MemberOptions off{.emit_default = false};
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Sparse>("Sparse")
                                   .DataContract()
                                   .Member<&Sparse::Str>("Str", "text", off)
                                   .Member<&Sparse::Count>("Count", "n", off)
                                   .Member<&Sparse::Flag>("Flag", "flag", off)
                                   .Member<&Sparse::Ratio>("Ratio", "r", off)
                                   .Member<&Sparse::When>("When", "when", off)
                                   .Member<&Sparse::Numbers>("Numbers", "nums", off)
                                   .Member<&Sparse::Child>("Child", "child", off)
                                   .Member<&Sparse::Lvl>("Lvl", "lvl", off)
                                   .Build());
    return d;
}

// A described base that does not write itself, and self-writers over it.
struct WireBase : Described {
    Text Identifier;
    DateTime Stamp;
    DESCRIBED(WireBase)
};
inline const ClassDesc& WireBase::Desc() {
    // The keys "id" and "ts" are repeated as literals in WireMessage::SerializeJson, and "id" in
    // Failing too, so a rename has to be made in all of them.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<WireBase>("WireBase")
                                   .DataContract()
                                   .Member<&WireBase::Identifier>("Identifier", "id")
                                   .Member<&WireBase::Stamp>("Stamp", "ts")
                                   .Build());
    return d;
}

struct WireMessage : WireBase, ICustomSerialize {
    std::int32_t Count = 0;
    Text Note;
    // Passes n by reference through the WriteMember calls and returns it, so a derived writer can
    // carry on from there. With Count 3, a null Note and EmitAllFields off, it writes id, ts and
    // cnt; with Count 0 it stops after ts.
    std::int32_t SerializeJson(SerializationContainer& c) const override {
        std::int32_t n = 0;
        Serializer::WriteMember(c, n, "id", Identifier);
        Serializer::WriteMember(c, n, "ts", Stamp);
        if (Count != 0 || c.Args().EmitAllFields) Serializer::WriteMember(c, n, "cnt", Count);
        // Tests for null and not for emptiness, so an empty Note is still written.
        if (Note || c.Args().EmitAllFields) Serializer::WriteMember(c, n, "note", Note);
        return n;
    }
    DESCRIBED(WireMessage)
};
inline const ClassDesc& WireMessage::Desc() {
    // The emit_default = false options mirror the two conditions in SerializeJson; change one side
    // and the description no longer matches what is written.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<WireMessage>("WireMessage")
                                   .SelfWriting<ICustomSerialize>()
                                   .Base<WireBase>()
                                   .Member<&WireMessage::Count>("Count", "cnt", {.emit_default = false})
                                   .Member<&WireMessage::Note>("Note", "note", {.emit_default = false})
                                   .Build());
    return d;
}

struct WireDerived : WireMessage {
    bool Extra = false;
    std::int32_t SerializeJson(SerializationContainer& c) const override {
        // The parent writes first, so its members come before "x", and n continues from its result
        // so that the returned value covers both parts.
        std::int32_t n = WireMessage::SerializeJson(c);
        if (Extra || c.Args().EmitAllFields) Serializer::WriteMember(c, n, "x", Extra);
        return n;
    }
    DESCRIBED(WireDerived)
};
inline const ClassDesc& WireDerived::Desc() {
    // SelfWriting<> is not called here; the link to a self-writing class runs through
    // Base<WireMessage>().
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<WireDerived>("WireDerived")
                                   .Base<WireMessage>()
                                   .Member<&WireDerived::Extra>("Extra", "x", {.emit_default = false})
                                   .Build());
    return d;
}

// Writes nothing of its own.
struct Quiet : WireBase, ICustomSerialize {
    // Returns 0 without touching the container, even when the inherited Identifier and Stamp are
    // set.
    std::int32_t SerializeJson(SerializationContainer&) const override { return 0; }
    DESCRIBED(Quiet)
};
inline const ClassDesc& Quiet::Desc() {
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Quiet>("Quiet").SelfWriting<ICustomSerialize>().Base<WireBase>().Build());
    return d;
}

struct Failing : WireBase, ICustomSerialize {
    std::int32_t SerializeJson(SerializationContainer& c) const override {
        std::int32_t n = 0;
        Serializer::WriteMember(c, n, "id", Identifier);
        // Thrown after "id" has gone to the container, so the caller has to cope with a partly
        // written object and gets no n back.
        throw platform::errors::InvalidOperationError("broken");
    }
    DESCRIBED(Failing)
};
inline const ClassDesc& Failing::Desc() {
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Failing>("Failing").SelfWriting<ICustomSerialize>().Base<WireBase>().Build());
    return d;
}

struct Holder : Described {
    // Declared with the base that does not write itself, so one array can mix plain WireBase
    // objects with self-writing ones, and the choice depends on the actual element.
    Array<std::shared_ptr<WireBase>> Messages;
    DESCRIBED(Holder)
};
inline const ClassDesc& Holder::Desc() {
    static const ClassDesc& d = *new ClassDesc(
        ClassBuilder<Holder>("Holder").DataContract().Member<&Holder::Messages>("Messages", "m").Build());
    return d;
}

// Not a data contract: written at the top level, rejected when nested.
struct Loose : Described {
    std::int32_t Value = 1;
    DESCRIBED(Loose)
};
inline const ClassDesc& Loose::Desc() {
    // Adding DataContract() here would turn HasLoose into an ordinary nested record and defeat its
    // purpose.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Loose>("Loose").Member<&Loose::Value>("Value", "v").Build());
    return d;
}

struct HasLoose : Described {
    // Created together with its owner, because a null Item would leave no nested object to reject.
    std::shared_ptr<Loose> Item = std::make_shared<Loose>();
    DESCRIBED(HasLoose)
};
inline const ClassDesc& HasLoose::Desc() {
    static const ClassDesc& d = *new ClassDesc(
        ClassBuilder<HasLoose>("HasLoose").DataContract().Member<&HasLoose::Item>("Item", "item").Build());
    return d;
}

}  // namespace common::json::test_records
