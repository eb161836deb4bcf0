#include "common/json/json_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <cassert>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/json/constants.h"
#include "common/json/json_tokenizer.h"
#include "common/json/unit_escape.h"
#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "platform/text/base64.h"
#include "platform/text/number_text.h"
#include "platform/time/date_text.h"

namespace common::json {

using reflection::ClassDesc;
using reflection::Described;
using reflection::MemberDesc;
using reflection::Slot;
using reflection::TypeInfo;
using reflection::TypeKind;

namespace {

using Text = std::optional<std::string>;

[[noreturn]] void ThrowNoObject() {
    throw platform::errors::IndexOutOfRangeError("Index was outside the bounds of the array.");
}

std::string_view NodeTypeName(const NodeValue& value) {
    switch (value.kind) {
        case NodeValue::Kind::Object:
            return "DeserializationObject";
        case NodeValue::Kind::List:
            return "MemberList";
        default:
            return "String";
    }
}

[[noreturn]] void ThrowCast(const NodeValue& value, const TypeInfo& type) {
    throw platform::errors::CastError("Unable to cast object of type '" +
                                      std::string(NodeTypeName(value)) + "' to type '" +
                                      type.Name() + "'.");
}

template <class T>
void ReadNumber(std::string_view text, void* slot) {
    *static_cast<T*>(slot) = platform::text::ParseNumber<T>(text).value_or(T{});
}

// The single-pass reader gives up on a text (and the tree reads it instead).
struct GiveUp {};

// `quiet`: a text that is not a date-time gives up, without a log line.
platform::time::DateTime ReadDateTime(std::string_view text, bool quiet) {
    if (auto when = platform::time::ParseCompactUtc(text))
        return *when;
    if (quiet)
        throw GiveUp{};
    std::string message = "DateTime.TryParseExact with arg: ";
    message.append(text).append(" failed");
    logging::Logger::LogError(message);
    throw platform::errors::ArgumentError(message);
}

void ReadEnum(std::string_view text, const TypeInfo& type, void* slot) {
    if (auto number = platform::text::ParseNumber<std::int32_t>(text)) {
        type.enumeration->set(slot, *number);
        return;
    }
    if (type.enum_desc) {
        if (const auto* member = type.enum_desc().FindByName(text)) {
            type.enumeration->set(slot, member->value);
            return;
        }
    }
    throw platform::errors::ArgumentError("Requested value '" + std::string(text) +
                                          "' was not found.");
}

std::shared_ptr<Described> CreateInstance(const ClassDesc& desc) {
    std::shared_ptr<Described> object = desc.Create();
    if (!object)
        throw platform::errors::NotSupportedError("Cannot create an instance of " +
                                                  std::string(desc.Name()) + ".");
    return object;
}

bool IsNumber(TypeKind kind) {
    return kind >= TypeKind::Int8 && kind <= TypeKind::Double;
}

// A text node's value (quoted text or word) into a slot of any kind but
// Record, List and Array.
void ReadScalar(const TypeInfo& type, void* p, std::string_view text, bool quiet) {
    switch (type.kind) {
        case TypeKind::Text: {
            Text& target = *static_cast<Text*>(p);
            if (target) {
                target->assign(text);
            } else {
                target.emplace(text);
            }
            return;
        }
        case TypeKind::Bool:
            *static_cast<bool*>(p) = text == "true";
            return;
        case TypeKind::DateTime:
            *static_cast<platform::time::DateTime*>(p) = ReadDateTime(text, quiet);
            return;
        case TypeKind::Bytes:
            *static_cast<reflection::Array<std::uint8_t>*>(p) =
                std::make_shared<std::vector<std::uint8_t>>(platform::text::DecodeBase64(text));
            return;
        case TypeKind::Enum:
            ReadEnum(text, type, p);
            return;
        case TypeKind::Int8:
            ReadNumber<std::int8_t>(text, p);
            return;
        case TypeKind::UInt8:
            ReadNumber<std::uint8_t>(text, p);
            return;
        case TypeKind::Int16:
            ReadNumber<std::int16_t>(text, p);
            return;
        case TypeKind::UInt16:
            ReadNumber<std::uint16_t>(text, p);
            return;
        case TypeKind::Int32:
            ReadNumber<std::int32_t>(text, p);
            return;
        case TypeKind::UInt32:
            ReadNumber<std::uint32_t>(text, p);
            return;
        case TypeKind::Int64:
            ReadNumber<std::int64_t>(text, p);
            return;
        case TypeKind::UInt64:
            ReadNumber<std::uint64_t>(text, p);
            return;
        case TypeKind::Float:
            ReadNumber<float>(text, p);
            return;
        case TypeKind::Double:
            ReadNumber<double>(text, p);
            return;
        case TypeKind::Record:
        case TypeKind::List:
        case TypeKind::Array:
        case TypeKind::Optional:
            break;
    }
    assert(false && "records, lists, arrays and optional numbers are not read from a text");
}

// Serialized members with a setter, in description order; built once per
// class and read. Two members with one key make it fail.
class MemberTable {
public:
    explicit MemberTable(const ClassDesc& desc) {
        for (const MemberDesc* m : desc.SerializedMembers()) {
            if (m->settable)
                members_.push_back(m);
        }
        std::vector<std::string_view> keys;
        keys.reserve(members_.size());
        for (const MemberDesc* m : members_) {
            keys.push_back(m->key);
            plain_.push_back(m->key.find_first_of("\"\\") == std::string::npos);
        }
        std::sort(keys.begin(), keys.end());
        if (const auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end()) {
            throw platform::errors::ArgumentError(
                "An item with the same key has already been added. Key: " + std::string(*twice));
        }
    }

    // The member `next` points at, when its key is plain (no quote or
    // backslash, so a text that holds it verbatim is exactly it); else null.
    const MemberDesc* Plain(std::size_t next) const {
        if (next >= members_.size())
            next = 0;
        return next < members_.size() && plain_[next] ? members_[next] : nullptr;
    }
    std::size_t Size() const { return members_.size(); }

    // Member i of `object`, an instance made by the class's Create(), once
    // TakeOffsets has run. Such instances all have one layout, so each
    // member's offset is taken once from the first and the rest are reached
    // without a call through the description per member (those calls cost a
    // fifth of a read).
    Slot OfCreated(std::size_t i, Described& object) const {
        assert(offsets_ready_.load(std::memory_order_relaxed));
        return Slot{members_[i]->type, reinterpret_cast<char*>(&object) + offsets_[i]};
    }
    bool OffsetsTaken() const { return offsets_ready_.load(std::memory_order_acquire); }
    // Under the lock of the tables that hold this one.
    void TakeOffsets(Described& created) {
        if (offsets_ready_.load(std::memory_order_relaxed))
            return;
        const auto base = reinterpret_cast<std::uintptr_t>(&created);
        offsets_.reserve(members_.size());
        for (const MemberDesc* m : members_)
            offsets_.push_back(reinterpret_cast<std::uintptr_t>(m->address(created)) - base);
        offsets_ready_.store(true, std::memory_order_release);
    }

    // `next` is where the previous key matched, plus one: texts we wrote hold
    // the keys in member order, so the search mostly ends at its first step.
    const MemberDesc* Find(std::string_view key, std::size_t& next) const {
        const std::size_t n = members_.size();
        for (std::size_t step = 0, i = next; step < n; ++step, ++i) {
            if (i == n)
                i = 0;
            if (members_[i]->key == key) {
                next = i + 1;
                return members_[i];
            }
        }
        return nullptr;
    }

private:
    std::vector<const MemberDesc*> members_;
    std::vector<bool> plain_;
    std::vector<std::uintptr_t> offsets_;  // see OfCreated
    std::atomic<bool> offsets_ready_{false};
};

// The member table of every class read so far, kept to the end of the
// process as the class descriptions are, so that a read builds none.
class SharedMemberTables {
public:
    static SharedMemberTables& Instance() {
        static SharedMemberTables* const tables = new SharedMemberTables();
        return *tables;
    }

    MemberTable& Of(const ClassDesc& desc) {
        {
            std::shared_lock lock(mutex_);
            if (const auto it = tables_.find(&desc); it != tables_.end())
                return *it->second;
        }
        // Built outside the lock; one with two members of one key throws and is not kept.
        auto table = std::make_unique<MemberTable>(desc);
        std::unique_lock lock(mutex_);
        return *tables_.try_emplace(&desc, std::move(table)).first->second;
    }

    void TakeOffsets(MemberTable& table, Described& created) {
        std::unique_lock lock(mutex_);
        table.TakeOffsets(created);
    }

private:
    std::shared_mutex mutex_;
    std::unordered_map<const ClassDesc*, std::unique_ptr<MemberTable>> tables_;
};

// The member tables one read has met so far: a few, looked up without the
// shared tables' lock after the first time.
class MemberTables {
public:
    const MemberTable& Of(const ClassDesc& desc) { return *Find(desc).table; }

    // The table of `desc`, whose offsets are taken from `created`.
    const MemberTable& OfCreated(const ClassDesc& desc, Described& created) {
        Known& known = Find(desc);
        if (!known.offsets) {
            if (!known.table->OffsetsTaken())
                SharedMemberTables::Instance().TakeOffsets(*known.table, created);
            known.offsets = true;
        }
        return *known.table;
    }

private:
    struct Known {
        const ClassDesc* desc = nullptr;
        MemberTable* table = nullptr;
        bool offsets = false;
    };

    Known& Find(const ClassDesc& desc) {
        if (last_ != nullptr && last_->desc == &desc)
            return *last_;
        for (std::size_t i = 0; i < count_; ++i) {
            if (known_[i].desc == &desc)
                return *(last_ = &known_[i]);
        }
        if (more_) {
            for (Known& known : *more_) {
                if (known.desc == &desc)
                    return *(last_ = &known);
            }
        }
        MemberTable& table = SharedMemberTables::Instance().Of(desc);
        if (count_ < known_.size()) {
            known_[count_] = Known{&desc, &table};
            return *(last_ = &known_[count_++]);
        }
        if (!more_)
            more_ = std::make_unique<std::deque<Known>>();
        return *(last_ = &more_->emplace_back(Known{&desc, &table}));
    }

    // Reads meet a few classes: those need no allocation.
    std::array<Known, 8> known_;
    std::size_t count_ = 0;
    std::unique_ptr<std::deque<Known>> more_;  // elements stay where they are
    Known* last_ = nullptr;
};

// Binds a tokenized tree (json_tokenizer.h) to records.
class DeserializationContainer {
public:
    explicit DeserializationContainer(MemberTables& tables) : tables_(tables) {}

    void Fill(Described& object, const ClassDesc& desc, const DeserializationObject& node,
              bool into) {
        const MemberTable& table = tables_.Of(desc);
        std::size_t next = 0;
        for (const Member& member : node.Members) {
            if (const MemberDesc* m = table.Find(member.Name, next))
                Bind(m->Of(object), member.Value, into);
        }
    }

    // A record slot from an object node: in place when `into` and there is a
    // current value, else a new instance of the declared class.
    void BindRecord(Slot slot, const DeserializationObject& node, bool into) {
        const TypeInfo& type = *slot.type;
        if (Described* current = into ? type.record->peek(slot.address) : nullptr) {
            Fill(*current, current->GetClassDesc(), node, true);
            return;
        }
        const ClassDesc& declared = type.record_desc();
        std::shared_ptr<Described> fresh = CreateInstance(declared);
        Fill(*fresh, declared, node, into);
        type.record->set(slot.address, std::move(fresh));
    }

    // A list or array slot from the given elements.
    void BindList(Slot slot, std::span<const NodeValue> items, bool into) {
        const TypeInfo& type = *slot.type;
        const reflection::ListOps& ops = *type.list;
        if (!into) {
            type.reset(slot.address);
            ops.resize(slot.address, items.size());
        } else if (type.IsList()) {
            ops.resize(slot.address, items.size());
        } else if (type.is_default(slot.address) || ops.size(slot.address) != items.size()) {
            ops.renew(slot.address, items.size());
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            reflection::WithElement(slot, i, [&](Slot element) { Bind(element, items[i], into); });
        }
    }

    void Bind(Slot slot, const NodeValue& value, bool into) {
        const TypeInfo& type = *slot.type;
        void* const p = slot.address;
        if (value.kind == NodeValue::Kind::None) {
            type.reset(p);
            return;
        }
        switch (type.kind) {
            case TypeKind::Record:
                if (!type.record_desc().DataContract()) {
                    type.reset(p);  // not a record here: a failed conversion
                    return;
                }
                if (value.kind != NodeValue::Kind::Object)
                    ThrowCast(value, type);
                BindRecord(slot, *value.object, into);
                return;
            case TypeKind::List:
            case TypeKind::Array:
                if (value.kind != NodeValue::Kind::List)
                    ThrowCast(value, type);
                BindList(slot, value.list->Objects, into);
                return;
            default:
                if (value.kind == NodeValue::Kind::Text) {
                    ReadScalar(type, p, value.text, false);
                } else if (IsNumber(type.kind)) {
                    type.reset(p);  // an object or array as a number: 0
                } else {
                    ThrowCast(value, type);
                }
                return;
            case TypeKind::Optional:
                Bind(Slot{type.element, type.optional->emplace(p)}, value, into);
                return;
        }
    }

private:
    MemberTables& tables_;
};

std::string_view RequireJson(std::optional<std::string_view> jsonString) {
    if (!jsonString)
        throw platform::errors::MakeArgumentNullError("jsonString");
    return *jsonString;
}

bool IsNoValue(std::string_view json) {
    return json.empty() || json == Constants::OBJECT_NULL;
}

void RequireTopLevel(const TypeInfo& type) {
    if (type.kind != TypeKind::Record && !type.IsArrayOrList()) {
        throw platform::errors::NotSupportedError(
            "Cannot read a " + type.Name() + " from JSON text; only records, lists and arrays.");
    }
}

enum CharClass : std::uint8_t { kOther, kBlank, kWord };
constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> table{};
    for (const char c : std::string_view(" \t\n\r")) table[static_cast<unsigned char>(c)] = kBlank;
    for (const char c : std::string_view("+-.0123456789")) table[static_cast<unsigned char>(c)] = kWord;
    for (int c = 'a'; c <= 'z'; ++c) table[c] = table[c - 'a' + 'A'] = kWord;
    return table;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

// Reads plain JSON text straight into records in one pass, with no tree: the
// common case of a fresh read. It gives up (GiveUp) on anything where the
// tree's lenient rules could tell another story: text that is not plain JSON,
// shapes that do not match the declared types, conversions that fail, nesting
// near the depth cap. Giving up is always safe: the tree path then reads the
// whole text again from the start, into a fresh result.
class SinglePassReader {
public:
    SinglePassReader(std::string_view json, MemberTables& tables)
        : p_(json.data()), end_(json.data() + json.size()), tables_(tables) {}

    // The top-level objects into a list or array slot.
    void ReadList(Slot slot) {
        const TypeInfo& type = *slot.type;
        RequireNewRecords(*type.element);
        type.reset(slot.address);
        SkipBlank();
        if (Peek() == '{') {
            type.list->resize(slot.address, 1);
            ReadElement(slot, 0);
        } else {
            Expect('[');
            ReadElements(slot, true);  // the tree drops what is not an object here
        }
        ExpectEnd();
    }

    // The first top-level object into a new instance of `desc`.
    std::shared_ptr<Described> ReadRecord(const ClassDesc& desc) {
        SkipBlank();
        const bool inList = Peek() == '[';
        if (inList) {
            ++p_;
            SkipBlank();
        }
        if (Peek() != '{')
            throw GiveUp{};
        std::shared_ptr<Described> record = NewRecord(desc);
        if (inList) {
            SkipBlank();
            while (Peek() == ',') {
                ++p_;
                SkipBlank();
                if (Peek() != '{')
                    throw GiveUp{};
                SkipValue();
                SkipBlank();
            }
            Expect(']');
        }
        ExpectEnd();
        return record;
    }

private:
    static bool IsBlank(char c) { return kClasses[static_cast<unsigned char>(c)] == kBlank; }
    // What a word (number, true, false, null) is made of.
    static bool IsWordChar(char c) { return kClasses[static_cast<unsigned char>(c)] == kWord; }

    // The first quote or backslash from `p` on; `end` when there is none.
    static const char* FindQuoteOrBackslash(const char* p, const char* end) {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        for (; end - p >= 16; p += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const int mask = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
            if (mask != 0)
                return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
#endif
        while (p < end && *p != '"' && *p != '\\') ++p;
        return p;
    }

    char Peek() const { return p_ < end_ ? *p_ : '\0'; }
    void SkipBlank() {
        while (p_ < end_ && IsBlank(*p_)) ++p_;
    }
    void Expect(char c) {
        if (p_ == end_ || *p_ != c)
            throw GiveUp{};
        ++p_;
    }
    void ExpectEnd() {
        SkipBlank();
        if (p_ != end_)
            throw GiveUp{};
    }
    void Enter() {
        if (++depth_ >= DeserializationObject::kMaxDepth)
            throw GiveUp{};
    }

    // Bytes have list storage but are read from Base64 texts.
    static bool IsListOrArray(const TypeInfo& type) {
        return type.kind == TypeKind::List || type.kind == TypeKind::Array;
    }

    // Elements of the declared type are new records made here.
    static void RequireNewRecords(const TypeInfo& element) {
        if (element.kind != TypeKind::Record || !element.record_desc().DataContract())
            throw GiveUp{};
    }

    // After the opening quote: the decoded content of the text (viewing the
    // source or scratch_), the position after the closing quote.
    std::string_view ReadText() {
        const char* const start = p_;
        p_ = FindQuoteOrBackslash(p_, end_);
        if (p_ == end_)
            throw GiveUp{};
        if (*p_ == '"')
            return std::string_view(start, static_cast<std::size_t>(p_++ - start));
        // A backslash steps over the character after it, as in the tree.
        while (p_ < end_ && *p_ != '"') {
            if (*p_ == '\\')
                ++p_;
            ++p_;
        }
        if (p_ >= end_)
            throw GiveUp{};
        const std::string_view raw(start, static_cast<std::size_t>(p_++ - start));
        scratch_.clear();
        AppendTextContent(raw, scratch_);
        return scratch_;
    }

    std::string_view ReadWord() {
        const char* const start = p_;
        while (p_ < end_ && IsWordChar(*p_)) ++p_;
        if (p_ == start)
            throw GiveUp{};
        return std::string_view(start, static_cast<std::size_t>(p_ - start));
    }

    // One value into a slot; at its first character.
    void ReadValue(Slot slot) {
        const TypeInfo& type = *slot.type;
        const char c = Peek();
        if (c == '{') {
            if (type.kind != TypeKind::Record)
                throw GiveUp{};
            RequireNewRecords(type);
            type.record->set(slot.address, NewRecord(type.record_desc()));
            return;
        }
        if (c == '[') {
            if (!IsListOrArray(type))
                throw GiveUp{};
            ++p_;
            type.reset(slot.address);
            ReadElements(slot, false);
            return;
        }
        std::string_view text;
        if (c == '"') {
            ++p_;
            text = ReadText();
        } else {
            text = ReadWord();
            if (text == Constants::OBJECT_NULL) {
                type.reset(slot.address);
                return;
            }
        }
        if (type.kind == TypeKind::Record || IsListOrArray(type))
            throw GiveUp{};
        if (type.kind == TypeKind::Optional) {
            ReadScalar(*type.element, type.optional->emplace(slot.address), text, true);
            return;
        }
        ReadScalar(type, slot.address, text, true);
    }

    // At an object's "{": a new instance of `desc`, filled.
    std::shared_ptr<Described> NewRecord(const ClassDesc& desc) {
        std::shared_ptr<Described> record = desc.Create();
        if (!record)
            throw GiveUp{};
        ++p_;
        Enter();
        const MemberTable& table = tables_.OfCreated(desc, *record);
        std::size_t next = 0;
        SkipBlank();
        if (Peek() == '}') {
            ++p_;
        } else {
            for (;;) {
                Expect('"');
                const MemberDesc* m = MatchPlainKey(table, next);
                if (!m) {
                    const std::string_view key = ReadText();
                    m = table.Find(key, next);
                }
                SkipBlank();
                Expect(':');
                SkipBlank();
                if (m) {
                    ReadValue(table.OfCreated(next - 1, *record));  // a match leaves `next` after it
                } else {
                    SkipValue();
                }
                SkipBlank();
                if (Peek() != ',')
                    break;
                ++p_;
                SkipBlank();
            }
            Expect('}');
        }
        --depth_;
        return record;
    }

    // After a "[": the elements into the (reset) list slot, through the "]";
    // `objects`: each must be an object.
    void ReadElements(Slot slot, bool objects) {
        Enter();
        const reflection::ListOps& ops = *slot.type->list;
        SkipBlank();
        if (Peek() == ']') {
            ops.resize(slot.address, 0);
            ++p_;
        } else {
            // Grown in steps from four elements and cut to the count at the
            // end: the short lists of records take one allocation, as the
            // tree's (which knows the count) do.
            std::size_t made = 0;
            std::size_t count = 0;
            for (;;) {
                if (objects && Peek() != '{')
                    throw GiveUp{};
                if (count == made) {
                    made = std::max<std::size_t>(4, 2 * made);
                    ops.resize(slot.address, made);
                }
                ReadElement(slot, count++);
                SkipBlank();
                if (Peek() != ',')
                    break;
                ++p_;
                SkipBlank();
            }
            Expect(']');
            ops.resize(slot.address, count);
        }
        --depth_;
    }

    void ReadElement(Slot list, std::size_t i) {
        reflection::WithElement(list, i, [&](Slot element) { ReadValue(element); });
    }

    // After a key's opening quote: the member `next` points at when the key
    // is verbatim its key (then past the closing quote); else null, nothing read.
    const MemberDesc* MatchPlainKey(const MemberTable& table, std::size_t& next) {
        const MemberDesc* m = table.Plain(next);
        if (!m)
            return nullptr;
        const std::size_t n = m->key.size();
        if (static_cast<std::size_t>(end_ - p_) <= n || p_[n] != '"' ||
            std::memcmp(p_, m->key.data(), n) != 0)
            return nullptr;
        p_ += n + 1;
        next = (next >= table.Size() ? 0 : next) + 1;
        return m;
    }

    // A value no member takes: checked as plain JSON, then dropped.
    void SkipValue() {
        const char c = Peek();
        if (c == '"') {
            ++p_;
            ReadText();
            return;
        }
        if (c != '{' && c != '[') {
            ReadWord();
            return;
        }
        const char close = c == '{' ? '}' : ']';
        ++p_;
        Enter();
        SkipBlank();
        if (Peek() == close) {
            ++p_;
        } else {
            for (;;) {
                if (close == '}') {
                    Expect('"');
                    ReadText();
                    SkipBlank();
                    Expect(':');
                    SkipBlank();
                }
                SkipValue();
                SkipBlank();
                if (Peek() != ',')
                    break;
                ++p_;
                SkipBlank();
            }
            Expect(close);
        }
        --depth_;
    }

    const char* p_;
    const char* const end_;
    MemberTables& tables_;
    std::size_t depth_ = 0;
    std::string scratch_;
};

// Through the tree: a record or list slot from the text's top-level objects.
void ReadTree(std::string_view json, Slot slot, bool into, MemberTables& tables) {
    const DeserializationTree tree(json);
    DeserializationContainer container(tables);
    if (slot.type->IsArrayOrList()) {
        container.BindList(slot, tree.Objects(), into);
        return;
    }
    if (tree.Objects().empty())
        ThrowNoObject();
    container.BindRecord(slot, *tree.Objects().front().object, into);
}

std::shared_ptr<Described> ReadTree(std::string_view json, const ClassDesc& type,
                                    MemberTables& tables) {
    const DeserializationTree tree(json);
    if (tree.Objects().empty())
        ThrowNoObject();
    std::shared_ptr<Described> result = CreateInstance(type);
    DeserializationContainer(tables).Fill(*result, type, *tree.Objects().front().object, false);
    return result;
}

// A fresh read in one pass; false when the reader gave up. A record slot is
// only set once its record is complete, as the tree path does.
bool ReadSinglePass(std::string_view json, Slot slot, MemberTables& tables) {
    try {
        SinglePassReader reader(json, tables);
        if (slot.type->IsArrayOrList()) {
            reader.ReadList(slot);
        } else {
            slot.type->record->set(slot.address, reader.ReadRecord(slot.type->record_desc()));
        }
        return true;
    } catch (...) {
        // Whatever went wrong, the tree path meets it again and reports it.
        return false;
    }
}

std::shared_ptr<Described> ReadSinglePass(std::string_view json, const ClassDesc& type,
                                          MemberTables& tables) {
    try {
        return SinglePassReader(json, tables).ReadRecord(type);
    } catch (...) {
        return nullptr;
    }
}

void ReadFresh(std::string_view json, Slot slot) {
    MemberTables tables;
    if (!ReadSinglePass(json, slot, tables))
        ReadTree(json, slot, false, tables);
}

}  // namespace

void Deserializer::Deserialize(std::optional<std::string_view> jsonString, Slot result) {
    const std::string_view json = RequireJson(jsonString);
    RequireTopLevel(*result.type);
    if (IsNoValue(json)) {
        result.type->reset(result.address);
        return;
    }
    ReadFresh(json, result);
}

std::shared_ptr<Described> Deserializer::Deserialize(const ClassDesc& type,
                                                     std::optional<std::string_view> jsonString) {
    const std::string_view json = RequireJson(jsonString);
    if (IsNoValue(json))
        return nullptr;
    MemberTables tables;
    if (auto result = ReadSinglePass(json, type, tables))
        return result;
    return ReadTree(json, type, tables);
}

void Deserializer::DeserializeInto(std::optional<std::string_view> jsonString, Slot value) {
    const std::string_view json = RequireJson(jsonString);
    RequireTopLevel(*value.type);
    if (value.type->IsArray()) {
        throw platform::errors::ArgumentError(
            "'DeserializeInto' does not support array types, only objects and lists");
    }
    MemberTables tables;
    ReadTree(json, value, true, tables);
}

void Deserializer::DeserializeInto(std::optional<std::string_view> jsonString, Described& value) {
    const std::string_view json = RequireJson(jsonString);
    const DeserializationTree tree(json);
    if (tree.Objects().empty())
        ThrowNoObject();
    MemberTables tables;
    DeserializationContainer(tables).Fill(value, value.GetClassDesc(),
                                          *tree.Objects().front().object, true);
}

namespace detail {

bool ReadSinglePass(std::string_view json, Slot result) {
    MemberTables tables;
    return common::json::ReadSinglePass(json, result, tables);
}

void ReadThroughTree(std::string_view json, Slot result) {
    MemberTables tables;
    ReadTree(json, result, false, tables);
}

}  // namespace detail

platform::time::DateTime Deserializer::DeserializeDateTime(std::string_view value) {
    if (auto when = platform::time::ParseCompactUtc(value))
        return *when;
    throw platform::errors::FormatError("String '" + std::string(value) +
                                        "' was not recognized as a valid DateTime.");
}

}  // namespace common::json
