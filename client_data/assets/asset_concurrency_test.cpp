// Asset requests at the same time: one list fetch for all that need it,
// different files side by side, and one file downloaded twice at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/assets/asset_test_fixture.h"
#include "client_data/callbacks/callback_queue.h"
#include "network/core/status/request_status_code.h"

namespace client_data::assets::test {
namespace {

using network::core::status::RequestStatusCode;
using Recorder = test_kit::client_data::CallbackRecorder<RequestStatus, AssetRequests::AssetList>;

constexpr int kRequests = 6;

File Numbered(int i) {
    const std::string n = std::to_string(i);
    return File{"f" + n + ".png", "m" + n, "BYTES" + n};
}

std::vector<File> AllFiles() {
    std::vector<File> files;
    for (int i = 0; i < kRequests; ++i) files.push_back(Numbered(i));
    return files;
}

using AssetConcurrencyTest = AssetTest;

// The bodies run on the loop's worker one after the other up to their first
// wait, so every request has joined the held list fetch before it is let go.
TEST_F(AssetConcurrencyTest, RequestsThatNeedTheListShareOneFetch) {
    const std::vector<File> files = AllFiles();
    service.Route(GET_ASSET, Files(files));
    ASSERT_EQ(Get({"f0.png", "f1.png", "f2.png", "f3.png", "f4.png", "f5.png"}).status.Code(),
              RequestStatusCode::HttpOK);
    Reply held = Listed(files);
    held.hold = true;
    service.Route(GET_ASSET_LIST, held);

    test_kit::client_data::HeadlessLoop loop;
    Recorder recorder;
    for (int i = 0; i < kRequests; ++i) {
        AssetRequests::RequestGetAssets(SaveDir(), {Numbered(i).name}, true, recorder.Callback());
    }
    loop.RunWorkers();
    ASSERT_TRUE(service.WaitForRequests(2));  // the first download and the one list fetch
    loop.RunWorkers();
    EXPECT_TRUE(callbacks::CallbackQueue::GetRequestStatuses().empty());
    EXPECT_EQ(Calls(GET_ASSET_LIST), 1u);

    service.Release();
    ASSERT_TRUE(loop.WaitUntil([&] { return recorder.Count() == kRequests; }));
    for (const auto& call : recorder.Calls()) {
        const auto& [status, answer] = call.arguments;
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->size(), 1u);
    }
    EXPECT_EQ(Calls(GET_ASSET_LIST), 1u);
    EXPECT_EQ(Calls(GET_ASSET), 1u);
}

TEST_F(AssetConcurrencyTest, RequestsForDifferentFilesAllSucceedOnThePool) {
    const std::vector<File> files = AllFiles();
    service.Route(GET_ASSET, Files(files));
    service.Route(GET_ASSET_LIST, Listed(files));
    ASSERT_EQ(Get({"f0.png", "f1.png", "f2.png", "f3.png", "f4.png", "f5.png"}).status.Code(),
              RequestStatusCode::HttpOK);
    // A new library on the same folder: every request looks its stored file up at once.
    Recorder recorder;
    for (int i = 0; i < kRequests; ++i) {
        AssetRequests::RequestGetAssets(SaveDir() + "/", {Numbered(i).name}, i % 2 == 0, recorder.Callback());
    }
    ASSERT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return recorder.Count() == kRequests; }));
    Lines got;
    for (const auto& call : recorder.Calls()) {
        const auto& [status, answer] = call.arguments;
        EXPECT_EQ(status.Code(), RequestStatusCode::HttpOK);
        for (const std::string& line : Describe(answer)) got.push_back(line);
    }
    EXPECT_THAT(got, ::testing::UnorderedElementsAre("f0.png=BYTES0", "f1.png=BYTES1", "f2.png=BYTES2",
                                                     "f3.png=BYTES3", "f4.png=BYTES4", "f5.png=BYTES5"));
    EXPECT_EQ(Calls(GET_ASSET), 1u);
}

TEST_F(AssetConcurrencyTest, TwoDownloadsOfOneFileLeaveAConsistentPair) {
    const File logo{"icons/logo.png", "m1", "LOGO"};
    Reply held = Files({logo});
    held.hold = true;
    service.Route(GET_ASSET, held);
    Recorder recorder;
    for (int i = 0; i < 2; ++i) AssetRequests::RequestGetAssets(SaveDir(), {logo.name}, true, recorder.Callback());
    // Both answers go at once, so both writes meet.
    ASSERT_TRUE(service.WaitForInFlight(2));
    service.Release(2);
    ASSERT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return recorder.Count() == 2; }));
    int failed = 0;
    for (const auto& call : recorder.Calls()) {
        const auto& [status, answer] = call.arguments;
        if (status.IsFail()) {
            ++failed;
            EXPECT_EQ(status.Code(), RequestStatusCode::Fail);
        } else {
            EXPECT_THAT(Describe(answer), ::testing::ElementsAre("icons/logo.png=LOGO"));
        }
    }
    EXPECT_LE(failed, 1);
    EXPECT_EQ(ReadText(Stored(logo.name, ".vkd")), "LOGO");
    EXPECT_EQ(ReadText(Stored(logo.name, ".meta")), StoredMeta(logo));
}

}  // namespace
}  // namespace client_data::assets::test
