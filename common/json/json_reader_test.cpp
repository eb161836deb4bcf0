/*
 * Tests of reading JSON into described records, lists and arrays, fresh or in place. Most cases
 * hand a literal text to Deserializer and check the members, the exception or the text Serializer
 * writes back. The tokenizer cases look at the node tree itself, and the ReadPaths cases compare
 * the single pass with the tree path on random, damaged and lenient texts. Small records with
 * their own descriptions come first and give the tests members with telling start values,
 * enumerations, self-nesting, a member without a setter and a key clash. Random texts come from
 * seeded generators, so a failing text comes back on the next run.
 */
#include "common/json/json_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "common/json/beautifier.h"
#include "common/json/bench_records.h"
#include "common/json/json_tokenizer.h"
#include "common/json/serializer.h"
#include "common/json/test_records.h"
#include "common/logging/logger.h"
#include "network/core/enums/shared.h"
#include "platform/errors/errors.h"
#include "testing/json/read_paths.h"
#include "testing/logging/log_capture.h"

namespace common::json {
namespace {

using namespace test_records;
using Enum::Shared::GeneralUserComparison;
using platform::errors::ArgumentError;
using platform::errors::ArgumentNullError;
using platform::errors::CastError;
using platform::errors::FormatError;
using platform::errors::IndexOutOfRangeError;
using platform::errors::NotSupportedError;
using reflection::ArrayOf;
using Inners = List<std::shared_ptr<Inner>>;

// Members with constructor values, to see what a read leaves alone.
struct Defaults : Described {
    // The start values of Name, Count, Ratio and Tags differ from what a null gives, so a test can
    // tell a key that was absent (Count stays 7) from one that was null (Count becomes 0).
    Text Name = "ctor";
    std::int32_t Count = 7;
    double Ratio = 2.5;
    List<Text> Tags = std::make_shared<std::vector<Text>>(std::vector<Text>{"t"});
    std::shared_ptr<Inner> Child;
    Array<std::shared_ptr<Inner>> Fixed;
    DESCRIBED(Defaults)
};
const ClassDesc& Defaults::Desc() {
    // The description is built once, on first use, and deliberately not freed, so references to it
    // stay valid until the process ends. Tags is described as a list and Fixed as an array, which
    // decides how an in-place read treats them: the list object is resized, while an array of
    // another length is replaced.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Defaults>("Defaults")
                                   .DataContract()
                                   .Member<&Defaults::Name>("Name", "name")
                                   .Member<&Defaults::Count>("Count", "n")
                                   .Member<&Defaults::Ratio>("Ratio", "r")
                                   .Member<&Defaults::Tags, ListOf<Text>>("Tags", "tags")
                                   .Member<&Defaults::Child>("Child", "child")
                                   .Member<&Defaults::Fixed>("Fixed", "fixed")
                                   .Build());
    return d;
}

// Cmp can be read by member name or by integer, Lvl by integer alone, so the two members show both
// sides of the enumeration rules.
struct WithEnums : Described {
    GeneralUserComparison Cmp = GeneralUserComparison::LESS;
    Level Lvl = Level::Low;  // not described: integers only
    DESCRIBED(WithEnums)
};
const ClassDesc& WithEnums::Desc() {
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<WithEnums>("WithEnums")
                                   .DataContract()
                                   .Member<&WithEnums::Cmp>("Cmp", "cmp")
                                   .Member<&WithEnums::Lvl>("Lvl", "lvl")
                                   .Build());
    return d;
}

// A record that holds its own class under the key "c", so a text can nest typed records to
// whatever depth a test asks for.
struct Chain : Described {
    std::shared_ptr<Chain> Next;
    DESCRIBED(Chain)
};
const ClassDesc& Chain::Desc() {
    static const ClassDesc& d = *new ClassDesc(
        ClassBuilder<Chain>("Chain").DataContract().Member<&Chain::Next>("Next", "c").Build());
    return d;
}

// Reads only what has a setter; two members of one key are a broken description.
struct Guarded : Described {
    Text Open;
    Text Fixed = "kept";
    DESCRIBED(Guarded)
};
const ClassDesc& Guarded::Desc() {
    // Fixed is described with settable = false, so it keeps "kept" even when the text has a value
    // for its key.
    static const ClassDesc& d = *new ClassDesc(ClassBuilder<Guarded>("Guarded")
                                   .DataContract()
                                   .Member<&Guarded::Open>("Open", "open")
                                   .Member<&Guarded::Fixed>("Fixed", "fixed", {.settable = false})
                                   .Build());
    return d;
}
// The base already has a member with the key "name", and Other takes the same key. Reading the
// class throws ArgumentError instead of picking one of the two.
struct Clash : Inner {
    Text Other;
    DESCRIBED(Clash)
};
const ClassDesc& Clash::Desc() {
    static const ClassDesc& d = *new ClassDesc(
        ClassBuilder<Clash>("Clash").Base<Inner>().Member<&Clash::Other>("Other", "name").Build());
    return d;
}

std::shared_ptr<Inner> MakeInner(const char* name, std::int32_t score) {
    auto inner = std::make_shared<Inner>();
    inner->Name = name;
    inner->Score = score;
    return inner;
}

// ERROR entries of the whole process (each test runs in its own).
std::vector<std::string> Errors() {
    // The capture is shared by the process, so a test that compares the full list has to clear it
    // first.
    return test_kit::logging::LogCapture::Instance().At(logging::LogLevel::ERROR);
}

// Three inputs are kept apart: no text at all (nullopt) is a caller's error and throws, while the
// word null and the empty text are both valid and give a null pointer, for a record as for a list.
TEST(DeserializerTest, NoTextNullAndEmpty) {
    EXPECT_THROW(Deserializer::Deserialize<Inner>(std::nullopt), ArgumentNullError);
    EXPECT_THROW(
        Deserializer::Deserialize<ListOf<std::shared_ptr<Inner>>>(std::optional<std::string>{}),
        ArgumentNullError);
    EXPECT_THROW(Deserializer::Deserialize(Inner::Desc(), std::nullopt), ArgumentNullError);
    EXPECT_THROW(Deserializer::DeserializeInto(std::nullopt, *MakeInner("a", 1)),
                 ArgumentNullError);
    // The exception type alone would not show which argument was missing, so the message is
    // searched for the argument's name.
    try {
        Deserializer::Deserialize<Inner>(std::nullopt);
    } catch (const ArgumentNullError& e) {
        EXPECT_NE(std::string(e.what()).find("jsonString"), std::string::npos) << e.what();
    }
    for (const char* text : {"null", ""}) {
        EXPECT_EQ(Deserializer::Deserialize<Inner>(text), nullptr) << text;
        EXPECT_EQ(Deserializer::Deserialize<ListOf<std::shared_ptr<Inner>>>(text), nullptr) << text;
        EXPECT_EQ(Deserializer::Deserialize(Inner::Desc(), text), nullptr) << text;
    }
}

// With no object in the text, a read of one record has nothing to take and throws, while a list
// read gives an empty list, not null. Words, numbers and texts are not elements: "[1,2]" gives a
// list of size 0. Two blanks count as such a text too, unlike the empty text, which reads as null.
TEST(DeserializerTest, ATextWithoutAnObject) {
    for (const char* text : {"[]", "[1,2]", "[1, 2 ,3]", "\"x\"", "12", "  ", "\"a\":1", "nul"}) {
        EXPECT_THROW(Deserializer::Deserialize<Inner>(text), IndexOutOfRangeError) << text;
        Inner existing;
        EXPECT_THROW(Deserializer::DeserializeInto(text, existing), IndexOutOfRangeError) << text;
        const Inners list = Deserializer::Deserialize<ListOf<std::shared_ptr<Inner>>>(text);
        ASSERT_NE(list, nullptr) << text;
        EXPECT_TRUE(list->empty()) << text;
    }
}

TEST(DeserializerTest, KeysUnknownTwiceAbsentAndNull) {
    // The "name" inside the unknown key "deep" must not reach the outer record, and the unknown
    // array after it must be skipped whole.
    auto d = Deserializer::Deserialize<Defaults>(
        R"({"zzz":5,"name":"a","deep":{"name":"x"},"name":"b","q":[1]})");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Name, "b");  // the later one
    EXPECT_EQ(d->Count, 7);   // absent: constructor values
    EXPECT_EQ(d->Ratio, 2.5);
    ASSERT_NE(d->Tags, nullptr);
    EXPECT_EQ(*d->Tags, std::vector<Text>{"t"});

    // A null is a value, not an absence: it overwrites the constructor's 7 and 2.5 with zero and
    // the text and list with null.
    d = Deserializer::Deserialize<Defaults>(R"({"name":null,"n":null,"r":null,"tags":null})");
    EXPECT_EQ(d->Name, std::nullopt);
    EXPECT_EQ(d->Count, 0);
    EXPECT_EQ(d->Ratio, 0);
    EXPECT_EQ(d->Tags, nullptr);

    auto g = Deserializer::Deserialize<Guarded>(R"({"open":"o","fixed":"changed"})");
    EXPECT_EQ(g->Open, "o");
    EXPECT_EQ(g->Fixed, "kept");  // no setter
    EXPECT_THROW(Deserializer::Deserialize<Clash>(R"({"name":"x"})"), ArgumentError);
}

// One member read from a word or text, shown as the writer writes it back.
TEST(DeserializerTest, WordConversions) {
    // The raw part goes into the text as it stands, so a row decides itself whether its value is
    // quoted.
    struct Case {
        const char* key;
        const char* raw;
        const char* written;
    };
    // A word that does not fit a number member gives zero and no error. 2147483648 is one above
    // the largest int32, 18446744073709551616 is 2^64 and so one above the largest uint64, and
    // 1e40 is beyond a float's range of about 3.4e38. A flag takes just the lower-case word true,
    // quoted or not; "True" and 1 read as false.
    const Case cases[] = {
        {"i32", "12", "12"},
        {"i32", "-3", "-3"},
        {"d", "1.5E+20", "1.5E+20"},
        {"i32", "1.5", "0"},
        {"i32", "2147483648", "0"},
        {"u8", "-1", "0"},
        {"i32", "\"12\"", "12"},
        {"i32", "{\"x\":1}", "0"},
        {"i32", "[1]", "0"},
        {"i32", "null", "0"},
        {"i32", "tru", "0"},
        {"i64", "9007199254740993", "9007199254740993"},  // above 2^53: never through a double
        {"i64", "-9223372036854775808", "-9223372036854775808"},
        {"u64", "18446744073709551615", "18446744073709551615"},
        {"u64", "18446744073709551616", "0"},
        {"f", "1.234568E+07", "1.234568E+07"},
        {"f", "1e40", "0"},
        {"d", "-0.25e-3", "-0.00025"},
        {"d", "NaN", "NaN"},
        {"d", "-Infinity", "-Infinity"},
        {"flag", "true", "true"},
        {"flag", "\"true\"", "true"},
        {"flag", "True", "false"},
        {"flag", "1", "false"},
        {"flag", "null", "false"},
        {"text", "12", "\"12\""},
        {"text", "true", "\"true\""},
        {"text", "null", "null"},
        {"text", "\"\"", "\"\""},
        {"lvl", "7", "7"},
        {"when", "\"03012024130509007\"", "\"03012024130509007\""},
        {"when", "03012024130509007", "\"03012024130509007\""},
        {"when", "null", "\"01010001000000000\""},
        {"bytes", "\"AAEC/f7/\"", "\"AAEC/f7/\""},
        {"bytes", "\"\"", "\"\""},
    };
    for (const Case& c : cases) {
        const std::string json = std::string("{\"") + c.key + "\":" + c.raw + "}";
        const auto s = Deserializer::Deserialize<Scalars>(json);
        ASSERT_NE(s, nullptr) << json;
        const std::string written = Serializer::Serialize(s);
        // The character after the value is part of the search, or an expected 12 would also be
        // found in 123. For the row i32 with 1.5 the text is {"i32":1.5} and the search is for
        // "i32":0 followed by a comma. The member lvl is written last, so a closing brace follows
        // it instead.
        EXPECT_NE(written.find(std::string("\"") + c.key + "\":" + c.written +
                               (c.key == std::string("lvl") ? "}" : ",")),
                  std::string::npos)
            << json << " -> " << written;
    }
}

TEST(DeserializerTest, TextEscapes) {
    struct Case {
        const char* raw;  // between the quotes
        // A std::string and not a char pointer, because one expected value contains a zero byte,
        // at which a plain C string would end.
        std::string expected;
    };
    const Case cases[] = {
        {R"(\u00e9)", "\xc3\xa9"},
        {R"(\u00E9)", "\xc3\xa9"},  // upper-case digits are standard JSON too
        {R"(\U00e9)", "\xc3\xa9"},
        {R"(a\"q\\b)", "a\"q\\b"},
        {R"(\n\r\t\b\f)", "\n\r\t\b\f"},
        {R"(\/\x\')", "/x'"},
        {R"(\u0000\u001F)", std::string("\0\x1f", 2)},
        {R"(\ud83d\ude00)", "\xf0\x9f\x98\x80"},
        {R"(\uD83D\uDE00)", "\xf0\x9f\x98\x80"},
        {R"(\ud83d\Ude00)", "\xf0\x9f\x98\x80"},
        {R"(\ud83dx)", "\xef\xbf\xbdx"},
        {R"(\ude00\ud83d)", "\xef\xbf\xbd\xef\xbf\xbd"},
        {R"(\ud83d\u0041)",
         "\xef\xbf\xbd"
         "A"},
        {R"(\u12)", "u12"},
        {R"(\u12g4)", "u12g4"},
        {"tab\there, line\nfeed", "tab\there, line\nfeed"},
        {"{[,:]} null", "{[,:]} null"},
        {"\xc3\xa9\xff", "\xc3\xa9\xff"},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"text":")") + c.raw + "\"}";
        const auto s = Deserializer::Deserialize<Scalars>(json);
        EXPECT_EQ(s->Str, c.expected) << json;
    }
    // Keys are decoded too.
    EXPECT_EQ(Deserializer::Deserialize<Scalars>(R"({"\u0074ext":"k"})")->Str, "k");
}

// The same bad date fails in two ways: DeserializeDateTime itself throws FormatError, while a
// member of a record throws ArgumentError, whose message quotes the text and is also logged.
TEST(DeserializerTest, DateTimeErrorsLogOneError) {
    EXPECT_EQ(Deserializer::Deserialize<Scalars>(R"({"when":"03012024130509007"})")->When, kWhen);
    EXPECT_EQ(Deserializer::DeserializeDateTime("03012024130509007"), kWhen);
    EXPECT_THROW(Deserializer::DeserializeDateTime("2024-03-01"), FormatError);

    // A date is 17 digits with the month first. The rows break that by another layout, by month
    // 13, by a missing last digit, by a blank at the end and by an empty text.
    for (const char* text :
         {"2024-03-01", "13012024130509007", "0301202413050900", "03012024130509007 ", ""}) {
        // Without the clear, the entries of the earlier rows would still be there and the
        // comparison with exactly one entry would fail from the second row on.
        test_kit::logging::LogCapture::Instance().Clear();
        const std::string expected =
            std::string("DateTime.TryParseExact with arg: ") + text + " failed";
        // The message has to be compared, so the exception is caught by hand, and ADD_FAILURE
        // covers the case where nothing is thrown.
        try {
            Deserializer::Deserialize<Scalars>(std::string(R"({"when":")") + text + "\"}");
            ADD_FAILURE() << "no error for " << text;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.what(), expected);
        }
        EXPECT_EQ(Errors(), std::vector<std::string>{expected});
    }
}

TEST(DeserializerTest, EnumerationsByNameAndByInteger) {
    struct Case {
        const char* raw;
        std::int32_t cmp;
    };
    // A name is accepted with or without quotes, and so is an integer, even with a plus sign. The
    // integer need not belong to a member.
    const Case cases[] = {
        {"2", 2},   {"\"GREATER\"", 4}, {"GREATER_OR_EQUAL", 3},
        {"99", 99},  // any value, member or not
        {"-1", -1}, {"\"+4\"", 4},      {"null", 0},
    };
    for (const Case& c : cases) {
        const auto e =
            Deserializer::Deserialize<WithEnums>(std::string(R"({"cmp":)") + c.raw + "}");
        EXPECT_EQ(static_cast<std::int32_t>(e->Cmp), c.cmp) << c.raw;
    }
    // Unlike a plain number member, which falls back to zero, an enumeration throws for what it
    // cannot read. Names must match exactly, in case and without blanks, and an integer must fit
    // 32 bits.
    for (const char* raw : {"\"greater\"", "\"\"", "1.5", "\"GREATER \"", "2147483648"}) {
        EXPECT_THROW(Deserializer::Deserialize<WithEnums>(std::string(R"({"cmp":)") + raw + "}"),
                     ArgumentError)
            << raw;
    }
    EXPECT_EQ(Deserializer::Deserialize<WithEnums>(R"({"lvl":1})")->Lvl, Level::High);
    EXPECT_THROW(Deserializer::Deserialize<WithEnums>(R"({"lvl":"High"})"), ArgumentError);
}

TEST(DeserializerTest, ValuesOfTheWrongShape) {
    // An object or array where a text, flag, date, byte array or enumeration is declared throws
    // CastError. Plain numbers are the exception: WordConversions reads {"x":1} and [1] into an
    // int32 as 0.
    const char* casts[] = {
        R"({"text":{}})", R"({"text":[]})",     R"({"flag":[true]})",
        R"({"when":{}})", R"({"bytes":[1,2]})", R"({"lvl":{"x":1}})",
    };
    for (const char* json : casts)
        EXPECT_THROW(Deserializer::Deserialize<Scalars>(json), CastError) << json;
    // The same rule for members that hold records, lists and arrays, also one level down: the 1
    // inside "grid" stands where an inner list belongs, and the [] inside "items" where a record
    // belongs.
    for (const char* json : {R"({"child":"x"})", R"({"child":[]})", R"({"names":"a"})",
                             R"({"names":{}})", R"({"grid":[1]})", R"({"items":[[]]})"}) {
        EXPECT_THROW(Deserializer::Deserialize<Containers>(json), CastError) << json;
    }
    // The shape is right here, a text, but a single character is no complete Base64 group, so the
    // error is about the format and not the cast.
    EXPECT_THROW(Deserializer::Deserialize<Scalars>(R"({"bytes":"A"})"), FormatError);
    // A member whose class is not a data contract is no record here: it reads as absent.
    EXPECT_EQ(Deserializer::Deserialize<HasLoose>(R"({"item":{"v":5}})")->Item, nullptr);
    // A top-level class need not be one.
    EXPECT_EQ(Deserializer::Deserialize<Loose>(R"({"v":5})")->Value, 5);
}

// The member tables are shared by every read: the first reads of a class,
// on several threads at once, each get the whole record.
TEST(DeserializerTest, ThreadsReadingAClassForTheFirstTimeTogether) {
    constexpr int kThreads = 8;
    // The latch holds each thread until all eight have arrived. Without it an early thread could
    // finish the tables before the others begin, and the shared first read would go untested.
    std::latch start(kThreads);
    // One slot per thread, sized before the threads start, so the threads write without a lock and
    // the vector does not move under them.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing t while the thread
        // runs. The rest is captured by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < 20; ++i) {
                // For t = 3 and i = 5 the text is
                // [{"name":"n3","score":5},{"score":-1,"name":"m"}]. Name and score differ by
                // thread and round, so a value that strayed from another read would show, and the
                // second record has its keys in the other order.
                const std::string text = R"([{"name":"n)" + std::to_string(t) + R"(","score":)" + std::to_string(i) +
                                         R"(},{"score":-1,"name":"m"}])";
                const auto read = Deserializer::Deserialize<ListOf<std::shared_ptr<Inner>>>(text);
                if (!read || read->size() != 2 || (*read)[0]->Name != "n" + std::to_string(t) ||
                    (*read)[0]->Score != i || (*read)[1]->Name != "m" || (*read)[1]->Score != -1) {
                    failures[t] = text;
                    return;
                }
            }
        });
    }
    // The joins must come before the slots are read. The checks run here on the main thread, and
    // an empty slot means that the thread's 20 reads were right.
    for (std::thread& thread : threads) thread.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
}

TEST(DeserializerTest, NestedRecordsListsAndArrays) {
    // Null and empty are kept apart at each level: "grid" holds a filled list, an empty one and a
    // null, and "names" has a null between two texts. The value of "raw" is itself JSON inside a
    // quoted text, so its brackets must stay text. The last of "levels" is a quoted integer.
    const auto c = Deserializer::Deserialize<Containers>(
        R"({"child":{"name":"c","score":2,"extra":true},"names":["a",null,"b\""],"numbers":[],)"
        R"("grid":[[1,-2],[],null],"items":[{"name":"x","score":1},null],"raw":"{\"k\":[1,\"v\"]}",)"
        R"("small":[1,200],"levels":[1,0,"7"]})");
    ASSERT_NE(c->Child, nullptr);
    // Descriptions are single objects, so comparing addresses is enough to compare classes.
    EXPECT_EQ(&c->Child->GetClassDesc(), &Inner::Desc());  // the declared class
    EXPECT_EQ(c->Child->Name, "c");
    EXPECT_EQ(*c->Names, (std::vector<Text>{"a", std::nullopt, "b\""}));
    ASSERT_NE(c->Numbers, nullptr);
    EXPECT_TRUE(c->Numbers->empty());
    ASSERT_EQ(c->Grid->size(), 3u);
    EXPECT_EQ(*(*c->Grid)[0], (std::vector<std::int32_t>{1, -2}));
    EXPECT_TRUE((*c->Grid)[1]->empty());
    EXPECT_EQ((*c->Grid)[2], nullptr);
    ASSERT_EQ(c->Items->size(), 2u);
    EXPECT_EQ((*c->Items)[0]->Score, 1);
    EXPECT_EQ((*c->Items)[1], nullptr);
    EXPECT_EQ(c->Raw, R"({"k":[1,"v"]})");
    EXPECT_EQ(*c->Small, (std::vector<std::uint8_t>{1, 200}));
    EXPECT_EQ(*c->Levels, (std::vector<Level>{Level::High, Level::Low, static_cast<Level>(7)}));
}

TEST(DeserializerTest, TopLevelArrays) {
    const char* two = R"([{"name":"a","score":1},{"name":"b","score":2}])";
    const Inners list = Deserializer::Deserialize<ListOf<std::shared_ptr<Inner>>>(two);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->Name, "b");
    EXPECT_EQ(Deserializer::Deserialize<Inner>(two)->Name, "a");  // a record: the first object
    const auto array = Deserializer::Deserialize<Array<std::shared_ptr<Inner>>>(two);
    EXPECT_EQ(array->size(), 2u);

    // The second object empty, compact or with a line break after its "{".
    for (const char* text : {R"([{"name":"x","n":1},{}])", "[{\"name\":\"x\",\"n\":1},{\n}]",
                             "[{\"name\":\"x\",\"n\":1}, {\r\n\t}\n]"}) {
        const auto d = Deserializer::Deserialize<ListOf<std::shared_ptr<Defaults>>>(text);
        ASSERT_EQ(d->size(), 2u) << text;
        EXPECT_EQ((*d)[0]->Name, "x");
        // An empty object is a full element: it gives a record with the constructor's values, not
        // a null and not a copy of the record before it.
        EXPECT_EQ((*d)[1]->Name, "ctor");
        EXPECT_EQ((*d)[1]->Count, 7);
    }
    // Objects are found wherever they are outside every object.
    EXPECT_EQ(
        Deserializer::Deserialize<ListOf<std::shared_ptr<Inner>>>(R"(x[1,{"score":3}, "t" ,{}]{})")
            ->size(),
        3u);
}

TEST(DeserializerTest, BlanksAndLineBreaksBetweenTokens) {
    // This is exactly what the writer gives for the record, with members in their described order
    // and "items" as null, so a variant can be checked by writing it back and comparing with this
    // text.
    const std::string compact =
        R"({"child":{"name":"c","score":2},"names":["a",null],"numbers":[1,-2],"grid":[[1],[]],)"
        R"("items":null,"raw":"x y","small":[3],"levels":[1]})";
    const std::string variants[] = {
        compact,
        Beautifier::Beautify(compact),
        " { \"child\" : { \"name\" : \"c\" , \"score\" : 2 } , \"names\" : [ \"a\" , null ] ,\n"
        "\t\"numbers\"\t:\t[\t1\t,\t-2\t]\t,\r\n\"grid\":\r\n[\r\n[ 1 ] , [ ] ] , \"items\" : null "
        ","
        " \"raw\" : \"x y\" , \"small\" : [ 3\n] , \"levels\" : [\n1\n]\n}\n",
    };
    for (const std::string& text : variants) {
        // One comparison covers the whole record, so a blank that ended up in a word or a break
        // that dropped a value would show in whichever member it hit.
        EXPECT_EQ(Serializer::Serialize(Deserializer::Deserialize<Containers>(text)), compact)
            << text;
    }
}

// What the tokenizer does with texts that are not well formed: never a crash,
// and the value that has nowhere to go is dropped.
TEST(DeserializerTest, MalformedTextsReadByTheRules) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Both members are written in each row, so damage that spreads from one to the other is seen.
    // Of two words in a row the first is kept, a doubled opening brace still leads to the inner
    // members, and a surplus closing brace is ignored. An array given for a number reads as zero,
    // and the key after it is still found.
    const Case cases[] = {
        {R"({"name":"x","score":})", R"({"name":"x","score":0})"},  // an empty word
        {R"({"name":"x",})", R"({"name":"x","score":0})"},          // a comma, then nothing
        {R"({"name":"x" "y","score":1})",
         R"({"name":"x","score":0})"},                    // key "y" takes "score" as its value
        {R"({"name":"x)", R"({"name":null,"score":0})"},  // a text that never ends
        {R"({"score":1)", R"({"name":null,"score":0})"},  // an object that never ends
        {R"({"score":5 6})", R"({"name":null,"score":5})"},
        {R"({"score":1]})", R"({"name":null,"score":0})"},  // "1]" is no number
        {R"({{"score":1}})", R"({"name":null,"score":1})"},
        {R"({"name":"a","score":3}})", R"({"name":"a","score":3})"},
        {R"({"score":[1,2],"name":"n"})", R"({"name":"n","score":0})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Serializer::Serialize(Deserializer::Deserialize<Inner>(c.text)), c.written)
            << c.text;
    }
}

// Repeats the opening part, then the middle, then the closing part: Nested(2, "[", "1", "]") is
// [[1]]. An empty closing part gives a text that is never closed.
std::string Nested(std::size_t depth, const char* open, const char* inner, const char* close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(DeserializerTest, NestingIsCappedAt256) {
    // 256 objects: the outer one and 255 nested through "c".
    const auto chain = Deserializer::Deserialize<Chain>(Nested(255, R"({"c":)", "{}", "}"));
    std::size_t depth = 0;
    for (const Chain* c = chain.get(); c; c = c->Next.get()) ++depth;
    EXPECT_EQ(depth, 256u);
    // 256 wrappers around the innermost {} make 257 levels, one more than allowed.
    EXPECT_THROW(Deserializer::Deserialize<Chain>(Nested(256, R"({"c":)", "{}", "}")), FormatError);

    // Arrays count as levels too: one object and 255 arrays, then 256.
    EXPECT_EQ(
        DeserializationObject::Create("{\"a\":" + Nested(255, "[", "", "]") + "}").Objects().size(),
        1u);
    // The object counts as the first level, so 256 arrays inside it reach 257.
    EXPECT_THROW(DeserializationObject::Create("{\"a\":" + Nested(256, "[", "", "]") + "}"),
                 FormatError);
    EXPECT_THROW(DeserializationObject::Create(Nested(257, "[{\"a\":", "1", "}]")), FormatError);
    // Brackets outside every object are no level: nothing is open there.
    EXPECT_EQ(DeserializationObject::Create(Nested(1000, "[", "{}", "]")).Objects().size(), 1u);
    // An unclosed text is held to the same cap.
    EXPECT_THROW(DeserializationObject::Create(Nested(257, "{\"a\":", "", "")), FormatError);
}

TEST(DeserializeIntoTest, ShrinksAndGrowsAListInPlace) {
    Inners list =
        std::make_shared<std::vector<std::shared_ptr<Inner>>>(std::vector<std::shared_ptr<Inner>>{
            MakeInner("a", 1), MakeInner("b", 2), MakeInner("c", 3)});
    // A copy of the pointers, not of the records. It shows whether the read kept the same records
    // and keeps the third one alive after the list drops it.
    const auto original = *list;
    const auto* object = list.get();
    // Elements are matched by position. The first object has no "name" and the second no "score",
    // so those members keep "a" and 2, while the third element is removed because the text has two
    // objects.
    Deserializer::DeserializeInto<ListOf<std::shared_ptr<Inner>>>(R"([{"score":10},{"name":"B"}])",
                                                                  list);
    EXPECT_EQ(list.get(), object);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], original[0]);  // the same records, updated
    EXPECT_EQ((*list)[1], original[1]);
    EXPECT_EQ(original[0]->Name, "a");
    EXPECT_EQ(original[0]->Score, 10);
    EXPECT_EQ(original[1]->Name, "B");
    EXPECT_EQ(original[1]->Score, 2);

    // The third element went away in the shrink above, so growing back to three makes a new record
    // at index 2. The empty object in the middle changes nothing in its record.
    Deserializer::DeserializeInto<ListOf<std::shared_ptr<Inner>>>(
        R"([{"score":11},{},{"name":"n"}])", list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0], original[0]);
    EXPECT_EQ(original[0]->Score, 11);
    EXPECT_EQ((*list)[2]->Name, "n");

    // A null list cannot be filled in place, so the read creates one and stores it in the caller's
    // variable.
    Inners none;
    Deserializer::DeserializeInto<ListOf<std::shared_ptr<Inner>>>(R"([{"name":"z"}])", none);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ((*none)[0]->Name, "z");
}

// An array has a fixed length, so a read into one at the top is refused, whether its elements are
// records or bytes, and the caller's pointer stays null.
TEST(DeserializeIntoTest, RefusesArrays) {
    Array<std::shared_ptr<Inner>> array;
    Array<std::uint8_t> bytes;
    try {
        Deserializer::DeserializeInto<Array<std::shared_ptr<Inner>>>(R"([{}])", array);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(),
                     "'DeserializeInto' does not support array types, only objects and lists");
    }
    EXPECT_THROW(Deserializer::DeserializeInto<ArrayOf<std::uint8_t>>("[]", bytes), ArgumentError);
    EXPECT_EQ(array, nullptr);
}

TEST(DeserializeIntoTest, FillsARecordInPlace) {
    Defaults d;
    d.Child = MakeInner("kid", 4);
    d.Fixed = std::make_shared<std::vector<std::shared_ptr<Inner>>>(
        std::vector<std::shared_ptr<Inner>>{MakeInner("f0", 0), MakeInner("f1", 1)});
    // Second pointers to the child, the list, the array and its first element. After the read they
    // tell an object filled in place from one that was replaced.
    const auto child = d.Child;
    const auto tags = d.Tags;
    const auto fixed = d.Fixed;
    const auto f0 = (*d.Fixed)[0];

    // The second element of "fixed" is an empty object, so the text has two elements like the
    // array and the length does not change.
    Deserializer::DeserializeInto(
        R"({"child":{"score":5},"tags":["u","v"],"fixed":[{"score":9},{}]})", d);
    EXPECT_EQ(d.Name, "ctor");
    EXPECT_EQ(d.Child, child);  // filled in place
    EXPECT_EQ(child->Name, "kid");
    EXPECT_EQ(child->Score, 5);
    EXPECT_EQ(d.Tags, tags);  // the same list, now two texts
    EXPECT_EQ(*tags, (std::vector<Text>{"u", "v"}));
    EXPECT_EQ(d.Fixed, fixed);  // same length: the same array
    EXPECT_EQ((*d.Fixed)[0], f0);
    EXPECT_EQ(f0->Score, 9);

    // Another length: a new array that keeps the leading elements.
    Deserializer::DeserializeInto(R"({"fixed":[{"name":"g"},{},{"score":3}]})", d);
    EXPECT_NE(d.Fixed, fixed);
    ASSERT_EQ(d.Fixed->size(), 3u);
    EXPECT_EQ((*d.Fixed)[0], f0);
    EXPECT_EQ(f0->Name, "g");
    // A holder of the old array sees no change in its length, but the leading records are shared
    // by both arrays, so the new name of f0 shows through either.
    EXPECT_EQ(fixed->size(), 2u);  // the old array as it was
    EXPECT_EQ((*d.Fixed)[2]->Score, 3);

    // Null clears; an absent record is created.
    Deserializer::DeserializeInto(R"({"child":null,"tags":null})", d);
    EXPECT_EQ(d.Child, nullptr);
    EXPECT_EQ(d.Tags, nullptr);
    // The read gets the pointer itself and not a record, so it can create one. Members the text
    // leaves out then have the constructor's values, here 7.
    std::shared_ptr<Defaults> absent;
    Deserializer::DeserializeInto<std::shared_ptr<Defaults>>(R"({"child":{"name":"new"}})", absent);
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->Child->Name, "new");
    EXPECT_EQ(absent->Count, 7);
}

// Members are filled in the order of the text, with no rollback: "text" is stored, "when" throws,
// and "i32" after it is not reached, so it stays 1.
TEST(DeserializeIntoTest, AFailureKeepsWhatWasFilledBefore) {
    Scalars s;
    s.I32 = 1;
    EXPECT_THROW(Deserializer::DeserializeInto(R"({"text":"new","when":"bad","i32":5})", s),
                 ArgumentError);
    EXPECT_EQ(s.Str, "new");
    EXPECT_EQ(s.I32, 1);
}

TEST(DeserializerTest, OnlyRecordsListsAndArraysAtTheTop) {
    std::int32_t number = 0;
    // A slot pairs a type description with the address of a value, so the caller can name a type
    // that works as a member but is refused at the top.
    EXPECT_THROW(Deserializer::Deserialize(
                     "{}", reflection::Slot{&reflection::TypeOf<std::int32_t>(), &number}),
                 NotSupportedError);
}

// Write, read, write again: the same text, for every record of the writer's
// family with custom writing on and off (Failing writes only from its
// description; HasLoose holds a class the writer rejects).
TEST(RoundTripTest, EveryRecordOfTheFamily) {
    auto scalars = std::make_shared<Scalars>();
    // Covers a quote, a backslash, the short escapes, control bytes without one, the byte 7f, and
    // characters of two and four bytes in UTF-8.
    scalars->Str = "q\"b\\t\tn\nr\rc\x01\x1f\x7f\xc3\xa9\xf0\x9f\x98\x80";
    scalars->Flag = true;
    scalars->I8 = -128;
    scalars->U8 = 255;
    scalars->I16 = -32768;
    scalars->U16 = 65535;
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider type. I64 below is built the same way for its own limit.
    scalars->I32 = -2147483647 - 1;
    scalars->U32 = 4294967295u;
    scalars->I64 = -9223372036854775807LL - 1;
    scalars->U64 = 18446744073709551615ULL;
    scalars->F = 12345678.0f;
    scalars->D = 1.0 / 3;
    scalars->When = kWhen;
    scalars->Bytes = std::make_shared<std::vector<std::uint8_t>>(
        std::vector<std::uint8_t>{0, 1, 2, 253, 254, 255});
    scalars->Lvl = static_cast<Level>(7);

    auto special = std::make_shared<Special>();
    special->Name = "s";
    special->Score = -4;
    special->Extra = true;

    auto containers = std::make_shared<Containers>();
    containers->Child = MakeInner("c", 2);
    containers->Names =
        std::make_shared<std::vector<Text>>(std::vector<Text>{"a", std::nullopt, "", "b\""});
    containers->Numbers = std::make_shared<std::vector<std::int32_t>>();
    containers->Grid =
        std::make_shared<std::vector<List<std::int32_t>>>(std::vector<List<std::int32_t>>{
            std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, -2}),
            std::make_shared<std::vector<std::int32_t>>(), nullptr});
    containers->Items = std::make_shared<std::vector<std::shared_ptr<Inner>>>(
        std::vector<std::shared_ptr<Inner>>{MakeInner("x", 1), nullptr});
    containers->Raw = R"({"k":[1,"v"]})";
    containers->Small =
        std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 200});
    containers->Levels =
        std::make_shared<std::vector<Level>>(std::vector<Level>{Level::High, Level::Low});

    auto sparse = std::make_shared<Sparse>();
    sparse->Str = "";
    sparse->Flag = true;
    // NaN is not equal to itself, so this member could not pass a comparison of values; comparing
    // the written texts works.
    sparse->Ratio = std::numeric_limits<double>::quiet_NaN();
    sparse->When = kWhen;
    sparse->Numbers = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{5});
    sparse->Child = std::make_shared<Inner>();
    sparse->Lvl = Level::High;

    auto wire = std::make_shared<WireBase>();
    wire->Identifier = "w";
    wire->Stamp = kWhen;
    auto message = std::make_shared<WireMessage>();
    message->Identifier = "m";
    message->Stamp = kWhen;
    message->Count = 3;
    message->Note = "n";
    auto derived = std::make_shared<WireDerived>();
    derived->Identifier = "d";
    derived->Count = -1;
    derived->Extra = true;
    auto quiet = std::make_shared<Quiet>();
    quiet->Identifier = "q";
    auto holder = std::make_shared<Holder>();
    holder->Messages = std::make_shared<std::vector<std::shared_ptr<WireBase>>>(
        std::vector<std::shared_ptr<WireBase>>{wire, nullptr, std::make_shared<WireBase>()});
    auto failing = std::make_shared<Failing>();
    failing->Identifier = "f";
    auto loose = std::make_shared<Loose>();
    loose->Value = -9;

    // Most classes come twice, once as constructed and once filled, so null and empty members make
    // the round trip as well as real values.
    const std::vector<std::shared_ptr<Described>> samples = {
        std::make_shared<Inner>(),
        MakeInner("i", 1),
        std::make_shared<Special>(),
        special,
        std::make_shared<Scalars>(),
        scalars,
        std::make_shared<Containers>(),
        containers,
        std::make_shared<Sparse>(),
        sparse,
        std::make_shared<WireBase>(),
        wire,
        std::make_shared<WireMessage>(),
        message,
        std::make_shared<WireDerived>(),
        derived,
        quiet,
        std::make_shared<Holder>(),
        holder,
        failing,
        loose,
    };
    // The four combinations of the two switches of the writer. Each text is read back by the same
    // reader, which is not told how it was written.
    const SerializationArguments options[] = {
        {false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& sample : samples) {
        // The samples are held by their common base, so the class is taken from the object itself;
        // the read then creates that class from its description alone.
        const ClassDesc& desc = sample->GetClassDesc();
        for (const SerializationArguments& args : options) {
            if (&desc == &Failing::Desc() && args.EnableCustomSerialization)
                continue;
            const std::string first = Serializer::Serialize(*sample, args);
            const auto read = Deserializer::Deserialize(desc, first);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(&read->GetClassDesc(), &desc);
            // Texts are compared, not members, so a number that is written with fewer digits than
            // it holds passes as long as it is written the same way again.
            EXPECT_EQ(Serializer::Serialize(*read, args), first)
                << desc.Name() << " custom " << args.EnableCustomSerialization << " all "
                << args.EmitAllFields;
        }
    }
}

TEST(TokenizerTest, NodesOfALenientText) {
    // Blanks stand around most tokens here, and a second object follows the first, so the nodes
    // must come out without the blanks and with both objects at the top.
    const auto tree =
        DeserializationObject::Create(R"(  {"a": [1, "x" ,null,[true, []]], "b":{"c":-2} } {} )");
    ASSERT_EQ(tree.Objects().size(), 2u);
    const auto& top = *tree.Objects()[0].object;
    ASSERT_EQ(top.Members.size(), 2u);
    EXPECT_EQ(top.Members[0].Name, "a");
    const auto& a = *top.Members[0].Value.list;
    ASSERT_EQ(a.Objects.size(), 4u);
    // A node keeps the text of a word as it was written, so "1" and "true" are still characters
    // here; converting them to a member's type comes later. A quoted text has lost its quotes, and
    // null has a kind of its own.
    EXPECT_EQ(a.Objects[0].text, "1");
    EXPECT_EQ(a.Objects[1].text, "x");
    EXPECT_EQ(a.Objects[2].kind, NodeValue::Kind::None);
    const auto& inner = *a.Objects[3].list;
    ASSERT_EQ(inner.Objects.size(), 2u);
    EXPECT_EQ(inner.Objects[0].text, "true");
    EXPECT_TRUE(inner.Objects[1].list->Objects.empty());
    const auto& b = *top.Members[1].Value.object;
    ASSERT_EQ(b.Members.size(), 1u);
    EXPECT_EQ(b.Members[0].Value.text, "-2");
    EXPECT_TRUE(tree.Objects()[1].object->Members.empty());
}


// Fresh reads of random records of the family and of the benchmark's records:
// what the writer gives is plain JSON, so the single pass reads it, and it
// reads it as the tree does, as a list and as one record.
template <class R>
std::shared_ptr<R> RandomRecord(std::mt19937_64& rng) {
    auto record = std::make_shared<R>();
    test_kit::json::FillRandomly(*record, rng, 3);
    return record;
}

// Checks a list and a single record of one class, each read as a list and as a record, and adds
// both texts to the collection that the damage test draws from.
template <class R>
void CheckRandomRecords(std::mt19937_64& rng, std::vector<std::string>& texts) {
    auto list = std::make_shared<std::vector<std::shared_ptr<R>>>();
    // Zero to three records, so the empty list comes up too.
    for (auto n = rng() % 4; n > 0; --n) list->push_back(RandomRecord<R>(rng));
    const std::string listText = Serializer::Serialize(list);
    test_kit::json::ExpectSamePaths<ListOf<std::shared_ptr<R>>>(listText, true);
    const std::string one = Serializer::Serialize(RandomRecord<R>(rng));
    test_kit::json::ExpectSamePaths<std::shared_ptr<R>>(one, true);
    // An object without brackets read as a list is a list of one.
    test_kit::json::ExpectSamePaths<ListOf<std::shared_ptr<R>>>(one, true);
    // An empty list has no object, and reading it as one record would throw, so that pairing is
    // left out.
    if (!list->empty())
        test_kit::json::ExpectSamePaths<std::shared_ptr<R>>(listText, true);
    texts.push_back(listText);
    texts.push_back(one);
}

std::vector<std::string> RandomTexts(std::mt19937_64& rng) {
    std::vector<std::string> texts;
    // 60 rounds of six classes with two texts each give 720 texts, and each has been checked
    // undamaged before a caller gets it.
    for (int round = 0; round < 60; ++round) {
        CheckRandomRecords<Scalars>(rng, texts);
        CheckRandomRecords<Containers>(rng, texts);
        CheckRandomRecords<Sparse>(rng, texts);
        CheckRandomRecords<Special>(rng, texts);
        CheckRandomRecords<WireDerived>(rng, texts);
        CheckRandomRecords<bench_records::Player>(rng, texts);
    }
    return texts;
}

TEST(ReadPathsTest, RandomRecordsReadAlikeBothWays) {
    std::mt19937_64 rng(21);
    // The checks happen while the texts are made, so the returned texts are not needed here.
    RandomTexts(rng);
}

// Texts the writer never gives: whatever the single pass reads of a damaged
// text, the tree reads alike (it gives up on the rest, and the tree decides).
TEST(ReadPathsTest, DamagedTextsReadAlikeWhenTheSinglePassReadsThem) {
    std::mt19937_64 rng(23);
    const std::vector<std::string> texts = RandomTexts(rng);
    constexpr std::string_view kInserted[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", " ", "\n",
                                              "null", "true", "-", "1", ".5", "e9", "\"x\":", "{}", "[]", "\x01"};
    // Each round damages a copy of one text with one to three edits, so a text may have faults
    // that meet or cancel out.
    for (int round = 0; round < 3000; ++round) {
        std::string text = texts[rng() % texts.size()];
        for (auto edits = 1 + rng() % 3; edits > 0; --edits) {
            // Earlier edits can erase a short text such as [] completely, and a remainder by zero
            // is undefined, so an empty text is edited at position 0.
            const std::size_t at = text.empty() ? 0 : rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    // Removes one to three bytes; erase stops at the end of the text by itself, so
                    // a position near the end needs no check.
                    text.erase(at, 1 + rng() % 3);
                    break;
                case 1:
                    text.insert(at, kInserted[rng() % std::size(kInserted)]);
                    break;
                default:
                    // Repeats up to 11 bytes right where they stand. The piece is a copy made by
                    // substr, so inserting it into the same string is well defined.
                    text.insert(at, text.substr(at, rng() % 12));  // a key or value twice
                    break;
            }
        }
        // The text is read as these three types whatever class it was written from, so many keys
        // are unknown to the type or have another shape there. The last argument is false because
        // a damaged text may be one the single pass gives up on.
        test_kit::json::ExpectSamePaths<ListOf<std::shared_ptr<Containers>>>(text, false);
        test_kit::json::ExpectSamePaths<std::shared_ptr<Scalars>>(text, false);
        test_kit::json::ExpectSamePaths<ListOf<std::shared_ptr<bench_records::Player>>>(text, false);
    }
}

// The shapes where the tree's lenient rules read what plain JSON would not
// say: the single pass leaves each to the tree.
TEST(ReadPathsTest, TheSinglePassLeavesLenientShapesToTheTree) {
    const std::string_view texts[] = {
        R"([null,{"name":"a"}])",          // a top-level value that is not an object is dropped
        R"({"name":"a"} {"name":"b"})",    // two top-level objects
        R"({"name":"a",})",                // a trailing comma
        R"({"name":"a" "score":1})",       // no comma
        R"({"name":1 2})",                 // two words
        R"({"name":})",                    // no value
        R"({"child":"x"})",                // a text where a record is declared
        R"({"numbers":{}})",               // an object where an array is declared
        R"({"raw":{}})",                   // an object where a text is declared
        R"({"name":"a")",                  // not closed
        "\xef\xbb\xbf{}",                  // a byte order mark
    };
    for (const std::string_view text : texts) {
        // A new list for each text, so nothing a refused read may have stored is carried into the
        // next one.
        auto list = std::make_shared<std::vector<std::shared_ptr<Containers>>>();
        EXPECT_FALSE(detail::ReadSinglePass(
            text, reflection::Slot{&reflection::TypeOf<ListOf<std::shared_ptr<Containers>>>(), &list}))
            << text;
        test_kit::json::ExpectSamePaths<ListOf<std::shared_ptr<Containers>>>(text, false);
    }
    // A well-formed text that is one level too deep: kMaxDepth wrappers and the innermost {}.
    // Containers knows "child" but the Inner below it does not, so most of the levels lie in a
    // value that is skipped, and they count all the same.
    std::string deep;
    for (std::size_t i = 0; i < DeserializationObject::kMaxDepth; ++i) deep += R"({"child":)";
    deep += "{}";
    for (std::size_t i = 0; i < DeserializationObject::kMaxDepth; ++i) deep += "}";
    std::shared_ptr<Containers> record;
    EXPECT_FALSE(
        detail::ReadSinglePass(deep, reflection::Slot{&reflection::TypeOf<std::shared_ptr<Containers>>(), &record}));
}

}  // namespace
}  // namespace common::json
