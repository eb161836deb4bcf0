#include "tools/local_service/world/records.h"

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/type_info.h"

namespace tools::local_service::world {

using common::reflection::ClassDesc;
using common::reflection::MemberDesc;
using common::reflection::TypeKind;

std::optional<std::string> IdOf(const Record& record) {
    const auto* item = dynamic_cast<const network::core::message::IDatabaseItem*>(&record);
    return item ? item->GetIdentifier() : std::nullopt;
}

const MemberDesc* TextMember(const ClassDesc& type, std::string_view name) {
    const MemberDesc* member = type.FindMember(name);
    return member != nullptr && member->type->kind == TypeKind::Text ? member : nullptr;
}

std::optional<std::string> TextOf(const Record& record, const MemberDesc& member) {
    return member.Of(record).As<std::optional<std::string>>();
}

std::optional<std::string> OwnerOf(const Record& record) {
    const ClassDesc& type = record.GetClassDesc();
    for (const std::string_view name : {"Owner", "UserId"}) {
        if (const MemberDesc* member = TextMember(type, name)) return TextOf(record, *member);
    }
    return std::nullopt;
}

RecordPtr Copy(const Record& record) {
    const ClassDesc& type = record.GetClassDesc();
    return std::dynamic_pointer_cast<Record>(
        common::json::Deserializer::Deserialize(type, common::json::Serializer::Serialize(record)));
}

}  // namespace tools::local_service::world
