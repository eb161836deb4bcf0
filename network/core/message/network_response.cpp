/*
 * Stamps responses with their creation time, writes that time to JSON and converts between a
 * version and its response form. The descriptions chain from NetworkResponse through the database
 * level to the configuration and version responses, each adding its own members to its base's.
 * Creating any of these responses runs the NetworkResponse constructor, so the timestamp is set
 * before other code sees the object.
 */
#include "network/core/message/network_response.h"

#include <algorithm>

namespace network::core::message {

using common::json::SerializationContainer;
using common::json::Serializer;
using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;

NetworkResponse::NetworkResponse() : Timestamp(platform::time::DateTime::UtcNow()) {}

std::int32_t NetworkResponse::SerializeJson(SerializationContainer& container) const {
    std::int32_t count = NetworkMessageContent::SerializeJson(container);
    // Written without a condition, unlike the patch list of a request, so a reader can count on
    // finding the key.
    Serializer::WriteMember(container, count, TIMESTAMP_ID, Timestamp);
    return count;
}

const ClassDesc& NetworkResponse::Desc() {
    // The description is allocated once and never freed, so a reference to it outlives static
    // destruction.
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<NetworkResponse>("NetworkResponse")
            .DataContract()
            .Base<NetworkMessageContent>()
            .Member<&NetworkResponse::Timestamp>("Timestamp", TIMESTAMP_ID)
            .Build());
    return desc;
}

const ClassDesc& NetworkDatabaseResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<NetworkDatabaseResponse>("NetworkDatabaseResponse")
            .DataContract()
            .Base<NetworkResponse>()
            .Member<&NetworkDatabaseResponse::Identifier>("Identifier", IDENTIFIER_ID)
            .Build());
    return desc;
}

const ClassDesc& NetworkConfigResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<NetworkConfigResponse>("NetworkConfigResponse")
                                      .DataContract()
                                      .Base<NetworkDatabaseResponse>()
                                      .Member<&NetworkConfigResponse::ABTags>("ABTags", "abtags")
                                      .Build());
    return desc;
}

// The fields are plain signed integers that may hold negatives, so each is raised on its own: 2,
// -1, 5 becomes 2.0.5.
platform::version::Version VersionResponse::ToVersion() const {
    return platform::version::Version(std::max(MajorVersion, 0), std::max(MinorVersion, 0),
                                      std::max(PatchVersion, 0));
}

std::shared_ptr<VersionResponse> VersionResponse::FromVersion(
    const platform::version::Version& version) {
    auto response = std::make_shared<VersionResponse>();
    response->MajorVersion = version.Major();
    response->MinorVersion = version.Minor();
    // An undefined build is negative and would otherwise be sent as a negative patch version.
    // Major and minor are copied as they are.
    response->PatchVersion = std::max(version.Build(), 0);
    return response;
}

const ClassDesc& VersionResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(
        ClassBuilder<VersionResponse>("VersionResponse")
            .DataContract()
            .Base<NetworkDatabaseResponse>()
            .Member<&VersionResponse::MajorVersion>("MajorVersion", "majorversion")
            .Member<&VersionResponse::MinorVersion>("MinorVersion", "minorversion")
            .Member<&VersionResponse::PatchVersion>("PatchVersion", "patchversion")
            .Build());
    return desc;
}

}  // namespace network::core::message
