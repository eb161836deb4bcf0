#include "network/core/push/push_request.h"

namespace network::core::push {

using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;
using common::reflection::MemberOptions;

namespace {
constexpr MemberOptions kOmitDefault{.emit_default = false};
}

const ClassDesc& PushRequestQueue::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<PushRequestQueue>("PushRequestQueue")
            .DataContract()
            .Base<message::NetworkResponse>()
            .Member<&PushRequestQueue::Identifiers>("Identifiers", "identifiers", kOmitDefault)
            .Member<&PushRequestQueue::MaxCount>("MaxCount", "maxcount", kOmitDefault)
            .Member<&PushRequestQueue::MaxLifetimeMinutes>("MaxLifetimeMinutes", "maxlifetimeminutes", kOmitDefault)
            .Build());
    return desc;
}

std::shared_ptr<PushRequest> PushRequest::Copy(common::reflection::Array<std::optional<std::string>> userIds) const {
    auto copy = std::make_shared<PushRequest>();
    copy->UserIds = std::move(userIds);
    copy->MessageType = MessageType;
    copy->Message = Message;
    copy->Queue = Queue;
    return copy;
}

const ClassDesc& PushRequest::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<PushRequest>("PushRequest")
            .DataContract()
            .Base<message::NetworkRequest>()
            .Member<&PushRequest::UserIds>("UserIds", USER_IDS_ID, kOmitDefault)
            .Member<&PushRequest::MessageType>("MessageType", MESSAGE_TYPE_ID, kOmitDefault)
            .Member<&PushRequest::Message>("Message", MESSAGE_ID, {.emit_default = false, .json_string = true})
            .Member<&PushRequest::Queue>("Queue", QUEUE_ID, kOmitDefault)
            .Build());
    return desc;
}

}  // namespace network::core::push
