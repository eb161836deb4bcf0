#pragma once
// What the local service reads of any stored record, through the class
// descriptions: its id, its owner, a text member by property name, and a copy
// that shares nothing with it.

#include <optional>
#include <string>
#include <string_view>

#include "common/reflection/class_desc.h"
#include "tools/local_service/world/message_class.h"

namespace tools::local_service::world {

// The record's "id"; none for a class without one or an absent id.
std::optional<std::string> IdOf(const Record& record);

// The text member (own or inherited) of property name `name`; null when the
// class has no text member of that name.
const common::reflection::MemberDesc* TextMember(const common::reflection::ClassDesc& type, std::string_view name);
// The value of a text member of the record's class.
std::optional<std::string> TextOf(const Record& record, const common::reflection::MemberDesc& member);

// Whom the record belongs to: its "Owner", else its "UserId"; none when its
// class has neither or the member is absent.
std::optional<std::string> OwnerOf(const Record& record);

// A new record of the same class and values (written as JSON and read back).
RecordPtr Copy(const Record& record);

}  // namespace tools::local_service::world
