#pragma once
// The generated id and field look-ups: keys they know both ways, and their
// refusals, where each argument raises the argument error whose text is the
// argument, the template's words and the name of the class that declares the
// members.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test_kit::messages {

using LookUp = std::function<const std::string&(std::string_view)>;

// A key and the member name it maps to, with the two look-ups of its class.
struct KnownKey {
    LookUp idToField;
    LookUp fieldToId;
    std::string key;
    std::string field;
};

// Each key maps to its member name and back.
void CheckKnownKeys(const std::vector<KnownKey>& keys);
// SerializationIdToFieldName refusing each of `ids`.
void CheckRefusedIds(const std::string& className, const LookUp& idToField,
                     const std::vector<std::string>& ids);
// FieldNameToSerializationId refusing each of `names`.
void CheckRefusedFieldNames(const std::string& className, const LookUp& fieldToId,
                            const std::vector<std::string>& names);

}  // namespace test_kit::messages
