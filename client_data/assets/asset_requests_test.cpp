// The asset requests over the store and the asset-storage service: what is
// downloaded, what is read back, in which order, and how each failure ends.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client_data/assets/asset_test_fixture.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/frame_events.h"

namespace client_data::assets::test {
namespace {

using network::core::status::RequestStatusCode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using AssetRequestsTest = AssetTest;

TEST_F(AssetRequestsTest, TheFirstRequestDownloadsAndStoresTheFile) {
    service.Route(GET_ASSET, Files({kLogo}));
    const Answer answer = Get({kLogo.name});
    EXPECT_EQ(answer.status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(CallerOf(answer.status), "RequestGetAssets");
    EXPECT_THAT(Describe(answer.files), ElementsAre("icons/logo.png=LOGO"));
    EXPECT_EQ(Calls(GET_ASSET_LIST), 0u);
    EXPECT_EQ(Calls(GET_ASSET), 1u);
    EXPECT_EQ(ReadText(Stored(kLogo.name, ".vkd")), "LOGO");
    EXPECT_EQ(ReadText(Stored(kLogo.name, ".meta")), StoredMeta(kLogo));
}

TEST_F(AssetRequestsTest, LaterRequestsReadTheStoredCopyAfterOneListFetch) {
    service.Route(GET_ASSET, Files({kLogo}));
    service.Route(GET_ASSET_LIST, Listed({kLogo, kCash}));
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Answer answer = Get({kLogo.name});
        EXPECT_EQ(answer.status.Code(), RequestStatusCode::HttpOK);
        EXPECT_THAT(Describe(answer.files), ElementsAre("icons/logo.png=LOGO"));
    }
    // The list is known from then on and never expires during the run.
    EXPECT_EQ(Calls(GET_ASSET_LIST), 1u);
    EXPECT_EQ(Calls(GET_ASSET), 1u);
    EXPECT_THAT(FirstBody(GET_ASSET_LIST), HasSubstr("\"prefix\":\"\""));
}

TEST_F(AssetRequestsTest, AChangedDigestDownloadsAgainAndOverwritesBothFiles) {
    const File changed{kLogo.name, "m9", "NEWER LOGO"};
    service.Route(GET_ASSET, std::vector<Reply>{Files({kLogo}), Files({changed})});
    service.Route(GET_ASSET_LIST, Listed({changed}));
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    const Answer answer = Get({kLogo.name});
    EXPECT_EQ(answer.status.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(Describe(answer.files), ElementsAre("icons/logo.png=NEWER LOGO"));
    EXPECT_EQ(Calls(GET_ASSET), 2u);
    EXPECT_EQ(ReadText(Stored(kLogo.name, ".vkd")), "NEWER LOGO");
    EXPECT_EQ(ReadText(Stored(kLogo.name, ".meta")), StoredMeta(changed));
}

TEST_F(AssetRequestsTest, ARestartFetchesTheListAfreshOnTheFirstLookUp) {
    service.Route(GET_ASSET, Files({kLogo}));
    service.Route(GET_ASSET_LIST, Listed({kLogo}));
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    ASSERT_EQ(Calls(GET_ASSET_LIST), 1u);
    // The same folder under another key: a new library, as after a restart.
    const Answer answer = Get({kLogo.name}, true, SaveDir() + "/");
    EXPECT_THAT(Describe(answer.files), ElementsAre("icons/logo.png=LOGO"));
    EXPECT_EQ(Calls(GET_ASSET_LIST), 2u);
    EXPECT_EQ(Calls(GET_ASSET), 1u);
}

TEST_F(AssetRequestsTest, StoredFilesComeInRequestOrderThenDownloadsInAnswerOrder) {
    const File a{"a.png", "ma", "A"}, b{"b.png", "mb", "B"}, c{"c.png", "mc", "C"}, d{"d.png", "md", "D"};
    service.Route(GET_ASSET, std::vector<Reply>{Files({d, b}), Files({c, a})});
    service.Route(GET_ASSET_LIST, Listed({a, b, c, d}));
    ASSERT_EQ(Get({d.name, b.name}).status.Code(), RequestStatusCode::HttpOK);
    const Answer answer = Get({a.name, b.name, c.name, d.name});
    EXPECT_EQ(answer.status.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(Describe(answer.files), ElementsAre("b.png=B", "d.png=D", "c.png=C", "a.png=A"));
    // Only the missing paths, in request order, in one call.
    const auto bodies = Bodies(GET_ASSET);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_THAT(bodies[1], HasSubstr("\"path\":\"a.png\"}"));
    EXPECT_LT(bodies[1].find("a.png"), bodies[1].find("c.png"));
    EXPECT_EQ(bodies[1].find("b.png"), std::string::npos);
}

TEST_F(AssetRequestsTest, AFileTheServiceDoesNotReturnFailsTheWholeRequest) {
    service.Route(GET_ASSET, Files({kLogo}));
    const Answer answer = Get({kLogo.name, kCash.name});
    EXPECT_EQ(answer.status.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(CallerOf(answer.status), "RequestGetAssets");
    EXPECT_EQ(answer.files, nullptr);
    // The file that came stays stored.
    EXPECT_EQ(ReadText(Stored(kLogo.name, ".vkd")), "LOGO");
    EXPECT_FALSE(std::filesystem::exists(Stored(kCash.name, ".meta")));
}

TEST_F(AssetRequestsTest, AFailedListCallEmptiesTheKnownListSoStoredCopiesComeAgain) {
    service.Route(GET_ASSET, Files({kLogo}));
    service.Route(GET_ASSET_LIST, std::vector<Reply>{Listed({kLogo}), Reply{.status = 503}, Listed({kLogo})});
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);  // the list is known
    ASSERT_EQ(Calls(GET_ASSET), 1u);
    // A new library whose first fetch fails: the copy counts as missing and comes again.
    const Answer answer = Get({kLogo.name}, true, SaveDir() + "/");
    EXPECT_EQ(answer.status.Code(), RequestStatusCode::HttpOK);
    EXPECT_THAT(Describe(answer.files), ElementsAre("icons/logo.png=LOGO"));
    EXPECT_EQ(Calls(GET_ASSET_LIST), 2u);
    EXPECT_EQ(Calls(GET_ASSET), 2u);
    // Its list is empty, so the next look-up fetches again.
    ASSERT_EQ(Get({kLogo.name}, true, SaveDir() + "/").status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(Calls(GET_ASSET_LIST), 3u);
    EXPECT_EQ(Calls(GET_ASSET), 2u);
}

TEST_F(AssetRequestsTest, AListNamingAFileTwiceFailsTheRequest) {
    service.Route(GET_ASSET, Files({kLogo}));
    service.Route(GET_ASSET_LIST, Listed({kCash, kLogo, kLogo}));
    ASSERT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    const Answer answer = Get({kLogo.name});
    EXPECT_EQ(answer.status.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(answer.files, nullptr);
    EXPECT_TRUE(
        LogCapture::Instance().AnyContains("An item with the same key has already been added. Key: icons/logo.png"));
}

TEST_F(AssetRequestsTest, UnusableAnswersFail) {
    const struct {
        const char* name;
        Reply reply;
    } cases[] = {
        {"an answer without metadata", Envelope(R"([{"data":"TE9HTw=="}])")},
        {"more files than requested", Files({kLogo, kCash})},
        {"a failed call", Reply{.status = 503}},
        {"a success without content", Reply{.status = 200, .body = "not an envelope"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Route(GET_ASSET, c.reply);
        const Answer answer = Get({kLogo.name});
        EXPECT_EQ(answer.status.Code(), RequestStatusCode::Fail);
        EXPECT_EQ(answer.files, nullptr);
        EXPECT_FALSE(std::filesystem::exists(Stored(kLogo.name, ".meta")));
    }
}

TEST_F(AssetRequestsTest, NamesThatLeaveTheSaveFolderAreNeverWritten) {
    const std::string outside = (folder.Path() / "outside.png").string();
    for (const std::string& name : {std::string("../outside.png"), std::string("../../outside.png"), outside}) {
        SCOPED_TRACE(name);
        service.Route(GET_ASSET, Files({{name, "m", "EVIL"}}));
        const Answer answer = Get({name});
        EXPECT_EQ(answer.status.Code(), RequestStatusCode::Fail);
    }
    // Nothing but the storage folder in the test's folder, and nothing in the storage folder.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        entries.push_back(std::filesystem::relative(entry.path(), folder.Path()).string());
    }
    EXPECT_THAT(entries, ::testing::UnorderedElementsAre("save", "save/default"));
}

TEST_F(AssetRequestsTest, ASaveFolderThatCannotBeMadeFailsAndIsTriedAgain) {
    service.Route(GET_ASSET, Files({kLogo}));
    const std::filesystem::path blocker = folder.Path() / "save";
    std::ofstream(blocker) << "a file where the folder should be";
    EXPECT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::Fail);
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Error creating directory"));
    std::filesystem::remove(blocker);
    EXPECT_EQ(Get({kLogo.name}).status.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(ReadText(Stored(kLogo.name, ".vkd")), "LOGO");
}

TEST_F(AssetRequestsTest, OneAssetGivesTheFileOrAnEmptyContainer) {
    service.Route(GET_ASSET, std::vector<Reply>{Files({kLogo}), Reply{.status = 503}});
    test_kit::client_data::CallbackRecorder<RequestStatus, AssetDataContainer> recorder;
    for (const std::string& path : {kLogo.name, kCash.name}) {
        AssetRequests::RequestGetAsset(SaveDir(), path, false, recorder.Callback());
        const std::size_t expected = recorder.Count() + 1;
        ASSERT_TRUE(test_kit::client_data::TickUntil(pump, [&] { return recorder.Count() == expected; }));
    }
    const auto calls = recorder.Calls();
    ASSERT_EQ(calls.size(), 2u);
    const auto& [found, file] = calls[0].arguments;
    EXPECT_EQ(found.Code(), RequestStatusCode::HttpOK);
    EXPECT_EQ(CallerOf(found), "RequestGetAssets");
    EXPECT_EQ(file.Path, kLogo.name);
    ASSERT_NE(file.Data, nullptr);
    EXPECT_EQ(std::string(file.Data->begin(), file.Data->end()), "LOGO");
    const auto& [failed, empty] = calls[1].arguments;
    EXPECT_EQ(failed.Code(), RequestStatusCode::Fail);
    EXPECT_EQ(CallerOf(failed), "RequestGetAssets");
    EXPECT_THAT(empty.Path, IsEmpty());
    EXPECT_EQ(empty.Data, nullptr);
}

TEST_F(AssetRequestsTest, TrackedRequestsReachTheTrackerAndUntrackedOnesDoNot) {
    Reply held = Files({kLogo});
    held.hold = true;
    service.Route(GET_ASSET, held);
    test_kit::client_data::FrameEventRecorder events;
    for (const bool track : {true, false}) {
        SCOPED_TRACE(track ? "tracked" : "untracked");
        test_kit::client_data::CallbackRecorder<RequestStatus, AssetRequests::AssetList> recorder;
        AssetRequests::RequestGetAssets((folder.Path() / (track ? "tracked" : "untracked")).string(), {kLogo.name},
                                        track, recorder.Callback());
        // Delivered while the download is held, before the last entry's end drops the undelivered start.
        ASSERT_TRUE(service.WaitForInFlight(1));
        Lines seen = events.Deliver();
        service.Release();
        ASSERT_TRUE(test_kit::client_data::TickUntil(pump, [&] {
            for (std::string& line : events.Deliver()) seen.push_back(std::move(line));
            return recorder.Count() == 1 && (!track || seen.size() == 2);
        }));
        for (std::string& line : events.Deliver()) seen.push_back(std::move(line));
        if (track) {
            EXPECT_THAT(seen, ElementsAre("triggered RequestGetAssets false", "finished false"));
        } else {
            EXPECT_THAT(seen, IsEmpty());
        }
    }
}

}  // namespace
}  // namespace client_data::assets::test
