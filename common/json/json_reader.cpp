#include "common/json/json_reader.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/json/constants.h"
#include "common/json/json_tokenizer.h"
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

std::string_view RequireText(const NodeValue& value, const TypeInfo& type) {
    if (value.kind != NodeValue::Kind::Text)
        ThrowCast(value, type);
    return value.text;
}

template <class T>
void ReadNumber(const NodeValue& value, void* slot) {
    std::optional<T> number;
    if (value.kind == NodeValue::Kind::Text)
        number = platform::text::ParseNumber<T>(value.text);
    *static_cast<T*>(slot) = number.value_or(T{});
}

platform::time::DateTime ReadDateTime(std::string_view text) {
    if (auto when = platform::time::ParseCompactUtc(text))
        return *when;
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
        for (const MemberDesc* m : members_) keys.push_back(m->key);
        std::sort(keys.begin(), keys.end());
        if (const auto twice = std::adjacent_find(keys.begin(), keys.end()); twice != keys.end()) {
            throw platform::errors::ArgumentError(
                "An item with the same key has already been added. Key: " + std::string(*twice));
        }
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
};

// The state of one read: the member tables of the classes met so far.
class DeserializationContainer {
public:
    void Fill(Described& object, const ClassDesc& desc, const DeserializationObject& node,
              bool into) {
        const MemberTable& table = TableOf(desc);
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
            case TypeKind::Text: {
                const std::string_view text = RequireText(value, type);
                Text& target = *static_cast<Text*>(p);
                if (target) {
                    target->assign(text);
                } else {
                    target.emplace(text);
                }
                return;
            }
            case TypeKind::Bool:
                *static_cast<bool*>(p) = RequireText(value, type) == "true";
                return;
            case TypeKind::DateTime:
                *static_cast<platform::time::DateTime*>(p) = ReadDateTime(RequireText(value, type));
                return;
            case TypeKind::Bytes:
                *static_cast<reflection::Array<std::uint8_t>*>(p) =
                    std::make_shared<std::vector<std::uint8_t>>(
                        platform::text::DecodeBase64(RequireText(value, type)));
                return;
            case TypeKind::Enum:
                ReadEnum(RequireText(value, type), type, p);
                return;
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
            case TypeKind::Int8:
                ReadNumber<std::int8_t>(value, p);
                return;
            case TypeKind::UInt8:
                ReadNumber<std::uint8_t>(value, p);
                return;
            case TypeKind::Int16:
                ReadNumber<std::int16_t>(value, p);
                return;
            case TypeKind::UInt16:
                ReadNumber<std::uint16_t>(value, p);
                return;
            case TypeKind::Int32:
                ReadNumber<std::int32_t>(value, p);
                return;
            case TypeKind::UInt32:
                ReadNumber<std::uint32_t>(value, p);
                return;
            case TypeKind::Int64:
                ReadNumber<std::int64_t>(value, p);
                return;
            case TypeKind::UInt64:
                ReadNumber<std::uint64_t>(value, p);
                return;
            case TypeKind::Float:
                ReadNumber<float>(value, p);
                return;
            case TypeKind::Double:
                ReadNumber<double>(value, p);
                return;
        }
    }

private:
    const MemberTable& TableOf(const ClassDesc& desc) {
        if (&desc == last_desc_)
            return *last_table_;
        auto it = tables_.find(&desc);
        if (it == tables_.end())
            it = tables_.emplace(&desc, MemberTable(desc)).first;
        last_desc_ = &desc;
        last_table_ = &it->second;
        return it->second;
    }

    std::unordered_map<const ClassDesc*, MemberTable> tables_;
    const ClassDesc* last_desc_ = nullptr;
    const MemberTable* last_table_ = nullptr;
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

// A record or list slot from the text's top-level objects.
void Read(std::string_view json, Slot slot, bool into) {
    const DeserializationTree tree(json);
    DeserializationContainer container;
    if (slot.type->IsArrayOrList()) {
        container.BindList(slot, tree.Objects(), into);
        return;
    }
    if (tree.Objects().empty())
        ThrowNoObject();
    container.BindRecord(slot, *tree.Objects().front().object, into);
}

}  // namespace

void Deserializer::Deserialize(std::optional<std::string_view> jsonString, Slot result) {
    const std::string_view json = RequireJson(jsonString);
    RequireTopLevel(*result.type);
    if (IsNoValue(json)) {
        result.type->reset(result.address);
        return;
    }
    Read(json, result, false);
}

std::shared_ptr<Described> Deserializer::Deserialize(const ClassDesc& type,
                                                     std::optional<std::string_view> jsonString) {
    const std::string_view json = RequireJson(jsonString);
    if (IsNoValue(json))
        return nullptr;
    const DeserializationTree tree(json);
    if (tree.Objects().empty())
        ThrowNoObject();
    std::shared_ptr<Described> result = CreateInstance(type);
    DeserializationContainer().Fill(*result, type, *tree.Objects().front().object, false);
    return result;
}

void Deserializer::DeserializeInto(std::optional<std::string_view> jsonString, Slot value) {
    const std::string_view json = RequireJson(jsonString);
    RequireTopLevel(*value.type);
    if (value.type->IsArray()) {
        throw platform::errors::ArgumentError(
            "'DeserializeInto' does not support array types, only objects and lists");
    }
    Read(json, value, true);
}

void Deserializer::DeserializeInto(std::optional<std::string_view> jsonString, Described& value) {
    const std::string_view json = RequireJson(jsonString);
    const DeserializationTree tree(json);
    if (tree.Objects().empty())
        ThrowNoObject();
    DeserializationContainer().Fill(value, value.GetClassDesc(), *tree.Objects().front().object,
                                    true);
}

platform::time::DateTime Deserializer::DeserializeDateTime(std::string_view value) {
    if (auto when = platform::time::ParseCompactUtc(value))
        return *when;
    throw platform::errors::FormatError("String '" + std::string(value) +
                                        "' was not recognized as a valid DateTime.");
}

}  // namespace common::json
