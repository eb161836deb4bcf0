// The header text form of a status: "<code> key:tag:value,key:tag:value".

#include <array>

#include "common/json/serializer.h"
#include "network/core/status/request_status.h"
#include "platform/text/number_text.h"
#include "platform/text/white_space.h"

namespace network::core::status {
namespace {

using platform::text::TrimAsciiWhiteSpace;
using Reader = bool (*)(std::string_view text, StatusValue& value);

// Writes `value` only after a successful parse, and assigning a T selects the alternative of
// exactly that type. The tag therefore sets both kind and range: 256 under the byte tag gives
// false.
template <class T>
bool TypeDeserializeTryParse(std::string_view text, StatusValue& value) {
    const auto parsed = platform::text::ParseNumber<T>(text, platform::text::NumberStyle::Any);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

// A quoted text is unescaped; anything else still reads, as an absent value.
bool TypeDeserializeString(std::string_view text, StatusValue& value) {
    constexpr char quote = RequestStatus::SERIALIZE_CHAR_QUOTES;
    // A lone quote is its own front and back, so without the size test it would be read as an
    // empty text.
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) {
        std::string decoded;
        common::json::Serializer::DecodeJSONString(text.substr(1, text.size() - 2), decoded);
        value = std::move(decoded);
    } else {
        value = std::monostate{};
    }
    // True even for an absent value, so TryDeserialize stores the key: after `k:st:bare` the key
    // is there, but TryGetValue finds nothing to give.
    return true;
}

// Writing reaches an entry by position through TagOf, reading by tag through FindType, so both
// directions share one table.
struct TypeEntry {
    std::string_view tag;
    Reader read;
};

// Indexed by the StatusValue alternative minus one (the tags follow the alternatives' order).
constexpr std::array<TypeEntry, 11> kTypes{{
    {RequestStatus::SERIALIZE_TYPE_BYTE, &TypeDeserializeTryParse<std::uint8_t>},
    {RequestStatus::SERIALIZE_TYPE_SBYTE, &TypeDeserializeTryParse<std::int8_t>},
    {RequestStatus::SERIALIZE_TYPE_SHORT, &TypeDeserializeTryParse<std::int16_t>},
    {RequestStatus::SERIALIZE_TYPE_USHORT, &TypeDeserializeTryParse<std::uint16_t>},
    {RequestStatus::SERIALIZE_TYPE_INT, &TypeDeserializeTryParse<std::int32_t>},
    {RequestStatus::SERIALIZE_TYPE_UINT, &TypeDeserializeTryParse<std::uint32_t>},
    {RequestStatus::SERIALIZE_TYPE_LONG, &TypeDeserializeTryParse<std::int64_t>},
    {RequestStatus::SERIALIZE_TYPE_ULONG, &TypeDeserializeTryParse<std::uint64_t>},
    {RequestStatus::SERIALIZE_TYPE_FLOAT, &TypeDeserializeTryParse<float>},
    {RequestStatus::SERIALIZE_TYPE_DOUBLE, &TypeDeserializeTryParse<double>},
    {RequestStatus::SERIALIZE_TYPE_STRING, &TypeDeserializeString},
}};

// The pointer is there only to deduce Ts and is never dereferenced. T has to be one of the
// alternatives, as the loop has no other end.
template <class T, class... Ts>
constexpr std::size_t AlternativeIndex(const std::variant<Ts...>*) {
    constexpr bool matches[] = {std::is_same_v<T, Ts>...};
    std::size_t i = 0;
    while (!matches[i]) ++i;
    return i;
}

// Alternative 0 has no tag, hence the minus one: std::uint8_t is alternative 1 and takes
// kTypes[0]. An alternative added or moved among the tagged ones needs the same change in kTypes,
// or values go out under a wrong tag.
template <class T>
constexpr std::string_view TagOf() {
    return kTypes[AlternativeIndex<T>(static_cast<const StatusValue*>(nullptr)) - 1].tag;
}

// Appends "tag:value text" for a value that has a tag; false (nothing appended) otherwise.
bool AppendTypedValue(std::string& out, const StatusValue& value) {
    return std::visit(
        [&](const auto& v) -> bool {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::same_as<V, std::monostate>) {
                return false;
            } else if constexpr (std::same_as<V, EnumValue>) {
                // The integer inside is wrapped again as a plain StatusValue, so an enumeration
                // over std::uint16_t with value 60000 is written as `us:60000` and reads back as
                // an integer.
                return std::visit([&](auto i) { return AppendTypedValue(out, StatusValue(i)); }, v.value);
            } else {
                out.append(TagOf<V>());
                out.push_back(RequestStatus::SERIALIZE_SPLIT_VALUE_PARTS);
                if constexpr (std::same_as<V, std::string>) {
                    out.push_back(RequestStatus::SERIALIZE_CHAR_QUOTES);
                    // Escaping the quotes inside keeps the text in one piece for SplitQuoteString:
                    // a,b:c"d is written as "a,b:c\"d".
                    common::json::Serializer::EncodeJSONString(v, out);
                    out.push_back(RequestStatus::SERIALIZE_CHAR_QUOTES);
                } else if constexpr (std::same_as<V, float>) {
                    platform::text::AppendFloat(out, v);
                } else if constexpr (std::same_as<V, double>) {
                    platform::text::AppendDouble(out, v);
                } else {
                    platform::text::AppendInteger(out, v);
                }
                return true;
            }
        },
        value);
}

// Tags are compared exactly, case included. Null means an unknown tag, for which TryDeserialize
// drops the entry.
const TypeEntry* FindType(std::string_view tag) {
    for (const auto& entry : kTypes) {
        if (entry.tag == tag) return &entry;
    }
    return nullptr;
}

}  // namespace

std::string RequestStatus::Serialize(const RequestStatus& status) {
    std::string out = RequestStatusCodeExtensions::Serialize(status.code_);
    // Written even when no values follow, so a bare 200 becomes "200 " with a trailing space.
    out.push_back(' ');
    if (!status.values_) return out;
    bool first = true;
    for (const auto& [key, value] : *status.values_) {
        // Taken before the separator, so that the resize below removes separator, key and colon
        // together. `first` stays true until an entry is really written, which keeps a comma from
        // leading the list.
        const std::size_t mark = out.size();
        if (!first) out.push_back(SERIALIZE_SPLIT_VALUES);
        out.append(key);
        out.push_back(SERIALIZE_SPLIT_VALUE_PARTS);
        if (AppendTypedValue(out, value)) {
            first = false;
        } else {
            out.resize(mark);  // no tag: the entry and its separator are left out
        }
    }
    return out;
}

// Only a bad code fails the whole text; a bad entry is skipped and the rest is kept. The caller's
// status is reset at once, so after a failure it holds the default and none of its old values.
bool RequestStatus::TryDeserialize(std::string_view str, RequestStatus& status) {
    status = RequestStatus();
    const std::string_view text = TrimAsciiWhiteSpace(str);
    // Only digits count, so a sign leaves an empty number and the read fails. No space is needed
    // after the code: "200abc:i:1" gives 200 and the key abc.
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    const auto code = platform::text::ParseNumber<std::int16_t>(text.substr(0, digits));
    if (!code) return false;

    RequestStatus result(static_cast<RequestStatusCode>(*code));
    const std::string_view rest = TrimAsciiWhiteSpace(text.substr(digits));
    if (!rest.empty()) {
        for (const std::string_view piece : SplitQuoteString(rest, SERIALIZE_SPLIT_VALUES)) {
            const auto parts = SplitQuoteString(piece, SERIALIZE_SPLIT_VALUE_PARTS);
            // `two:i` has two parts and `four:i:1:2` has four, so both are dropped. So is `k:st:`,
            // because the split yields no empty last piece.
            if (parts.size() != 3) continue;
            const std::string_view key = TrimAsciiWhiteSpace(parts[0]);
            const std::string_view tag = TrimAsciiWhiteSpace(parts[1]);
            if (key.empty() || tag.empty()) continue;
            const TypeEntry* type = FindType(tag);
            if (!type) continue;
            StatusValue value;
            // Trimming first puts the quotes at the very ends, where TypeDeserializeString looks
            // for them.
            if (!type->read(TrimAsciiWhiteSpace(parts[2]), value)) continue;
            result.SetValue(key, std::move(value));
        }
    }
    status = std::move(result);
    return true;
}

// The pieces are views into `arg` and last only as long as its characters do. Quotes and
// backslashes stay in them, and after an unclosed quote the rest is one piece.
std::vector<std::string_view> RequestStatus::SplitQuoteString(std::string_view arg, char split) {
    std::vector<std::string_view> pieces;
    bool quoted = false;
    bool escaped = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const char c = arg[i];
        if (escaped) {
            escaped = false;  // the escaped character only loses its power over quoting
        } else if (c == '\\') {
            escaped = true;
            continue;
        } else if (c == SERIALIZE_CHAR_QUOTES) {
            quoted = !quoted;
            continue;
        }
        // An escaped character gets here too, so a backslash does not protect a separator outside
        // quotes: `k\,v` splits into `k\` and `v`.
        if (c == split && !quoted) {
            pieces.push_back(arg.substr(start, i - start));
            start = i + 1;
        }
    }
    // Drops only an empty last piece: "a,b," gives two pieces, while ",a" keeps its empty first
    // one.
    if (start < arg.size()) pieces.push_back(arg.substr(start));
    return pieces;
}

}  // namespace network::core::status
