/*
 * Compares the writer's output with exact expected texts, so member order, number forms and null
 * handling are all pinned, and a change in any of them shows up as a failed comparison. Many
 * results also go through nlohmann's strict parser, a second opinion that doesn't depend on the
 * expected strings. The records come from test_records.h, apart from one defined here for odd
 * keys. The later tests leave records aside and check the escaping of texts and its inverse, first
 * on fixed cases and then on random texts in both directions against nlohmann. One test changes
 * the time zone of the whole process.
 */
#include "common/json/serializer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>

#include "common/json/test_records.h"
#include "platform/errors/errors.h"
#include "platform/text/utf.h"

namespace common::json {
namespace {

using namespace test_records;

// A strict RFC 8259 parser accepts the text.
void ExpectStrictJson(const std::string& text) {
    // accept() reports bad text by returning false instead of throwing, and the text is printed on
    // failure. NaN and Infinity would fail here, so the tests that write them don't call this.
    EXPECT_TRUE(nlohmann::json::accept(text)) << text;
}

// With the second flag off even a self-writing class is written from its descriptions.
const SerializationArguments kDescriptionsOnly{false, false};

TEST(SerializerTest, ScalarsAtTheirDefaults) {
    const std::string json = Serializer::Serialize(Scalars{});
    // An unset date-time is midnight on 1 January of year 1: month 01, day 01, year 0001, then
    // nine zeros for the time and milliseconds.
    EXPECT_EQ(json,
              R"({"text":null,"flag":false,"i8":0,"u8":0,"i16":0,"u16":0,"i32":0,"u32":0,"i64":0,"u64":0,)"
              R"("f":0,"d":0,"when":"01010001000000000","bytes":null,"lvl":0})");
    ExpectStrictJson(json);
}

TEST(SerializerTest, ScalarsAtTheirExtremes) {
    Scalars s;
    const std::string text = "q\"b\\t\tn\nr\rc\x01\x1f\x7f\xc3\xa9";
    s.Str = text;
    s.Flag = true;
    s.I8 = std::numeric_limits<std::int8_t>::min();
    s.U8 = std::numeric_limits<std::uint8_t>::max();
    s.I16 = std::numeric_limits<std::int16_t>::min();
    s.U16 = std::numeric_limits<std::uint16_t>::max();
    s.I32 = std::numeric_limits<std::int32_t>::min();
    s.U32 = std::numeric_limits<std::uint32_t>::max();
    s.I64 = std::numeric_limits<std::int64_t>::min();
    s.U64 = std::numeric_limits<std::uint64_t>::max();
    // Eight digits are one more than a float keeps, so the value is rounded to seven and takes the
    // exponent form: 1.234568E+07.
    s.F = 12345678.0f;
    s.D = 1.0 / 3;
    // Written as 03012024130509007, which reads as 1 March 2024, 13:05:09.007.
    s.When = kWhen;
    // Six bytes make two full Base64 groups, so there is no padding: 0, 1, 2 give AAEC and 253,
    // 254, 255 give /f7/. The slash is not escaped.
    s.Bytes = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0, 1, 2, 253, 254, 255});
    s.Lvl = static_cast<Level>(7);
    const std::string json = Serializer::Serialize(s);
    EXPECT_EQ(json,
              "{\"text\":\"q\\\"b\\\\t\\tn\\nr\\rc\\u0001\\u001f\x7f\xc3\xa9\",\"flag\":true,\"i8\":-128,\"u8\":255,"
              "\"i16\":-32768,\"u16\":65535,\"i32\":-2147483648,\"u32\":4294967295,"
              "\"i64\":-9223372036854775808,\"u64\":18446744073709551615,\"f\":1.234568E+07,"
              "\"d\":0.333333333333333,\"when\":\"03012024130509007\",\"bytes\":\"AAEC/f7/\",\"lvl\":7}");
    ExpectStrictJson(json);
    EXPECT_EQ(nlohmann::json::parse(json)["text"].get<std::string>(), text);
}

TEST(SerializerTest, FloatingPointValues) {
    struct Case {
        double d;
        float f;
        const char* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The limits of the plain form: 1e7f needs eight digits, past the seven of a float, and 1e15
    // needs sixteen, past the fifteen of a double, so both switch to exponents. Negative zero
    // loses its sign.
    const Case cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), "\"f\":NaN,\"d\":NaN"},
        {inf, static_cast<float>(inf), "\"f\":Infinity,\"d\":Infinity"},
        {-inf, static_cast<float>(-inf), "\"f\":-Infinity,\"d\":-Infinity"},
        {0.00001, 0.1f, "\"f\":0.1,\"d\":1E-05"},
        {-0.0, -0.0f, "\"f\":0,\"d\":0"},
        {1e15, 1e7f, "\"f\":1E+07,\"d\":1E+15"},
        {-2.5, 1.5f, "\"f\":1.5,\"d\":-2.5"},
    };
    for (const Case& c : cases) {
        Scalars s;
        s.F = c.f;
        s.D = c.d;
        const std::string json = Serializer::Serialize(s);
        // Searches for the two members instead of comparing the whole text. The strict parser is
        // left out because NaN and Infinity are not legal JSON.
        EXPECT_NE(json.find(c.expected), std::string::npos) << json;
    }
}

TEST(SerializerTest, LocalDateTimesAreWrittenInUtc) {
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC, and summer time runs
    // from the last Sunday of March to the last Sunday of October. The setting stays for the rest
    // of the process, so later tests that use local times see this zone.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library read TZ again; without it a zone loaded earlier could stay in use.
    tzset();
    Scalars s;
    // Noon on 1 July falls in summer time, two hours ahead of UTC, so the text must say 10:00.
    s.When = DateTime::FromCivil(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_NE(Serializer::Serialize(s).find("\"when\":\"07012024100000000\""), std::string::npos);
    EXPECT_EQ(Serializer::SerializeDateTime(kWhen), "03012024130509007");
}

TEST(SerializerTest, ContainersAbsentAndFilled) {
    Containers empty;
    std::string json = Serializer::Serialize(empty);
    EXPECT_EQ(json,
              R"({"child":null,"names":null,"numbers":null,"grid":null,"items":null,"raw":null,"small":null,)"
              R"("levels":null})");
    ExpectStrictJson(json);

    Containers c;
    // Child is also held as an Inner elsewhere, but this object has one member more. The expected
    // text puts "extra" before "name" and "score": a class's own members come ahead of its base's.
    auto special = std::make_shared<Special>();
    special->Name = "c";
    special->Score = 2;
    special->Extra = true;
    c.Child = special;  // written by its run-time class
    c.Names = std::make_shared<std::vector<Text>>(std::vector<Text>{"a", std::nullopt, "b\""});
    c.Numbers = std::make_shared<std::vector<std::int32_t>>();
    // Three rows for three outcomes: a filled list gives [1,-2], an empty one [], and an absent
    // one null.
    c.Grid = std::make_shared<std::vector<List<std::int32_t>>>();
    c.Grid->push_back(std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, -2}));
    c.Grid->push_back(std::make_shared<std::vector<std::int32_t>>());
    c.Grid->push_back(nullptr);
    auto inner = std::make_shared<Inner>();
    inner->Name = "x";
    inner->Score = 1;
    c.Items = std::make_shared<std::vector<std::shared_ptr<Inner>>>(std::vector<std::shared_ptr<Inner>>{inner, nullptr});
    // JSON held as text is not spliced in as an object. It is written as a string, with its quotes
    // escaped.
    c.Raw = R"({"k":[1,"v"]})";
    // Filled from the same vector type as Scalars::Bytes, yet expected as a list of numbers and
    // not as Base64.
    c.Small = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 200});
    c.Levels = std::make_shared<std::vector<Level>>(std::vector<Level>{Level::High, Level::Low});
    json = Serializer::Serialize(c);
    EXPECT_EQ(json,
              R"({"child":{"extra":true,"name":"c","score":2},"names":["a",null,"b\""],"numbers":[],)"
              R"("grid":[[1,-2],[],null],"items":[{"name":"x","score":1},null],"raw":"{\"k\":[1,\"v\"]}",)"
              R"("small":[1,200],"levels":[1,0]})");
    ExpectStrictJson(json);
}

// A key that needs escaping is written escaped, first or after another member.
struct OddKeys : reflection::Described {
    // Distinct values tie each key in the output to its member.
    std::int32_t A = 1;
    std::int32_t B = 2;
    std::int32_t C = 3;
    static const reflection::ClassDesc& Desc() {
        // The second argument of Member is the key that reaches the JSON; the first does not
        // appear there. The third key holds a backslash, an s and a tab, so it must come out as
        // b\\s\t.
        static const reflection::ClassDesc& d = *new reflection::ClassDesc(reflection::ClassBuilder<OddKeys>("OddKeys")
                                                   .DataContract()
                                                   .Member<&OddKeys::A>("A", "q\"k")
                                                   .Member<&OddKeys::B>("B", "plain")
                                                   .Member<&OddKeys::C>("C", "b\\s\t")
                                                   .Build());
        return d;
    }
    const reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

TEST(SerializerTest, KeysAreWrittenEscaped) {
    const std::string json = Serializer::Serialize(OddKeys{});
    EXPECT_EQ(json, R"({"q\"k":1,"plain":2,"b\\s\t":3})");
    ExpectStrictJson(json);
}

TEST(SerializerTest, EmitDefaultOffLeavesDefaultsOut) {
    EXPECT_EQ(Serializer::Serialize(Sparse{}), "{}");

    Sparse s;
    s.Str = "";  // present: not a default
    s.Flag = true;
    s.Ratio = -0.0;  // equals zero
    s.When = kWhen;
    // An empty list and a fresh child are present, so neither counts as a default, just like the
    // empty text. The child still shows "name":null and "score":0, because leaving defaults out is
    // decided per member and does not pass down to nested records.
    s.Numbers = std::make_shared<std::vector<std::int32_t>>();
    s.Child = std::make_shared<Inner>();
    const std::string json = Serializer::Serialize(s);
    EXPECT_EQ(json,
              R"({"text":"","flag":true,"when":"03012024130509007","nums":[],"child":{"name":null,"score":0}})");
    ExpectStrictJson(json);

    Sparse n;
    n.Ratio = std::numeric_limits<double>::quiet_NaN();  // not equal to zero
    EXPECT_EQ(Serializer::Serialize(n), R"({"r":NaN})");
}

// Leaves the note unset, so that "note" shows up only when a self-writer is asked to emit all
// fields.
WireMessage MakeMessage() {
    WireMessage m;
    m.Identifier = "a";
    m.Stamp = kWhen;
    m.Count = 3;
    return m;
}

TEST(SerializerTest, SelfWritingClassOverADescribedBase) {
    const WireMessage m = MakeMessage();
    struct Case {
        SerializationArguments args;
        const char* expected;
    };
    // The four cases cross both flags. EmitAllFields reaches SerializeJson, which then adds
    // "note":null; with custom writing off the flag changes nothing here, as the descriptions
    // yield no "note" at all.
    const Case cases[] = {
        // The base keys come twice: from the writer, then from the base's description.
        {SerializationArguments::DEFAULT,
         R"({"id":"a","ts":"03012024130509007","cnt":3,"id":"a","ts":"03012024130509007"})"},
        {{true, true},
         R"({"id":"a","ts":"03012024130509007","cnt":3,"note":null,"id":"a","ts":"03012024130509007"})"},
        // Custom writing off: everything from the descriptions, own members first.
        {kDescriptionsOnly, R"({"cnt":3,"id":"a","ts":"03012024130509007"})"},
        {{true, false}, R"({"cnt":3,"id":"a","ts":"03012024130509007"})"},
    };
    for (const Case& c : cases) {
        const std::string json = Serializer::Serialize(m, c.args);
        EXPECT_EQ(json, c.expected);
        // Repeated keys are still valid JSON grammar, so the strict parser accepts the doubled
        // "id" and "ts".
        ExpectStrictJson(json);
    }
}

TEST(SerializerTest, DescribedMembersComeFromTheFirstBaseThatDoesNotWriteItself) {
    // Two self-writing levels above a described base. The count runs on through both writers,
    // giving id, ts, cnt, x, and the base's described members then follow after a comma.
    WireDerived d;
    d.Identifier = "a";
    d.Stamp = kWhen;
    d.Count = 3;
    d.Extra = true;
    EXPECT_EQ(Serializer::Serialize(d),
              R"({"id":"a","ts":"03012024130509007","cnt":3,"x":true,"id":"a","ts":"03012024130509007"})");
    // From the descriptions alone the order is reversed by level: the most derived class first,
    // the base last.
    EXPECT_EQ(Serializer::Serialize(d, kDescriptionsOnly), R"({"x":true,"cnt":3,"id":"a","ts":"03012024130509007"})");

    // A writer that writes nothing: no comma before the described members.
    Quiet q;
    q.Identifier = "q";
    EXPECT_EQ(Serializer::Serialize(q), R"({"id":"q","ts":"01010001000000000"})");
}

TEST(SerializerTest, NestedSelfWritersAreWrittenByTheirRunTimeClass) {
    Holder h;
    auto plain = std::make_shared<WireBase>();
    plain->Identifier = "p";
    // The list is declared over WireBase but its second element is a WireMessage. Only that one
    // gets "cnt" and the repeated keys, which shows that the element's real class decides.
    h.Messages = std::make_shared<std::vector<std::shared_ptr<WireBase>>>(
        std::vector<std::shared_ptr<WireBase>>{plain, std::make_shared<WireMessage>(MakeMessage())});
    const std::string json = Serializer::Serialize(h);
    EXPECT_EQ(json, R"({"m":[{"id":"p","ts":"01010001000000000"},)"
                    R"({"id":"a","ts":"03012024130509007","cnt":3,"id":"a","ts":"03012024130509007"}]})");
    ExpectStrictJson(json);
}

TEST(SerializerTest, BareValuesAndTopLevelLists) {
    EXPECT_EQ(Serializer::Serialize(nullptr), "null");
    EXPECT_EQ(Serializer::Serialize(std::shared_ptr<Inner>()), "null");
    // The cast gives the null a record pointer type; a plain nullptr takes a different branch of
    // Serialize.
    EXPECT_EQ(Serializer::Serialize(static_cast<const Inner*>(nullptr)), "null");
    // Absence is checked before the kind of value, so an empty text gives null, while a present
    // one, below, gives {}.
    EXPECT_EQ(Serializer::Serialize(Text{}), "null");
    EXPECT_EQ(Serializer::Serialize(List<Text>{}), "null");
    EXPECT_EQ(Serializer::Serialize(42), "{}");
    EXPECT_EQ(Serializer::Serialize(Text{"x"}), "{}");
    EXPECT_EQ(Serializer::Serialize(std::make_shared<std::vector<Text>>()), "[]");
    EXPECT_EQ(Serializer::Serialize(std::make_shared<std::vector<Text>>(std::vector<Text>{"a", "b"})), R"(["a","b"])");
    // A top-level byte array is a list; only a member or element is Base64.
    EXPECT_EQ(Serializer::Serialize(std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2})),
              "[1,2]");
    auto inner = std::make_shared<Inner>();
    EXPECT_EQ(Serializer::Serialize(inner), R"({"name":null,"score":0})");
    EXPECT_EQ(Serializer::Serialize(inner.get()), R"({"name":null,"score":0})");
}

TEST(SerializerTest, ContainerAppendsToItsBuffer) {
    // The text already in the buffer must survive, since the container appends to it and never
    // clears it.
    std::string buffer = "x=";
    SerializationContainer container(buffer, SerializationArguments::DEFAULT);
    Serializer::Serialize(std::make_shared<Inner>(), container);
    EXPECT_EQ(buffer, R"(x={"name":null,"score":0})");
}

TEST(SerializerTest, FailuresReachTheCallerAndKeepWhatWasWritten) {
    std::string buffer;
    SerializationContainer container(buffer, SerializationArguments::DEFAULT);
    // This class throws after writing its first member. The buffer keeps the opening brace and
    // that member with no closing brace, so a caller that wants to go on using the buffer has to
    // cut it back itself.
    Failing f;
    f.Identifier = "a";
    EXPECT_THROW(Serializer::Serialize(f, container), platform::errors::InvalidOperationError);
    EXPECT_EQ(buffer, R"({"id":"a")");

    EXPECT_EQ(Serializer::Serialize(Loose{}), R"({"v":1})");  // top level: object form
    EXPECT_THROW(Serializer::Serialize(HasLoose{}), platform::errors::NotSupportedError);
}

TEST(JsonStringTest, Encode) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a\"b", "a\\\"b"},
        {"a\nb", "a\\nb"},
        {"\t\r\\", "\\t\\r\\\\"},
        {std::string("\0\x01\x08\x0c\x1f", 5), "\\u0000\\u0001\\u0008\\u000c\\u001f"},
        {"\x7f\xc3\xa9\xf0\x9f\x98\x80 /", "\x7f\xc3\xa9\xf0\x9f\x98\x80 /"},
        // Longer texts are scanned in blocks: escapes at both ends of a block,
        // in a later block and in the tail; the bytes beside the escaped
        // range (0x20, 0x7f and above) copied.
        {"\"123456789abcde\\" "0123456789abcdef" "\x1f\x20\x7f\x80\xff" "0123456789a\n" "tail\t",
         "\\\"123456789abcde\\\\" "0123456789abcdef" "\\u001f\x20\x7f\x80\xff" "0123456789a\\n" "tail\\t"},
        {std::string(40, 'x'), std::string(40, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Serializer::EncodeJSONString(c.text), c.expected);
        // The leading ">" proves that this overload appends to its output and doesn't replace it.
        std::string out = ">";
        Serializer::EncodeJSONString(c.text, out);
        EXPECT_EQ(out, ">" + c.expected);
    }
}

TEST(JsonStringTest, Decode) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The pair d83d, de00 joins as 0x10000 + 0x3d * 0x400 + 0x200 = U+1F600, four bytes in UTF-8.
    // In the wrong order each half becomes U+FFFD (ef bf bd). Some expected literals are split
    // because a following "A" would be read as part of the hexadecimal escape.
    const Case cases[] = {
        {"\\\\x", "\\x"},
        {"\\x", "x"},
        {"\\\"q\\\\", "\"q\\"},
        {"\\t\\n\\r", "\t\n\r"},
        {"\\b\\f\\/", "bf/"},
        {"end\\", "end"},
        {"\\u00e9\\u00E9", "\xc3\xa9\xc3\xa9"},
        {"\\u0001\\u001F", "\x01\x1f"},
        {"\\ud83d\\ude00", "\xf0\x9f\x98\x80"},
        {"\\ud83dx", "\xef\xbf\xbdx"},
        {"\\ude00\\ud83d", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"\\ud83d\\u0041", "\xef\xbf\xbd" "A"},
        {"\\u12", "u12"},
        {"\\u12g4", "u12g4"},
        {"\\U0041", "U0041"},
        {"\\ud83d\\Ude00", "\xef\xbf\xbd" "Ude00"},  // only the reader joins "\U" pairs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Serializer::DecodeJSONString(c.text), c.expected) << c.text;
        std::string out = ">";
        Serializer::DecodeJSONString(c.text, out);
        EXPECT_EQ(out, ">" + c.expected);
    }
}

// Random text over the characters that matter to escaping, plus any byte.
std::string RandomBytes(std::mt19937& rng) {
    // Backslashes, "u" and hexadecimal digits are frequent here, so texts that look like escapes,
    // whole or cut short, turn up by chance and must come back as plain characters.
    static constexpr char kSpecial[] = "\\\"u0aAfFdD\t\n\r\x01\x1f ";
    // sizeof counts the closing NUL, so subtracting 2 gives the index of the last real character,
    // the space.
    std::uniform_int_distribution<int> len(0, 24), pick(0, 3), byte(0, 255), special(0, sizeof kSpecial - 2);
    std::string s;
    for (int n = len(rng); n > 0; --n) {
        // About one character in four is an arbitrary byte, so the result is often not valid
        // UTF-8.
        s.push_back(pick(rng) == 0 ? static_cast<char>(byte(rng)) : kSpecial[special(rng)]);
    }
    return s;
}

// Random valid UTF-8: controls, ASCII, and code points of every length.
std::string RandomText(std::mt19937& rng, bool skip_b_and_f) {
    std::uniform_int_distribution<int> len(0, 24), range(0, 3);
    std::uniform_int_distribution<std::uint32_t> control(0, 0x1f), ascii(0x20, 0x7f), bmp(0x80, 0xFFFF),
        astral(0x10000, 0x10FFFF);
    std::string s;
    for (int n = len(rng); n > 0; --n) {
        char32_t cp;
        switch (range(rng)) {
            case 0: cp = control(rng); break;
            case 1: cp = ascii(rng); break;
            case 2: cp = bmp(rng); break;
            default: cp = astral(rng); break;
        }
        // Surrogates are not characters and have no valid UTF-8 form. A skipped draw still uses up
        // a turn, so the text may be shorter than the length drawn.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        if (skip_b_and_f && (cp == '\b' || cp == '\f')) continue;
        platform::text::AppendUtf8(s, cp);
    }
    return s;
}

TEST(JsonStringTest, PropertyRoundTripAndStrictValidity) {
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 rng(20240301);
    for (int i = 0; i < 5000; ++i) {
        const std::string bytes = RandomBytes(rng);
        // Arbitrary bytes are checked against our own inverse alone; nlohmann would reject those
        // that aren't valid UTF-8.
        ASSERT_EQ(Serializer::DecodeJSONString(Serializer::EncodeJSONString(bytes)), bytes);

        // What we write, a standard peer reads back unchanged.
        const std::string text = RandomText(rng, false);
        const std::string quoted = "\"" + Serializer::EncodeJSONString(text) + "\"";
        ASSERT_EQ(Serializer::DecodeJSONString(Serializer::EncodeJSONString(text)), text);
        nlohmann::json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(quoted)) << quoted;
        ASSERT_EQ(parsed.get<std::string>(), text);

        // What a standard peer writes with \u escapes everywhere (outside \b and
        // \f, which our inverse reads as the letters), we decode unchanged.
        const std::string other = RandomText(rng, true);
        const std::string dumped = nlohmann::json(other).dump(-1, ' ', true);
        // Cuts off the quotes that dump() puts around the text, since the decoder takes the
        // content alone. Even an empty text dumps as two quotes, so the length can't go below
        // zero.
        ASSERT_EQ(Serializer::DecodeJSONString(std::string_view(dumped).substr(1, dumped.size() - 2)), other)
            << dumped;
    }
}

}  // namespace
}  // namespace common::json
