/*
 * Resolves a patch operation's chain of serialization ids against a source and a target record,
 * then sets or increments the target's members from the source's. PerformOperation first lets
 * TrySelect walk the whole chain and collect pairs of member slots, and writes only when that walk
 * succeeds. Values are handled as slots, an address with its type description, so one set of
 * helpers serves every member type. StoreValue and AddFields do the writing and raise an
 * ArgumentError when a value does not fit the target's type. The chain must outlive the operation,
 * because the reported leaf points into it.
 */
#include "network/core/message/patch_operation.h"

#include <type_traits>
#include <utility>

#include "common/logging/logger.h"
#include "platform/errors/errors.h"
#include "platform/text/number_text.h"
#include "platform/time/date_text.h"

namespace network::core::message {

using common::logging::Logger;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::ConstSlot;
using common::reflection::Described;
using common::reflection::MemberDesc;
using common::reflection::Slot;
using common::reflection::TypeInfo;
using common::reflection::TypeKind;
using OperationType = PatchOperation::OperationType;

namespace {

// The kinds for which a default value means null. Numbers, booleans, enumerations and dates fall
// under default, so their zero is a real value.
bool IsReferenceKind(TypeKind kind) {
    switch (kind) {
        case TypeKind::Text:
        case TypeKind::Record:
        case TypeKind::List:
        case TypeKind::Array:
        case TypeKind::Bytes:
            return true;
        default:
            return false;
    }
}

// The kind is tested first so that an integer 0 or a false is never taken for absent; otherwise
// StoreValue would clear a member of another type instead of raising.
bool IsAbsent(ConstSlot value) {
    return IsReferenceKind(value.type->kind) && value.type->is_default(value.address);
}

// Only arrays qualify. A list member is turned down here even when present, so a selection with
// indices leaves it unchanged.
bool IsPresentArray(ConstSlot value) {
    return value.type->IsArray() && !value.type->is_default(value.address);
}

// A list of E and an array of E, in either order.
bool IsListArrayPair(const TypeInfo& a, const TypeInfo& b) {
    // Element descriptions are compared by address, so both containers must refer to the same
    // TypeInfo object, not merely to a similar type.
    return a.element && a.element == b.element &&
           ((a.IsList() && b.IsArray()) || (a.IsArray() && b.IsList()));
}

// Numbers, booleans and enumerations expose no members; texts, dates and
// lists do (lengths, counts, date parts), though none that a selection names.
bool HasProperties(const TypeInfo& type) {
    switch (type.kind) {
        case TypeKind::Text:
        case TypeKind::DateTime:
        case TypeKind::List:
        case TypeKind::Array:
        case TypeKind::Bytes:
        case TypeKind::Record:
            return true;
        default:
            return false;
    }
}

// What a link of a chain is applied to: a record, or another present value
// (which has no described members); neither when absent.
struct Node {
    std::shared_ptr<Described> record;
    const TypeInfo* other = nullptr;

    bool Present() const { return record || other; }
    // Call only when Present() holds: without a record it dereferences other.
    std::string ClassName() const {
        return record ? std::string(record->GetClassDesc().Name()) : other->Name();
    }
};

Node NodeOf(ConstSlot value) {
    if (IsAbsent(value))
        return {};
    if (value.type->kind == TypeKind::Record)
        return {value.type->record->get(value.address), nullptr};
    // A present value that is not a record keeps its type alone, which is enough for Select to log
    // why the chain cannot go on.
    return {nullptr, value.type};
}

// A negative position becomes one that no list has, so the element access refuses it.
std::size_t Position(std::int32_t index) {
    // The cast wraps modulo the range of size_t: with 64 bits, -1 becomes 18446744073709551615.
    return static_cast<std::size_t>(static_cast<std::int64_t>(index));
}

Node ElementNode(ConstSlot list, std::size_t i) {
    Node node;
    common::reflection::WithElement(list, i, [&](ConstSlot element) { node = NodeOf(element); });
    return node;
}

void LogMissingName(std::string_view className, bool hasProperties,
                    const std::optional<std::string>& name) {
    if (hasProperties) {
        Logger::LogWarning("Class " + std::string(className) + " had no property with a " +
                           name.value_or("") + " DataMember attribute");
    } else {
        Logger::LogWarning("Class " + std::string(className) + " doesn't have any properties");
    }
}

// Text of a value for log lines.
std::string ValueText(ConstSlot v) {
    // This test has to come first: the text case dereferences its optional and the record case its
    // pointer, and both rely on absent values having returned already.
    if (IsAbsent(v))
        return {};
    switch (v.type->kind) {
        case TypeKind::Text:
            return *v.As<std::optional<std::string>>();
        case TypeKind::Bool:
            return v.As<bool>() ? "True" : "False";
        case TypeKind::Int8:
            return platform::text::FormatInteger(v.As<std::int8_t>());
        case TypeKind::UInt8:
            return platform::text::FormatInteger(v.As<std::uint8_t>());
        case TypeKind::Int16:
            return platform::text::FormatInteger(v.As<std::int16_t>());
        case TypeKind::UInt16:
            return platform::text::FormatInteger(v.As<std::uint16_t>());
        case TypeKind::Int32:
            return platform::text::FormatInteger(v.As<std::int32_t>());
        case TypeKind::UInt32:
            return platform::text::FormatInteger(v.As<std::uint32_t>());
        case TypeKind::Int64:
            return platform::text::FormatInteger(v.As<std::int64_t>());
        case TypeKind::UInt64:
            return platform::text::FormatInteger(v.As<std::uint64_t>());
        case TypeKind::Float:
            return platform::text::FormatFloat(v.As<float>());
        case TypeKind::Double:
            return platform::text::FormatDouble(v.As<double>());
        case TypeKind::DateTime:
            return platform::time::FormatCompactUtc(v.As<platform::time::DateTime>());
        case TypeKind::Enum: {
            const std::int64_t value = v.type->enumeration->get(v.address);
            if (v.type->enum_desc) {
                // A value with a described name is logged by that name and others as a number: for
                // OperationType, 1 gives SET and 7 gives 7.
                if (const auto* m =
                        v.type->enum_desc().FindByValue(static_cast<std::int32_t>(value))) {
                    return std::string(m->name);
                }
            }
            return platform::text::FormatInteger(value);
        }
        case TypeKind::Record:
            return std::string(v.type->record->peek(v.address)->GetClassDesc().Name());
        default:
            return v.type->Name();
    }
}

[[noreturn]] void ThrowCannotHold(std::string_view valueType, const TypeInfo& member) {
    throw platform::errors::ArgumentError("Object of type '" + std::string(valueType) +
                                          "' cannot be converted to type '" + member.Name() + "'.");
}

// dst = src, as assigning a member through its description: the same value
// (lists and records by reference); a record into any record member that can
// hold its run-time class; an absent value clears. Other differing types raise.
void StoreValue(Slot dst, ConstSlot src) {
    if (dst.type == src.type) {
        // Assigning a slot to itself is skipped. AddFields relies on this when its fallback stores
        // the target's own value back.
        if (dst.address != src.address)
            dst.type->assign(dst.address, src.address);
    } else if (IsAbsent(src)) {
        dst.type->reset(dst.address);
    } else if (dst.type->kind == TypeKind::Record && src.type->kind == TypeKind::Record) {
        dst.type->record->set(dst.address, src.type->record->get(src.address));
    } else {
        ThrowCannotHold(src.type->Name(), *dst.type);
    }
}

template <class T>
void StoreSum(ConstSlot a, ConstSlot b, Slot result) {
    // The sum is completed in a local before anything is stored, so result may be the same slot as
    // a or b.
    T sum;
    if constexpr (std::is_integral_v<T>) {
        using U = std::make_unsigned_t<T>;
        // Adding in the unsigned type makes overflow wrap where signed addition would be
        // undefined: for a 32-bit integer, 2147483647 + 1 gives -2147483648.
        sum = static_cast<T>(static_cast<U>(a.As<T>()) + static_cast<U>(b.As<T>()));
    } else {
        sum = a.As<T>() + b.As<T>();
    }
    StoreValue(result, ConstSlot(&common::reflection::TypeOf<T>(), &sum));
}

// Resolves one link and calls itself for the next, moving through source and target in parallel.
// It returns false as soon as a link cannot be resolved; pairs found earlier then remain in
// results, so a caller must ignore them on failure. Absent records along the way are not created,
// they end the walk.
bool Select(const PatchOperationSelection& link, const Node& source, const Node& target,
            const PatchOperationSelection*& leaf,
            std::vector<PatchOperationSelectionResultPair>& results) {
    leaf = nullptr;
    if (!source.Present() || !target.Present())
        return false;
    std::string name;
    // The serialization id is looked up in the source's class only. The target is then searched by
    // the property name found, so the two records may be of different classes as long as both have
    // a member of that name.
    const bool found =
        source.record ? link.TryGetPropertyName(source.record->GetClassDesc(), name) : false;
    if (!found) {
        // TryGetPropertyName has already logged the warning for a record, so it is added here only
        // for a value that is no record.
        if (!source.record)
            LogMissingName(source.ClassName(), HasProperties(*source.other), link.DataMemberName);
        Logger::LogError("Class {0} has no property with DataMember name {1}!", source.ClassName(),
                         link.DataMemberName.value_or(""));
        return false;
    }
    const MemberDesc* sourceMember = source.record->GetClassDesc().FindMember(name);
    const MemberDesc* targetMember =
        target.record ? target.record->GetClassDesc().FindMember(name) : nullptr;
    // Reached with a null targetMember when the target is not a record or lacks the property; this
    // ends the walk without a log line.
    if (!sourceMember || !targetMember)
        return false;
    const Slot sourceValue = sourceMember->Of(*source.record);
    const Slot targetValue = targetMember->Of(*target.record);

    if (link.ChildSelection) {
        const PatchOperationSelection& child = *link.ChildSelection;
        // Without indices the next link applies to the member values themselves. If either is
        // absent, its empty node makes the nested call return false.
        if (!link.ArrayIndices)
            return Select(child, NodeOf(sourceValue), NodeOf(targetValue), leaf, results);
        if (IsPresentArray(sourceValue) && IsPresentArray(targetValue)) {
            const auto indices = link.ArrayIndices;  // kept alive while the chain is walked
            for (std::size_t k = 0; k < indices->size(); ++k) {
                // The source array is packed and the target array is addressed by index: indices 4
                // and 7 pair source element 0 with target element 4, and source element 1 with
                // target element 7.
                const Node s = ElementNode(sourceValue, k);
                const Node t = ElementNode(targetValue, Position((*indices)[k]));
                if (!Select(child, s, t, leaf, results))
                    return false;
            }
            return true;
        }
        // Indices on values that are not both arrays: this link is the leaf.
    }
    // The leaf is reported because its own indices are not applied here; PerformOperation reads
    // them from it and goes through the elements.
    leaf = &link;
    results.push_back(
        {{source.record, sourceMember, sourceValue}, {target.record, targetMember, targetValue}});
    return true;
}

}  // namespace

PatchOperationSelection::PatchOperationSelection(std::optional<std::string> dataMemberName)
    : DataMemberName(std::move(dataMemberName)) {}

PatchOperationSelection::PatchOperationSelection(
    std::optional<std::string> dataMemberName, common::reflection::Array<std::int32_t> arrayIndices)
    : DataMemberName(std::move(dataMemberName)), ArrayIndices(std::move(arrayIndices)) {}

PatchOperationSelection::PatchOperationSelection(
    std::optional<std::string> dataMemberName,
    std::shared_ptr<PatchOperationSelection> childSelection)
    : DataMemberName(std::move(dataMemberName)), ChildSelection(std::move(childSelection)) {}

PatchOperationSelection::PatchOperationSelection(
    std::optional<std::string> dataMemberName, common::reflection::Array<std::int32_t> arrayIndices,
    std::shared_ptr<PatchOperationSelection> childSelection)
    : DataMemberName(std::move(dataMemberName)),
      ArrayIndices(std::move(arrayIndices)),
      ChildSelection(std::move(childSelection)) {}

// Builds from the last name to the first, since each link takes its child on construction: for
// "contract", "salary" the salary link is made first, then contract around it, and contract is
// returned. Empty names give null, which callers have to expect.
std::shared_ptr<PatchOperationSelection> PatchOperationSelection::SimpleChained(
    const std::vector<std::string>& names) {
    if (names.empty()) {
        Logger::LogError("Cannot add patch operation with no data member name");
        return nullptr;
    }
    std::shared_ptr<PatchOperationSelection> chain;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        chain = std::make_shared<PatchOperationSelection>(std::optional<std::string>(*it),
                                                          std::move(chain));
    }
    return chain;
}

bool PatchOperationSelection::TryGetPropertyName(const ClassDesc& type,
                                                 std::string& propertyName) const {
    // An absent name matches no member and goes straight to the warning. On failure propertyName
    // is left as it was.
    if (DataMemberName) {
        for (const MemberDesc* m : type.SerializedMembers()) {
            // The key is the id used in serialized data and name is the property's name in the
            // class, so this is where a chain's ids turn into member names. The comparison is
            // exact, including case.
            if (m->key == *DataMemberName) {
                propertyName = m->name;
                return true;
            }
        }
    }
    LogMissingName(type.Name(), !type.Members().empty(), DataMemberName);
    return false;
}

bool PatchOperationSelection::TrySelect(
    const std::shared_ptr<Described>& source, const std::shared_ptr<Described>& target,
    const PatchOperationSelection*& leafSelection,
    std::vector<PatchOperationSelectionResultPair>& results) const {
    // Starts the walk at this link with both records as nodes; a null record counts as absent and
    // gives false. New pairs are appended, so results should be empty on entry.
    return Select(*this, Node{source}, Node{target}, leafSelection, results);
}

const ClassDesc& PatchOperationSelection::Desc() {
    // Child links nest under "s" in the same form, so a chain of two names is one object inside
    // another.
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<PatchOperationSelection>("PatchOperationSelection")
            .DataContract()
            .Member<&PatchOperationSelection::DataMemberName>("DataMemberName", "n")
            .Member<&PatchOperationSelection::ArrayIndices>("ArrayIndices", "i")
            .Member<&PatchOperationSelection::ChildSelection>("ChildSelection", "s")
            .Build());
    return desc;
}

PatchOperation::PatchOperation(OperationType type,
                               std::shared_ptr<PatchOperationSelection> rootSelection)
    : OType(type), RootSelection(std::move(rootSelection)) {}

// Returns whether the selection resolved, not whether a value changed: true is also returned when
// values are skipped or cannot be added.
bool PatchOperation::PerformOperation(const std::shared_ptr<Described>& source,
                                      const std::shared_ptr<Described>& target) const {
    if (!RootSelection)
        return false;
    std::vector<PatchOperationSelectionResultPair> pairs;
    const PatchOperationSelection* leaf = nullptr;
    if (!RootSelection->TrySelect(source, target, leaf, pairs))
        return false;
    // Tested after the selection, so a NO_OP still reports whether its chain resolves against both
    // records while leaving the target untouched.
    if (OType != OperationType::SET && OType != OperationType::INCREMENT)
        return true;

    for (const auto& pair : pairs) {
        const Slot s = pair.source.property;
        const Slot t = pair.target.property;
        if (const auto indices = leaf->ArrayIndices) {
            // Covers links whose indices meet an absent value or a member that is no array. The
            // pair is skipped and the operation still counts as performed.
            if (!IsPresentArray(s) || !IsPresentArray(t))
                continue;
            for (std::size_t k = 0; k < indices->size(); ++k) {
                common::reflection::WithElement(ConstSlot(s), k, [&](ConstSlot from) {
                    // Source element k goes to the target position named by the k-th index: with
                    // indices 2 and 5, a SET writes source elements 0 and 1 to target positions 2
                    // and 5. The source thus needs one element for each index.
                    common::reflection::WithElement(t, Position((*indices)[k]), [&](Slot to) {
                        if (OType == OperationType::SET) {
                            StoreValue(to, from);
                        } else {
                            AddFields(from, to, to);
                        }
                    });
                });
            }
        } else if (OType == OperationType::SET) {
            // StoreValue would raise for a present list meant for an array member, or the reverse,
            // since their types differ. The target type's own list operations do the copy instead.
            if (s.type != t.type && IsListArrayPair(*s.type, *t.type)) {
                t.type->list->copy_new(t.address, s.address);
            } else {
                StoreValue(t, s);
            }
        } else {
            // The target goes first because AddFields falls back to its first operand: if the two
            // cannot be added, the target keeps its value.
            AddFields(t, s, t);
        }
    }
    return true;
}

// Stores a + b in result, which may be the same slot as an operand. Records are added through
// IAddable, five number kinds through StoreSum; other combinations log a warning and store a.
void PatchOperation::AddFields(ConstSlot a, ConstSlot b, Slot result) {
    if (a.type->kind == TypeKind::Record && b.type->kind == TypeKind::Record) {
        const auto* addA = dynamic_cast<const IAddable*>(a.type->record->peek(a.address));
        const auto* addB = dynamic_cast<const IAddable*>(b.type->record->peek(b.address));
        // Both records must be addable. If either cast gives null, control falls through to the
        // warning at the end.
        if (addA && addB) {
            const std::shared_ptr<IAddable> sum = addA->Add(*addB);
            auto record = std::dynamic_pointer_cast<Described>(sum);
            // A sum must also be a described record to be stored in a member, so one that is not
            // raises before result is touched. A null sum passes and clears the result below.
            if (sum && !record)
                ThrowCannotHold("IAddable", *result.type);
            if (result.type->kind == TypeKind::Record) {
                result.type->record->set(result.address, std::move(record));
            } else if (!record) {
                result.type->reset(result.address);
            } else {
                ThrowCannotHold(record->GetClassDesc().Name(), *result.type);
            }
            return;
        }
    }
    // Kinds must be equal, as nothing is widened: Int32 5 and Int32 3 give 8, while Int32 5 and
    // Int64 3 end in the warning. The 8-bit, 16-bit and UInt64 kinds are not summed either.
    if (a.type->kind == b.type->kind) {
        switch (a.type->kind) {
            case TypeKind::Int32:
                return StoreSum<std::int32_t>(a, b, result);
            case TypeKind::UInt32:
                return StoreSum<std::uint32_t>(a, b, result);
            case TypeKind::Int64:
                return StoreSum<std::int64_t>(a, b, result);
            case TypeKind::Float:
                return StoreSum<float>(a, b, result);
            case TypeKind::Double:
                return StoreSum<double>(a, b, result);
            default:
                break;
        }
    }
    Logger::LogWarning("Cannot add objects {0} and {1}", ValueText(a), ValueText(b));
    StoreValue(result, a);
}

const ClassDesc& PatchOperation::Desc() {
    // The "s" here holds the root link and does not clash with the "s" of a link, since each
    // belongs to its own object.
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<PatchOperation>("PatchOperation")
                                      .DataContract()
                                      .Member<&PatchOperation::OType>("OType", "o")
                                      .Member<&PatchOperation::RootSelection>("RootSelection", "s")
                                      .Build());
    return desc;
}

}  // namespace network::core::message

const common::reflection::EnumDesc&
common::reflection::EnumTraits<network::core::message::PatchOperation::OperationType>::Desc() {
    // Both tables are static because the returned reference, and the member table that the
    // description is built on, must outlive the call. ValueText finds the names it logs through
    // these numbers.
    static constexpr EnumMember kMembers[] = {{"NO_OP", 0}, {"SET", 1}, {"INCREMENT", 2}};
    static constexpr EnumDesc kDesc{"OperationType", kMembers};
    return kDesc;
}
