#pragma once
// What the asset tests share: the asset-storage service as a loopback double
// reached through the default routing, a save folder, the service's answer
// texts and readers of the stored files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client_data/assets/asset_requests.h"
#include "client_data/pump/data_layer_pump.h"
#include "platform/text/base64.h"
#include "testing/client_data/headless_loop.h"
#include "testing/fs/temporary_folder.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::assets::test {

using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::routing::Envelope;
using Lines = std::vector<std::string>;

inline const std::string GET_ASSET = "/api/assetstorage/getasset";
inline const std::string GET_ASSET_IN_FOLDER = "/api/assetstorage/getassetinfolder";
inline const std::string GET_ASSET_LIST = "/api/assetstorage/getassetlist";

// One file as the service describes it.
struct File {
    std::string name;
    std::string md5;
    std::string bytes;
};

inline std::string MetaText(const File& file) {
    return "{\"name\":\"" + file.name + "\",\"md5\":\"" + file.md5 + "\",\"size\":" +
           std::to_string(file.bytes.size()) + "}";
}
inline std::string DataText(const File& file) {
    const std::vector<std::uint8_t> bytes(file.bytes.begin(), file.bytes.end());
    return "{\"meta\":" + MetaText(file) + ",\"data\":\"" + platform::text::EncodeBase64(bytes) + "\"}";
}
inline std::string Joined(const std::vector<File>& files, std::string (*text)(const File&)) {
    std::string out = "[";
    for (const File& file : files) out += (out.size() > 1 ? "," : "") + text(file);
    return out + "]";
}
// The download answer with the files' data, and the list answer.
inline Reply Files(const std::vector<File>& files) { return Envelope(Joined(files, DataText)); }
inline Reply Listed(const std::vector<File>& files) { return Envelope(Joined(files, MetaText)); }

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "<path>=<bytes>" per file, or "null" for no list.
inline Lines Describe(const AssetRequests::AssetList& files) {
    if (files == nullptr) return {"null"};
    Lines lines;
    for (const AssetDataContainer& file : *files) {
        lines.push_back(file.Path + "=" + (file.Data ? std::string(file.Data->begin(), file.Data->end()) : "null"));
    }
    return lines;
}

class AssetTest : public ::testing::Test {
protected:
    struct Answer {
        RequestStatus status;
        AssetRequests::AssetList files;
    };

    void SetUp() override {
        LogCapture::Instance().Clear();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
    }
    void TearDown() override { token->Unbind(); }

    std::string SaveDir() const { return (folder.Path() / "save").string(); }
    std::filesystem::path Stored(const std::string& name, const std::string& ending) const {
        return folder.Path() / "save" / "default" / (name + ending);
    }
    // The metadata text the store writes for a downloaded file.
    static std::string StoredMeta(const File& file) {
        return "{\"fileName\":\"" + file.name + "\",\"md5\":\"" + file.md5 + "\",\"size\":" +
               std::to_string(file.bytes.size()) + ",\"httpStatusCode\":200}";
    }

    std::size_t Calls(const std::string& path) const { return service.RequestCount(path); }
    std::vector<std::string> Bodies(const std::string& path) const { return service.Bodies(path); }

    std::string FirstBody(const std::string& path) const {
        const std::vector<std::string> bodies = Bodies(path);
        return bodies.empty() ? std::string("(no request)") : bodies.front();
    }

    // Runs RequestGetAssets and ticks the pump until its callback has run.
    Answer Get(const std::vector<std::string>& paths, bool trackTask = true, const std::string& saveDir = {}) {
        test_kit::client_data::CallbackRecorder<RequestStatus, AssetRequests::AssetList> recorder;
        AssetRequests::RequestGetAssets(saveDir.empty() ? SaveDir() : saveDir, paths, trackTask, recorder.Callback());
        EXPECT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return recorder.Count() > 0; }));
        const auto calls = recorder.Calls();
        if (calls.empty()) return {RequestStatus::FAIL, nullptr};
        EXPECT_EQ(calls.size(), 1u);
        const auto& [status, files] = calls.front().arguments;
        return {status, files};
    }

    static std::string CallerOf(const RequestStatus& status) {
        std::string caller;
        status.TryGetValue(RequestStatus::VALUE_CALLER_KEY, caller);
        return caller;
    }

    // The double that the default routings of the whole test program address.
    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    test_kit::fs::TemporaryFolder folder;
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token;
    pump::DataLayerPump pump;
};

}  // namespace client_data::assets::test
