#pragma once
// The bases of every request class: patch operations ("patchops"), the
// record identifier ("id") and the A/B tags of configuration requests
// ("abtags"). None writes itself through its description; their
// SerializeJson writers are what a generated class calls first.
//
// A generated request class validates like this:
//   bool ok = true;
//   if (HasPatchOperations()) ok = ValidatePatchOperations(appendError);
//   else { ok &= <each member rule, in member order>; }
//   return NetworkDatabaseRequest::Validate(appendError) && ok;   // the direct base
// and overrides ValidatePatchOperationSelection with the rules of its own ids.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/core/message/network_message_content.h"
#include "network/core/message/patch_operation.h"

namespace network::core::message {

class NetworkRequest : public NetworkMessageContent {
public:
    static constexpr std::string_view PATCHOPERATIONS_ID = "patchops";

    // Absent until the first add; written only when present (or with EmitAllFields).
    common::reflection::List<std::shared_ptr<PatchOperation>> PatchOperations;

    NetworkRequest() = default;

    // "patchops": the list (or null) when it is present or EmitAllFields is
    // set; returns 1, else writes nothing and returns 0.
    std::int32_t SerializeJson(common::json::SerializationContainer& container) const override;

    // The rule a SET of `selection` touches (its child links again looked up
    // among this class's ids), for a request whose patch operations narrow
    // validation to the members they change. Generated classes override; the
    // base passes everything.
    virtual bool ValidatePatchOperationSelection(PatchOperation::OperationType type,
                                                 const PatchOperationSelection& selection,
                                                 const AppendError& appendError) const;
    // ValidatePatchOperationSelection of every operation in list order, each
    // run, combined with AND; absent operations and selections pass.
    bool ValidatePatchOperations(const AppendError& appendError) const;

    bool HasPatchOperations() const { return PatchOperations && !PatchOperations->empty(); }
    std::size_t NumPatchOperations() const { return PatchOperations ? PatchOperations->size() : 0; }

    // Same type and equal chains link by link: names (ordinal), both without
    // indices or both with equal index arrays, and the same depth.
    static bool MatchPatchOperation(const PatchOperation& a, const PatchOperation& b);
    bool HasPatchOperation(const PatchOperation& operation) const;
    // Removes every matching operation; how many.
    std::size_t RemovePatchOperation(const PatchOperation& operation);
    // Creates the list when absent, removes every match, appends `operation`;
    // an absent operation is ignored.
    void AddPatchOperation(std::shared_ptr<PatchOperation> operation);

    // The same with an operation of a chain of serialization ids
    // (PatchOperationSelection::SimpleChained): {"contract", "salary"}.
    void AddPatchOperationSet(const std::vector<std::string>& names);
    void AddPatchOperationIncrement(const std::vector<std::string>& names);
    bool HasPatchOperationSet(const std::vector<std::string>& names) const;
    bool HasPatchOperationIncrement(const std::vector<std::string>& names) const;
    std::size_t RemovePatchOperationSet(const std::vector<std::string>& names);
    std::size_t RemovePatchOperationIncrement(const std::vector<std::string>& names);

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

class NetworkDatabaseRequest : public DatabaseItemOf<NetworkRequest> {
public:
    NetworkDatabaseRequest() = default;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

// Base of the configuration documents' requests; "abtags" travels only
// through the description.
class NetworkConfigRequest : public NetworkDatabaseRequest {
public:
    common::reflection::Array<std::optional<std::string>> ABTags;

    NetworkConfigRequest() = default;

    static const common::reflection::ClassDesc& Desc();
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace network::core::message
