/*
 * Writes described objects as JSON text, guided by their class descriptions, and converts strings
 * to and from their escaped form. SerializeObject writes a key for each member it keeps and hands
 * the value to SerializeValue, which picks the form by type kind and comes back to SerializeObject
 * or SerializeList for nested values. The writers append to the single string that the container
 * holds, so the order of calls is the order of the text. An exception midway leaves what was
 * already appended in that string.
 */
#include "common/json/serializer.h"

#include <array>
#include <cassert>
#include <cstring>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/json/unit_escape.h"
#include "platform/errors/errors.h"
#include "platform/text/base64.h"

namespace common::json {

using reflection::ClassDesc;
using reflection::ConstSlot;
using reflection::Described;
using reflection::MemberDesc;
using reflection::TypeKind;

namespace {

// 0: copied; otherwise the letter after the backslash, or 'u' for \u00XX.
constexpr std::array<char, 256> MakeEscapeTable() {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}
constexpr auto kEscape = MakeEscapeTable();

// The first character from `p` on that is written escaped; `end` when none is.
// Sixteen at a time where the machine can: texts are mostly plain.
const char* FindEscape(const char* p, const char* end) {
#if defined(__SSE2__)
    // The vector tests must select exactly the characters that kEscape marks. Blocks without a hit
    // are skipped without consulting the table, so a character added to the table alone would slip
    // through unescaped here.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1f);
    // A block is loaded only while 16 characters remain, so nothing past the end is read. The
    // table loop below takes the remaining 0 to 15.
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Unsigned c <= 0x1f exactly when max(c, 0x1f) is 0x1f.
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
            _mm_cmpeq_epi8(_mm_max_epu8(chunk, control), control));
        // Bit k of the mask stands for character k, so the lowest set bit is the first hit: a
        // quote at 5 and a newline at 9 give 0x220, and counting trailing zeros gives 5. The count
        // is undefined for 0, hence the test before it.
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    for (; p != end; ++p) {
        if (kEscape[static_cast<unsigned char>(*p)] != 0) return p;
    }
    return end;
}

bool NeedsNoEscape(std::string_view text) { return FindEscape(text.data(), text.data() + text.size()) == text.data() + text.size(); }

}  // namespace

// Appends to `out` without clearing it and without adding quotes. `start` is the first character
// not yet written: each round copies the plain run before the hit, then the escape, and steps past
// the hit. For a"b the rounds append a, then \", and the last line appends b.
void Serializer::EncodeJSONString(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char* start = text.data();
    const char* const end = start + text.size();
    for (const char* p = FindEscape(start, end); p != end; p = FindEscape(start, end)) {
        out.append(start, static_cast<std::size_t>(p - start));
        start = p + 1;
        const auto c = static_cast<unsigned char>(*p);
        if (const char e = kEscape[c]; e == 'u') {
            const char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            out.append(escaped, 6);
        } else {
            const char escaped[2] = {'\\', e};
            out.append(escaped, 2);
        }
    }
    out.append(start, static_cast<std::size_t>(end - start));
}

std::string Serializer::EncodeJSONString(std::string_view text) {
    std::string out;
    // Escaping never shortens a text, so this is the least that is needed; a text without escapes
    // fits without growing.
    out.reserve(text.size());
    EncodeJSONString(text, out);
    return out;
}

// Expects the content without its surrounding quotes and appends to `out`. `start` is the first
// character not yet copied, so plain runs go over in one append when the next backslash or the end
// is reached.
void Serializer::DecodeJSONString(std::string_view text, std::string& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != Constants::BACKSLASH) continue;
        out.append(text.data() + start, i - start);
        // A lone backslash at the end is dropped. Moving `start` to the end keeps the final append
        // from copying it.
        if (i + 1 == text.size()) {
            start = text.size();
            break;
        }
        const char next = text[i + 1];
        start = i + 2;
        switch (next) {
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 'u': {
                const std::size_t end = AppendUnitEscape(text, i + 2, false, out);
                if (end == std::string_view::npos) {
                    out.push_back('u');
                    break;
                }
                start = end;
                break;
            }
            default:
                // This also undoes \" and \\.
                out.push_back(next);
                break;
        }
        // The loop's ++i then lands on `start`. Without this jump the second backslash of an
        // escaped pair would be read as the start of another escape.
        i = start - 1;
    }
    if (start < text.size()) out.append(text.data() + start, text.size() - start);
}

std::string Serializer::DecodeJSONString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    DecodeJSONString(text, out);
    return out;
}

std::string Serializer::SerializeDateTime(platform::time::DateTime value) {
    return platform::time::FormatCompactUtc(value);
}

void Serializer::AppendText(std::string_view text, std::string& out) {
    out.push_back(Constants::STRING_DEFINER);
    EncodeJSONString(text, out);
    out.push_back(Constants::STRING_DEFINER);
}

void Serializer::WriteEmptyObject(SerializationContainer& container) {
    const char empty[2] = {Constants::OBJECT_BEGIN, Constants::OBJECT_END};
    container.StringBuilder().append(empty, 2);
}

void Serializer::AppendKey(std::string& out, bool comma, std::string_view key) {
    // Keys are short and plain: one append when escaping would change nothing.
    char buffer[64];
    // The 4 covers a comma, two quotes and a colon, so keys of up to 60 characters take this path.
    // With a comma, the key id becomes the six characters ,"id": in the buffer.
    if (key.size() + 4 <= sizeof buffer && NeedsNoEscape(key)) {
        char* p = buffer;
        if (comma) *p++ = Constants::GENERIC_SEPARATOR;
        *p++ = Constants::STRING_DEFINER;
        std::memcpy(p, key.data(), key.size());
        p += key.size();
        *p++ = Constants::STRING_DEFINER;
        *p++ = Constants::MEMBER_SEPARATOR;
        out.append(buffer, static_cast<std::size_t>(p - buffer));
        return;
    }
    if (comma) out.push_back(Constants::GENERIC_SEPARATOR);
    AppendText(key, out);
    out.push_back(Constants::MEMBER_SEPARATOR);
}

void Serializer::WriteKey(SerializationContainer& container, std::int32_t& count, std::string_view key) {
    // `count` is the number of members the object has so far; 0 means no comma. The caller must
    // pass the same counter for all members of one object.
    AppendKey(container.StringBuilder(), count > 0, key);
    ++count;
}

// Defines one WriteMember overload for a type T. SerializeValue must accept each type in the list
// that this is applied to.
#define KLD_JSON_WRITE_MEMBER(T)                                                                               \
    void Serializer::WriteMember(SerializationContainer& container, std::int32_t& count, std::string_view key, \
                                 T value) {                                                                    \
        AppendKey(container.StringBuilder(), count > 0, key);                                                  \
        ++count;                                                                                               \
        SerializeValue(value, container);                                                                      \
    }
KLD_JSON_WRITE_MEMBER_KINDS(KLD_JSON_WRITE_MEMBER)
#undef KLD_JSON_WRITE_MEMBER

void Serializer::SerializeObject(const Described& obj, SerializationContainer& container) {
    std::string& out = container.StringBuilder();
    const ClassDesc* desc = &obj.GetClassDesc();
    // A derived class that inherits GetClassDesc would be written with its base's description and
    // lose its own members without notice. The check disappears when NDEBUG is defined.
    assert(desc->Describes(obj) && "a described class must override GetClassDesc");
    out.push_back(Constants::OBJECT_BEGIN);
    bool any = false;
    if (container.Args().EnableCustomSerialization && desc->SelfWriting()) {
        const std::type_info* named = desc->SelfWriterInterface();
        // The cast below is valid only if the description was made for ICustomSerialize. Comparing
        // addresses settles the usual case quickly; the comparison by value is needed because one
        // type can have several type_info objects, for instance across shared libraries.
        if (named != &typeid(ICustomSerialize) && *named != typeid(ICustomSerialize)) {
            throw platform::errors::InvalidOperationError(std::string(desc->Name()) +
                                                          " is described as writing itself through another interface "
                                                          "than ICustomSerialize");
        }
        // The object writes its own members between the braces opened and closed here. A result
        // above 0 means that something was written, so the next member needs a comma. The loop
        // then skips the self-writing classes, leaving the nearest base that does not write
        // itself, or null.
        any = static_cast<const ICustomSerialize*>(desc->SelfWriter(obj))->SerializeJson(container) > 0;
        while (desc && desc->SelfWriting()) desc = desc->Base();
    }
    if (desc) {
        for (const MemberDesc* m : desc->SerializedMembers()) {
            const ConstSlot value = m->Of(obj);
            // Tested before the key is written, so a skipped member leaves neither a key nor a
            // stray comma.
            if (!m->emit_default && m->type->is_default(value.address)) continue;
            if (!m->written_key.empty()) {
                // The prepared key starts with its comma, and !any counts as 1 for the first
                // member, which skips it: from ,"id": the first member appends "id": and later
                // ones append all six characters.
                out.append(m->written_key.data() + !any, m->written_key.size() - !any);
            } else {
                AppendKey(out, any, m->key);
            }
            any = true;
            SerializeValue(value, container);
        }
    }
    out.push_back(Constants::OBJECT_END);
}

void Serializer::SerializeList(ConstSlot list, SerializationContainer& container) {
    std::string& out = container.StringBuilder();
    // The same test that emit_default uses: a member with emit_default off is left out before it
    // gets here, while other such lists, nested ones included, become null.
    if (list.type->is_default(list.address)) {
        out.append(Constants::OBJECT_NULL);
        return;
    }
    out.push_back(Constants::ARRAY_BEGIN);
    reflection::ForEachElement(list, [&](std::size_t i, ConstSlot element) {
        if (i > 0) out.push_back(Constants::GENERIC_SEPARATOR);
        SerializeValue(element, container);
    });
    out.push_back(Constants::ARRAY_END);
}

void Serializer::SerializeValue(ConstSlot value, SerializationContainer& container) {
    using platform::text::AppendInteger;
    std::string& out = container.StringBuilder();
    const reflection::TypeInfo& type = *value.type;
    // Each case returns by itself and there is no default. A new TypeKind needs its own case, or
    // its key would be followed by no value at all.
    switch (type.kind) {
        case TypeKind::Text:
            SerializeValue(value.As<std::optional<std::string>>(), container);
            return;
        case TypeKind::Bool:
            out.append(value.As<bool>() ? "true" : "false");
            return;
        case TypeKind::Int8:
            AppendInteger(out, value.As<std::int8_t>());
            return;
        case TypeKind::UInt8:
            AppendInteger(out, value.As<std::uint8_t>());
            return;
        case TypeKind::Int16:
            AppendInteger(out, value.As<std::int16_t>());
            return;
        case TypeKind::UInt16:
            AppendInteger(out, value.As<std::uint16_t>());
            return;
        case TypeKind::Int32:
            AppendInteger(out, value.As<std::int32_t>());
            return;
        case TypeKind::UInt32:
            AppendInteger(out, value.As<std::uint32_t>());
            return;
        case TypeKind::Int64:
            AppendInteger(out, value.As<std::int64_t>());
            return;
        case TypeKind::UInt64:
            AppendInteger(out, value.As<std::uint64_t>());
            return;
        case TypeKind::Float:
            // Kept apart from double because widening exposes extra digits: 0.1f as a double is
            // 0.10000000149011612.
            platform::text::AppendFloat(out, value.As<float>());
            return;
        case TypeKind::Double:
            platform::text::AppendDouble(out, value.As<double>());
            return;
        case TypeKind::DateTime:
            SerializeValue(value.As<platform::time::DateTime>(), container);
            return;
        case TypeKind::Bytes: {
            const auto& bytes = value.As<reflection::Array<std::uint8_t>>();
            // An absent array gives null, an empty one gives "". Base64 characters never need
            // escaping, so the quotes are added directly.
            if (!bytes) {
                out.append(Constants::OBJECT_NULL);
                return;
            }
            out.push_back(Constants::STRING_DEFINER);
            platform::text::AppendBase64(out, *bytes);
            out.push_back(Constants::STRING_DEFINER);
            return;
        }
        case TypeKind::Enum:
            // Enums are written as their number, not their name.
            AppendInteger(out, type.enumeration->get(value.address));
            return;
        case TypeKind::Record: {
            const Described* record = type.record->peek(value.address);
            if (!record) {
                out.append(Constants::OBJECT_NULL);
                return;
            }
            // The check uses the description of the object actually held, which may be a class
            // derived from the declared one. SerializeObject does not repeat it, so a direct call
            // there skips it.
            if (!record->GetClassDesc().DataContract()) {
                throw platform::errors::NotSupportedError("Type " + std::string(record->GetClassDesc().Name()) +
                                                          " is not a data contract and cannot be written as JSON");
            }
            SerializeObject(*record, container);
            return;
        }
        case TypeKind::List:
        case TypeKind::Array:
            SerializeList(value, container);
            return;
        case TypeKind::Optional:
            if (!type.optional->has_value(value.address)) {
                out.append(Constants::OBJECT_NULL);
                return;
            }
            // Unwraps one level and dispatches again on the element type, so an optional integer
            // holding 7 is written as plain 7.
            SerializeValue(ConstSlot(type.element, type.optional->value(value.address)), container);
            return;
    }
}

}  // namespace common::json
