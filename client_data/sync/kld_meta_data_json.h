#pragma once
// The metadata text form of the asset library: one JSON object with
// "fileName", "md5", "size" and "httpStatusCode", every member written even
// when empty.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client_data/sync/vkd_sync.h"
#include "common/reflection/class_desc.h"

namespace client_data::sync {

class KLDMetaDataJson final : public IVKDMetaDataJson {
public:
    static constexpr LibAttribute kLibAttribute{.implementationVersion = "1.0"};

    struct KLDFileMetaData : common::reflection::Described {
        std::optional<std::string> FileName;
        std::optional<std::string> MD5;
        std::optional<std::uint64_t> Size;
        std::int32_t HttpStatusCode = 0;

        static const common::reflection::ClassDesc& Desc();
        const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
    };

    std::string Serialize(const VKDFileMetaData& metaData) override;
    // "null", an empty or a malformed text raises FormatError.
    VKDFileMetaData Deserialize(std::string_view json) override;
};

}  // namespace client_data::sync
