#pragma once
// For the generator's feature test: a hand-written base class and enumeration
// that a schema names.

#include <cstdint>
#include <optional>
#include <string>

#include "common/reflection/class_desc.h"
#include "network/core/message/network_response.h"

namespace Feature::Sample {

enum class Mood : std::int32_t { CALM = 0, ANGRY = 1 };

class HandWrittenRecord : public network::core::message::NetworkDatabaseResponse {
public:
    std::optional<std::string> Owner;  // "owner", written from the description

    static const common::reflection::ClassDesc& Desc() {
        static const common::reflection::ClassDesc& desc = *new common::reflection::ClassDesc(
            common::reflection::ClassBuilder<HandWrittenRecord>("HandWrittenRecord")
                .DataContract()
                .Base<NetworkDatabaseResponse>()
                .Member<&HandWrittenRecord::Owner>("Owner", "owner")
                .Build());
        return desc;
    }
    const common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }
};

}  // namespace Feature::Sample
