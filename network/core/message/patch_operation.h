#pragma once
// Patch operations: one member of a stored record, named by a chain of
// serialization ids (JSON keys) that may pass through nested records and
// addressed array positions, and what to do with it: SET copies the
// request's value into the record, INCREMENT adds it to the stored one.
// Operations and selections travel as JSON from their descriptions, every
// key always written ({"o":1,"s":{"n":"energy","i":null,"s":null}}).
//
// Selecting and applying read and write members through the type
// descriptions of the objects' run-time classes (common/reflection), so any
// described record takes part; the target may be of another class, provided
// it has members of the same property names. Nothing is locked: the objects
// belong to the calling flow.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/reflection/class_desc.h"

namespace network::core::message {

// A record that INCREMENT adds as a whole (both values must implement it).
class IAddable {
public:
    // The sum of this value and `other`; the result must be a described record
    // that the target member can hold.
    virtual std::shared_ptr<IAddable> Add(const IAddable& other) const = 0;

protected:
    ~IAddable() = default;
};

// One member reached by a selection: the object that holds it, its
// description, and its value (a slot into propertyOwner, so it reads the
// current value and writes through to the member).
struct PatchOperationSelectionResult {
    std::shared_ptr<common::reflection::Described> propertyOwner;
    const common::reflection::MemberDesc* propertyInfo = nullptr;
    common::reflection::Slot property{nullptr, nullptr};
};

// The same member reached on the source and on the target object.
struct PatchOperationSelectionResultPair {
    PatchOperationSelectionResult source;
    PatchOperationSelectionResult target;
};

// One link of a chain from a record to the member to change.
class PatchOperationSelection : public common::reflection::Described {
public:
    // Serialization id of a member of the object at this level ("n").
    std::optional<std::string> DataMemberName;
    // When present, the member is an array and only these positions are addressed ("i").
    common::reflection::Array<std::int32_t> ArrayIndices;
    // The next link, applied to the member's value or to each addressed element ("s").
    std::shared_ptr<PatchOperationSelection> ChildSelection;

    PatchOperationSelection() = default;
    explicit PatchOperationSelection(std::optional<std::string> dataMemberName);
    PatchOperationSelection(std::optional<std::string> dataMemberName,
                            common::reflection::Array<std::int32_t> arrayIndices);
    PatchOperationSelection(std::optional<std::string> dataMemberName,
                            std::shared_ptr<PatchOperationSelection> childSelection);
    PatchOperationSelection(std::optional<std::string> dataMemberName,
                            common::reflection::Array<std::int32_t> arrayIndices,
                            std::shared_ptr<PatchOperationSelection> childSelection);

    // One link per name, without indices, each the child of the one before;
    // the first. No names: logs the error "Cannot add patch operation with no
    // data member name" and gives null.
    static std::shared_ptr<PatchOperationSelection> SimpleChained(
        const std::vector<std::string>& names);

    // Walks the chain on both objects and appends a pair for every member
    // reached (one per addressed element when indices lead to a child).
    // `leafSelection` becomes the link whose member the pairs hold (null on
    // failure). False, after the log lines of TryGetPropertyName and "Class {0}
    // has no property with DataMember name {1}!", when a name is not on the
    // source's class; false without a log line for an absent object or a
    // property the target's class lacks. Pairs appended before a failure stay.
    // An addressed position outside either array raises IndexOutOfRangeError.
    bool TrySelect(const std::shared_ptr<common::reflection::Described>& source,
                   const std::shared_ptr<common::reflection::Described>& target,
                   const PatchOperationSelection*& leafSelection,
                   std::vector<PatchOperationSelectionResultPair>& results) const;

    // The property name of the first member of `type` (own members first,
    // then the bases') whose serialization id is DataMemberName. None: logs a
    // warning ("Class X had no property with a n DataMember attribute", or
    // "Class X doesn't have any properties") and returns false.
    bool TryGetPropertyName(const common::reflection::ClassDesc& type,
                            std::string& propertyName) const;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class PatchOperation : public common::reflection::Described {
public:
    enum class OperationType : std::int32_t {
        NO_OP = 0,      // nothing is done
        SET = 1,        // the target member takes the source member's value
        INCREMENT = 2,  // the target member becomes the sum of both values
    };

    OperationType OType = OperationType::NO_OP;              // "o"
    std::shared_ptr<PatchOperationSelection> RootSelection;  // "s"

    PatchOperation() = default;
    PatchOperation(OperationType type, std::shared_ptr<PatchOperationSelection> rootSelection);

    // Applies the operation from `source` to `target`; false (nothing changed)
    // when the selection fails or there is none. SET stores the source value
    // itself (the same list or record), except from a list member into an
    // array member of the same element type or back, which gets a new
    // container of the target's kind. With indices on the leaf link, source
    // element k goes to target position indices[k]. A value the target member
    // cannot hold, or a position outside an array, raises an error; members
    // changed before it stay changed.
    bool PerformOperation(const std::shared_ptr<common::reflection::Described>& source,
                          const std::shared_ptr<common::reflection::Described>& target) const;

    // a + b as INCREMENT adds them, stored into `result` (which may be a or
    // b): IAddable records by Add; Int32, UInt32, Int64 (wrapping), Float and
    // Double of one kind by their sum. Anything else logs the warning "Cannot
    // add objects {0} and {1}" and stores a. Raises an error when `result`
    // cannot hold the value.
    static void AddFields(common::reflection::ConstSlot a, common::reflection::ConstSlot b,
                          common::reflection::Slot result);

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace network::core::message

template <>
struct common::reflection::EnumTraits<network::core::message::PatchOperation::OperationType> {
    static const EnumDesc& Desc();
};
