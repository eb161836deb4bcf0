#pragma once
// A message class without its type: its description and the reading and
// writing of envelopes of it, through NetworkMessage<T> as the client reads
// and writes them. The served-call table names its request and response
// classes by these, and the world store its record files.

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/json_reader.h"
#include "common/json/serializer.h"
#include "common/reflection/class_desc.h"
#include "network/core/message/network_message.h"
#include "network/core/message/network_message_content.h"

namespace tools::local_service::world {

using Record = network::core::message::NetworkMessageContent;
using RecordPtr = std::shared_ptr<Record>;

// An envelope read without its content type.
struct AnyEnvelope {
    std::optional<std::string> version;   // "v"; none when it was null
    bool hasContent = false;              // "c" was an array
    std::vector<RecordPtr> content;       // absent elements kept as null
    // ValidVersion of the envelope (an absent version is valid).
    bool validVersion = true;
};

struct MessageClass {
    const common::reflection::ClassDesc& (*desc)();
    // The envelope in `text`; none for "null" or an empty text. Raises what
    // the JSON reader raises on a text whose values do not fit the class.
    std::optional<AnyEnvelope> (*read)(std::string_view text);
    // `records` as the content of an envelope with the local version;
    // std::invalid_argument for a record of another class.
    std::string (*write)(std::span<const RecordPtr> records);

    std::string_view Name() const { return desc().Name(); }
};

template <class T>
std::optional<AnyEnvelope> ReadEnvelopeOf(std::string_view text) {
    const auto envelope =
        common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<T>>(text);
    if (!envelope) return std::nullopt;
    AnyEnvelope any;
    any.version = envelope->Version;
    any.validVersion = envelope->ValidVersion();
    if (envelope->Content) {
        any.hasContent = true;
        any.content.assign(envelope->Content->begin(), envelope->Content->end());
    }
    return any;
}

template <class T>
std::string WriteEnvelopeOf(std::span<const RecordPtr> records) {
    auto content = std::make_shared<std::vector<std::shared_ptr<T>>>();
    content->reserve(records.size());
    for (const RecordPtr& record : records) {
        auto typed = std::dynamic_pointer_cast<T>(record);
        if (record && !typed) {
            throw std::invalid_argument(std::string(record->GetClassDesc().Name()) + " is no " +
                                        std::string(T::Desc().Name()));
        }
        content->push_back(std::move(typed));
    }
    return common::json::Serializer::Serialize(network::core::message::NetworkMessage<T>(std::move(content)));
}

template <class T>
inline constexpr MessageClass kMessageClass{&T::Desc, &ReadEnvelopeOf<T>, &WriteEnvelopeOf<T>};

}  // namespace tools::local_service::world
