// The asset client against the asset-storage service: what each call sends,
// the files it builds, and the HTTP status they carry.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/assets/asset_client.h"
#include "client_data/assets/asset_test_fixture.h"
#include "platform/errors/library_errors.h"

namespace client_data::assets::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// "<name> <status> <md5 or absent> <size or absent> <bytes or null>" per file.
Lines DescribeFiles(const std::vector<sync::VKDFile>& files) {
    Lines lines;
    for (const sync::VKDFile& file : files) {
        const sync::VKDFileMetaData& meta = file.metaData;
        lines.push_back(meta.fileName.value_or("absent") + " " + std::to_string(meta.httpStatusCode) + " " +
                        meta.md5.value_or("absent") + " " + (meta.size ? std::to_string(*meta.size) : "absent") +
                        " " + (file.data ? std::string(file.data->begin(), file.data->end()) : "null"));
    }
    return lines;
}

class AssetClientTest : public AssetTest {
protected:
    AssetClient client;
};

TEST_F(AssetClientTest, TheMultiDownloadNamesTheFilesItGotAndThoseItDidNot) {
    const std::vector<std::string> paths{"a.png", kLogo.name, "b.png", kCash.name};
    const struct {
        const char* name;
        Reply reply;
        Lines succeeded;
        Lines failed;
    } cases[] = {
        {"two of four answered", Files({kCash, kLogo}),
         {"cash.png 200 m2 4 CASH", "icons/logo.png 200 m1 4 LOGO"},
         {"a.png 404 absent absent null", "b.png 404 absent absent null"}},
        {"a success code of our own", Reply{.headers = {{"KLD-Status", "604"}}, .body = Files({kLogo}).body},
         {"icons/logo.png 200 m1 4 LOGO"},
         {"a.png 404 absent absent null", "b.png 404 absent absent null", "cash.png 404 absent absent null"}},
        {"a failed call", Reply{.status = 503}, {},
         {"a.png 503 absent absent null", "icons/logo.png 503 absent absent null", "b.png 503 absent absent null",
          "cash.png 503 absent absent null"}},
        {"a client error of our own", Reply{.headers = {{"KLD-Status", "704"}}},
         {},
         {"a.png 400 absent absent null", "icons/logo.png 400 absent absent null", "b.png 400 absent absent null",
          "cash.png 400 absent absent null"}},
        {"a server error of our own", Reply{.headers = {{"KLD-Status", "901"}}},
         {},
         {"a.png 500 absent absent null", "icons/logo.png 500 absent absent null", "b.png 500 absent absent null",
          "cash.png 500 absent absent null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Route(GET_ASSET, c.reply);
        const sync::DownloadMultiResponse response = client.DownloadAsync(sync::DownloadMultiRequest{paths}).Get();
        EXPECT_THAT(DescribeFiles(response.succeded), ::testing::ElementsAreArray(c.succeeded));
        EXPECT_THAT(DescribeFiles(response.failed), ::testing::ElementsAreArray(c.failed));
    }
    // One request object per path, in order.
    const std::string body = FirstBody(GET_ASSET);
    EXPECT_THAT(body, HasSubstr(R"({"path":"a.png"},{"path":"icons/logo.png"},{"path":"b.png"},{"path":"cash.png"})"));
}

TEST_F(AssetClientTest, TheMultiDownloadRefusesMoreFilesThanRequested) {
    service.Route(GET_ASSET, Files({kLogo, kCash}));
    EXPECT_THROW(client.DownloadAsync(sync::DownloadMultiRequest{{kLogo.name}}).Get(),
                 platform::errors::InvalidOperationError);
}

TEST_F(AssetClientTest, TheSingleDownloadGivesTheFirstAnswerOrTheStatus) {
    const struct {
        const char* name;
        Reply reply;
        int status;
        Lines file;
    } cases[] = {
        {"a file", Files({kLogo, kCash}), 200, {"icons/logo.png 200 m1 4 LOGO"}},
        {"a failed call", Reply{.status = 503}, 503, {}},
        {"no file", Envelope("[]"), 400, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.Route(GET_ASSET, c.reply);
        const sync::DownloadResponse response = client.DownloadAsync(sync::DownloadRequest{kLogo.name}).Get();
        EXPECT_EQ(response.statusCode, c.status);
        std::vector<sync::VKDFile> files;
        if (response.file) files.push_back(*response.file);
        EXPECT_THAT(DescribeFiles(files), ::testing::ElementsAreArray(c.file));
    }
    EXPECT_THAT(FirstBody(GET_ASSET), HasSubstr(R"("c":[{"path":"icons/logo.png"}])"));
}

TEST_F(AssetClientTest, TheFolderDownloadGivesEveryAnswerOrNothing) {
    service.Route(GET_ASSET_IN_FOLDER, std::vector<Reply>{Files({kLogo, kCash}), Reply{.status = 503}});
    const sync::DownloadMultiResponse found = client.DownloadAsync(sync::DownloadFolderRequest{"icons"}).Get();
    EXPECT_THAT(DescribeFiles(found.succeded), ElementsAre("icons/logo.png 200 m1 4 LOGO", "cash.png 200 m2 4 CASH"));
    EXPECT_THAT(found.failed, IsEmpty());
    const sync::DownloadMultiResponse failed = client.DownloadAsync(sync::DownloadFolderRequest{"icons"}).Get();
    EXPECT_THAT(failed.succeded, IsEmpty());
    EXPECT_THAT(failed.failed, IsEmpty());
    EXPECT_THAT(FirstBody(GET_ASSET_IN_FOLDER), HasSubstr(R"("c":[{"path":"icons"}])"));
}

TEST_F(AssetClientTest, TheFileListIsTheAnswerInOrderOrEmpty) {
    service.Route(GET_ASSET_LIST, std::vector<Reply>{Listed({kLogo, kCash}), Reply{.status = 503}});
    const auto listed = client.GetFileListAsync("icons/").Get();
    std::vector<sync::VKDFile> files;
    for (const auto& meta : listed) files.push_back(sync::VKDFile{meta, nullptr});
    EXPECT_THAT(DescribeFiles(files), ElementsAre("icons/logo.png 200 m1 4 null", "cash.png 200 m2 4 null"));
    EXPECT_THAT(client.GetFileListAsync("icons/").Get(), IsEmpty());
    EXPECT_THAT(FirstBody(GET_ASSET_LIST), HasSubstr(R"("prefix":"icons/")"));
}

TEST_F(AssetClientTest, UploadsAndDeletesAreNotImplemented) {
    const auto expectText = [](const auto& call, const char* text) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const platform::errors::NotImplementedError& error) {
            EXPECT_STREQ(error.what(), text);
            EXPECT_EQ(error.TypeName(), "NotImplementedException");
        }
    };
    expectText([&] { (void)client.UploadAsync(sync::UploadRequest{}); },
               "AssetClient does not implement file uploading");
    expectText([&] { (void)client.UploadAsync(sync::UploadMultiRequest{}); },
               "AssetClient does not implement file uploading");
    expectText([&] { (void)client.DeleteAsync(sync::DeleteRequest{}); },
               "AssetClient does not implement file deletion");
    expectText([&] { (void)client.DeleteAsync(sync::DeleteMultiRequest{}); },
               "AssetClient does not implement file deletion");
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST_F(AssetClientTest, FilesAreBuiltFromAnswersOrNames) {
    auto answer = std::make_shared<AssetClient::AssetDataResponse>();
    EXPECT_THROW(AssetClient::CreateFileFromResponse(answer, 200), platform::errors::ArgumentNullError);
    EXPECT_THROW(AssetClient::CreateFileFromResponse(nullptr, 200), platform::errors::ArgumentNullError);
    answer->Meta = std::make_shared<AssetClient::AssetMetaResponse>();
    answer->Meta->Name = "x.png";
    answer->Meta->Size = 0;
    EXPECT_THAT(DescribeFiles({AssetClient::CreateFileFromResponse(answer, 200)}), ElementsAre("x.png 200 absent 0 null"));
    EXPECT_THAT(DescribeFiles({AssetClient::CreateFileFromName("y.png", 404)}), ElementsAre("y.png 404 absent absent null"));
}

}  // namespace
}  // namespace client_data::assets::test
