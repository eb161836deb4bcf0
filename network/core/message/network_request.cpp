/*
 * Keeps a request's list of patch operations, writes it to JSON and runs the validation hook over
 * its entries. The helpers that take names build an operation from a chain of serialization ids
 * and hand it to the general add, find or remove method. Those three all decide equality through
 * MatchPatchOperation, so a change there alters what counts as a duplicate, a hit and a removal at
 * once. Both the list and its entries may be null, and the code tests for that before it
 * dereferences them. The class descriptions at the end build on one another from base to derived.
 */
#include "network/core/message/network_request.h"

#include <algorithm>

namespace network::core::message {

using common::json::SerializationContainer;
using common::json::Serializer;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::ListOf;
using OperationType = PatchOperation::OperationType;

namespace {

// Two absent arrays are equal, but an absent array and a present empty one are not, since contents
// are compared only once both exist.
bool SameIndices(const common::reflection::Array<std::int32_t>& a,
                 const common::reflection::Array<std::int32_t>& b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// With empty names SimpleChained logs an error and returns null, so the operation has no root
// selection and PerformOperation returns false for it.
PatchOperation MakeOperation(OperationType type, const std::vector<std::string>& names) {
    return PatchOperation(type, PatchOperationSelection::SimpleChained(names));
}

}  // namespace

std::int32_t NetworkRequest::SerializeJson(SerializationContainer& container) const {
    // The count starts from what the base wrote and is handed on to WriteKey, so the base call has
    // to stay first.
    std::int32_t count = NetworkMessageContent::SerializeJson(container);
    if (PatchOperations || container.Args().EmitAllFields) {
        Serializer::WriteKey(container, count, PATCHOPERATIONS_ID);
        Serializer::Serialize(PatchOperations, container);
    }
    return count;
}

bool NetworkRequest::ValidatePatchOperationSelection(OperationType, const PatchOperationSelection&,
                                                     const AppendError&) const {
    return true;
}

bool NetworkRequest::ValidatePatchOperations(const AppendError& appendError) const {
    bool ok = true;
    if (!PatchOperations)
        return ok;
    for (const auto& operation : *PatchOperations) {
        if (operation && operation->RootSelection) {
            // The &= does not short-circuit, so the hook still runs after a failure and one pass
            // can collect the errors of several operations.
            ok &= ValidatePatchOperationSelection(operation->OType, *operation->RootSelection,
                                                  appendError);
        }
    }
    return ok;
}

bool NetworkRequest::MatchPatchOperation(const PatchOperation& a, const PatchOperation& b) {
    if (a.OType != b.OType)
        return false;
    const PatchOperationSelection* x = a.RootSelection.get();
    const PatchOperationSelection* y = b.RootSelection.get();
    for (; x && y; x = x->ChildSelection.get(), y = y->ChildSelection.get()) {
        if (x->DataMemberName != y->DataMemberName ||
            !SameIndices(x->ArrayIndices, y->ArrayIndices))
            return false;
    }
    // True only if both chains ended together: "contract", "salary" against "contract" leaves x on
    // "salary" and y null, so they differ. Two operations of one type without a selection match,
    // as both pointers start null.
    return !x && !y;
}

bool NetworkRequest::HasPatchOperation(const PatchOperation& operation) const {
    if (!PatchOperations)
        return false;
    return std::any_of(PatchOperations->begin(), PatchOperations->end(),
                       [&](const auto& o) { return o && MatchPatchOperation(*o, operation); });
}

std::size_t NetworkRequest::RemovePatchOperation(const PatchOperation& operation) {
    if (!PatchOperations)
        return 0;
    // `operation` may be an element of the list itself: match against a copy.
    const PatchOperation pattern(operation.OType, operation.RootSelection);
    // The pattern shares ownership of the selection chain, so erasing an entry that holds it does
    // not free the links still being compared.
    return std::erase_if(*PatchOperations,
                         [&](const auto& o) { return o && MatchPatchOperation(*o, pattern); });
}

void NetworkRequest::AddPatchOperation(std::shared_ptr<PatchOperation> operation) {
    if (!operation)
        return;
    if (!PatchOperations)
        PatchOperations = std::make_shared<std::vector<std::shared_ptr<PatchOperation>>>();
    // Removing before appending moves a repeated operation to the end: SET a, SET b, SET a leaves
    // b, a. A SET and an INCREMENT of one chain differ in type, so both stay.
    RemovePatchOperation(*operation);
    PatchOperations->push_back(std::move(operation));
}

void NetworkRequest::AddPatchOperationSet(const std::vector<std::string>& names) {
    AddPatchOperation(std::make_shared<PatchOperation>(MakeOperation(OperationType::SET, names)));
}

void NetworkRequest::AddPatchOperationIncrement(const std::vector<std::string>& names) {
    AddPatchOperation(
        std::make_shared<PatchOperation>(MakeOperation(OperationType::INCREMENT, names)));
}

bool NetworkRequest::HasPatchOperationSet(const std::vector<std::string>& names) const {
    return HasPatchOperation(MakeOperation(OperationType::SET, names));
}

bool NetworkRequest::HasPatchOperationIncrement(const std::vector<std::string>& names) const {
    return HasPatchOperation(MakeOperation(OperationType::INCREMENT, names));
}

std::size_t NetworkRequest::RemovePatchOperationSet(const std::vector<std::string>& names) {
    return RemovePatchOperation(MakeOperation(OperationType::SET, names));
}

std::size_t NetworkRequest::RemovePatchOperationIncrement(const std::vector<std::string>& names) {
    return RemovePatchOperation(MakeOperation(OperationType::INCREMENT, names));
}

const ClassDesc& NetworkRequest::Desc() {
    // Built on the first call and never destroyed, so references to it stay valid even while other
    // static objects are torn down.
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<NetworkRequest>("NetworkRequest")
            .DataContract()
            .Base<NetworkMessageContent>()
            .Member<&NetworkRequest::PatchOperations, ListOf<std::shared_ptr<PatchOperation>>>(
                "PatchOperations", PATCHOPERATIONS_ID, {.emit_default = false})
            .Build());
    return desc;
}

const ClassDesc& NetworkDatabaseRequest::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<NetworkDatabaseRequest>("NetworkDatabaseRequest")
            .DataContract()
            .Base<NetworkRequest>()
            .Member<&NetworkDatabaseRequest::Identifier>("Identifier", IDENTIFIER_ID)
            .Build());
    return desc;
}

const ClassDesc& NetworkConfigRequest::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<NetworkConfigRequest>("NetworkConfigRequest")
                                      .DataContract()
                                      .Base<NetworkDatabaseRequest>()
                                      .Member<&NetworkConfigRequest::ABTags>("ABTags", "abtags")
                                      .Build());
    return desc;
}

}  // namespace network::core::message
