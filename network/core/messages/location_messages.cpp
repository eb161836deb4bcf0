#include "network/core/messages/location_messages.h"

namespace Message::Shared {

using common::reflection::ClassBuilder;
using common::reflection::ClassDesc;

const ClassDesc& IpAddressResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<IpAddressResponse>("IpAddressResponse")
                                      .DataContract()
                                      .Base<NetworkResponse>()
                                      .Member<&IpAddressResponse::IpAddress>("IpAddress", "ip")
                                      .Build());
    return desc;
}

const ClassDesc& GeoInfoResponse::LocationInfo::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<LocationInfo>("LocationInfo")
                                      .DataContract()
                                      .Base<NetworkMessageContent>()
                                      .Member<&LocationInfo::CountryCode>("CountryCode", "country")
                                      .Member<&LocationInfo::RegionName>("RegionName", "region")
                                      .Member<&LocationInfo::CityName>("CityName", "city")
                                      .Member<&LocationInfo::Latitude>("Latitude", "lat")
                                      .Member<&LocationInfo::Longitude>("Longitude", "lng")
                                      .Member<&LocationInfo::PostalCode>("PostalCode", "postalCode")
                                      .Member<&LocationInfo::TimeZone>("TimeZone", "timezone")
                                      .Build());
    return desc;
}

const ClassDesc& GeoInfoResponse::Desc() {
    static const ClassDesc& desc = *new ClassDesc(ClassBuilder<GeoInfoResponse>("GeoInfoResponse")
                                      .DataContract()
                                      .Base<NetworkResponse>()
                                      .Member<&GeoInfoResponse::IpAddress>("IpAddress", "ip")
                                      .Member<&GeoInfoResponse::Location>("Location", "location")
                                      .Build());
    return desc;
}

}  // namespace Message::Shared
