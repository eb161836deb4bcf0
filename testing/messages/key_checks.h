#pragma once
// The refusals of the generated id and field look-ups: each argument raises
// the argument error whose text is the argument, the template's words and the
// name of the class that declares the members.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test_kit::messages {

using LookUp = std::function<const std::string&(std::string_view)>;

// SerializationIdToFieldName refusing each of `ids`.
void CheckRefusedIds(const std::string& className, const LookUp& idToField,
                     const std::vector<std::string>& ids);
// FieldNameToSerializationId refusing each of `names`.
void CheckRefusedFieldNames(const std::string& className, const LookUp& fieldToId,
                            const std::vector<std::string>& names);

}  // namespace test_kit::messages
