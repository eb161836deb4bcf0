/*
 * Turns an asynchronous asset request into one blocking call: Get sends the paths, ticks the pump
 * until the callback has run and returns the status with the files. A test then checks that answer
 * as text through Describe, the requests the service received through Calls and Bodies, and the
 * disk through Stored and ReadText. The service double is shared by the whole program, while the
 * folder, token and pump are made anew for each test.
 */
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
#include "testing/client_data/headless_loop.h"
#include "testing/fs/temporary_folder.h"
#include "testing/http/service_double.h"
#include "testing/logging/log_capture.h"
#include "testing/routing/asset_storage_answers.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::assets::test {

using test_kit::http::Reply;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using test_kit::routing::Envelope;
using Lines = std::vector<std::string>;

using test_kit::routing::Files;
using test_kit::routing::GET_ASSET;
using test_kit::routing::GET_ASSET_IN_FOLDER;
using test_kit::routing::GET_ASSET_LIST;
using test_kit::routing::Listed;
using File = test_kit::routing::AssetFile;

inline const File kLogo{"icons/logo.png", "m1", "LOGO"};
inline const File kCash{"cash.png", "m2", "CASH"};

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// keeps line endings as they were stored.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "<path>=<bytes>" per file, or "null" for no list.
inline Lines Describe(const AssetRequests::AssetList& files) {
    // A null list gives the single line "null", while an empty list gives no lines, so a test can
    // tell them apart.
    if (files == nullptr) return {"null"};
    Lines lines;
    for (const AssetDataContainer& file : *files) {
        // With kCash this gives "cash.png=CASH". Missing data gives "cash.png=null", and present
        // but empty data gives "cash.png=".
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
        // The log capture is one shared instance, so messages from an earlier test would otherwise
        // count in this one.
        LogCapture::Instance().Clear();
        token = test_kit::routing::FakeAccessTokenSource::Bind();
    }
    void TearDown() override { token->Unbind(); }

    std::string SaveDir() const { return (folder.Path() / "save").string(); }
    // Stored("logo", ".png") is save/default/logo.png in the temporary folder. It lies under
    // SaveDir(), so it does not fit a Get that passes its own saveDir.
    std::filesystem::path Stored(const std::string& name, const std::string& ending) const {
        return folder.Path() / "save" / "default" / (name + ending);
    }
    // The metadata text the store writes for a downloaded file.
    static std::string StoredMeta(const File& file) {
        // For kCash: {"fileName":"cash.png","md5":"m2","size":4,"httpStatusCode":200}. The size is
        // the byte count of the contents.
        return "{\"fileName\":\"" + file.name + "\",\"md5\":\"" + file.md5 + "\",\"size\":" +
               std::to_string(file.bytes.size()) + ",\"httpStatusCode\":200}";
    }

    std::size_t Calls(const std::string& path) const { return service.RequestCount(path); }
    std::vector<std::string> Bodies(const std::string& path) const { return service.Bodies(path); }

    std::string FirstBody(const std::string& path) const {
        const std::vector<std::string> bodies = Bodies(path);
        // The marker keeps "nothing was sent" apart from a request whose body was empty.
        return bodies.empty() ? std::string("(no request)") : bodies.front();
    }

    // Runs RequestGetAssets and ticks the pump until its callback has run.
    Answer Get(const std::vector<std::string>& paths, bool trackTask = true, const std::string& saveDir = {}) {
        test_kit::client_data::CallbackRecorder<RequestStatus, AssetRequests::AssetList> recorder;
        AssetRequests::RequestGetAssets(saveDir.empty() ? SaveDir() : saveDir, paths, trackTask, recorder.Callback());
        EXPECT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return recorder.Count() > 0; }));
        const auto calls = recorder.Calls();
        // The EXPECT above records a failure but does not stop the function, so an unanswered
        // request arrives here with no calls, and front() on them would be undefined.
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
    // Declared last and so destroyed first: the save folder and the token still exist while the
    // pump shuts down.
    pump::DataLayerPump pump;
};

}  // namespace client_data::assets::test
