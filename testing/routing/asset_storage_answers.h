#pragma once
// The asset-storage service's answers, for doubles reached through the
// default routing: its paths, a file as the service describes it, and the
// download and list answers with the files' data.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/base64.h"
#include "testing/http/service_double.h"
#include "testing/routing/routing_conformance.h"

namespace test_kit::routing {

inline const std::string GET_ASSET = "/api/assetstorage/getasset";
inline const std::string GET_ASSET_IN_FOLDER = "/api/assetstorage/getassetinfolder";
inline const std::string GET_ASSET_LIST = "/api/assetstorage/getassetlist";

// One file as the service describes it.
struct AssetFile {
    std::string name;
    std::string md5;
    std::string bytes;
};

inline std::string MetaText(const AssetFile& file) {
    return "{\"name\":\"" + file.name + "\",\"md5\":\"" + file.md5 + "\",\"size\":" +
           std::to_string(file.bytes.size()) + "}";
}
inline std::string DataText(const AssetFile& file) {
    const std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    return "{\"meta\":" + MetaText(file) + ",\"data\":\"" + platform::text::EncodeBase64(bytes) + "\"}";
}
inline std::string Joined(const std::vector<AssetFile>& files, std::string (*text)(const AssetFile&)) {
    std::string out = "[";
    for (const AssetFile& file : files) out += (out.size() > 1 ? "," : "") + text(file);
    return out + "]";
}
// The download answer with the files' data, and the list answer.
inline http::Reply Files(const std::vector<AssetFile>& files) { return Envelope(Joined(files, DataText)); }
inline http::Reply Listed(const std::vector<AssetFile>& files) { return Envelope(Joined(files, MetaText)); }

}  // namespace test_kit::routing
