/*
 * Tests uploading a file to object storage with a signed form. The service asks the application's
 * API for an authorisation, posts the form to the host named in it and returns a public address. A
 * scripted API client supplies the authorisations, and OssTestServer plays the storage host and
 * records what arrives. Some tests pass a token straight to uploadToOss, while others go through
 * the methods that fetch one first. The server's hit count shows whether an upload was really
 * sent.
 */
#include "shared/upload/ali_oss_upload_service.h"

#include "core/network/response_error.h"
#include "tests/shared/upload/oss_test_server.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/await_task.h"
#include "tests/support/watched_clock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using platform::Json;
using test::await;

class AliOssUpload : public ::testing::Test
{
protected:
    // The local QFile closes when SetUp returns, so the eight bytes are on disk before a test
    // reads them.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        photo_ = dir_.filePath(QStringLiteral("photo.jpg"));
        QFile file(photo_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("JPEGDATA");
    }

    AliOssUploadService service(AliOssUploadService::Options options = testOptions())
    {
        return AliOssUploadService(api_.client, options);
    }

    static AliOssUploadService::Options testOptions()
    {
        AliOssUploadService::Options options;
        options.allowLoopbackHttp = true; // the storage stand-in is plain http on 127.0.0.1
        return options;
    }

    // A complete authorisation whose host is the test server. The path picks the route, "/upload"
    // to be answered or "/stall" to be kept waiting. Tests of incomplete tokens start from this
    // one and change one field.
    AliImgTokenBean tokenFor(const std::string &path) const
    {
        return AliImgTokenBean{.accessid = "AK1",
                               .callback = "eyJjYWxsYmFjayI6MX0=",
                               .dir = "cover/",
                               .expire = 1700000000,
                               .fileName = "cover/2024/a.jpg",
                               .host = QString::fromStdString(server_.url(path)),
                               .policy = "cG9saWN5",
                               .showHost = "https://cdn.example/",
                               .signature = "c2ln"};
    }

    QTemporaryDir dir_;
    QString photo_;
    test::OssTestServer server_;
    test::ScriptedClient api_;
};

TEST_F(AliOssUpload, PostsTheSignedFormInOrderAndGivesThePublicAddress)
{
    auto uploader = service();
    const QString address = await(uploader.uploadToOss(photo_, tokenFor("/upload")));

    // The address is showHost followed by fileName; nothing in it comes from the storage host's
    // answer.
    EXPECT_EQ(address, QStringLiteral("https://cdn.example/cover/2024/a.jpg"));
    const auto parts = server_.parts();
    // A vector of pairs, because the order is part of the check: the storage service expects the
    // file as the last field of the form, after the fields that authorise it. A map would lose
    // that order.
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto &part : parts)
        fields.emplace_back(part.name, part.content);
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{
                          {"key", "cover/2024/a.jpg"},
                          {"ossAccessKeyId", "AK1"},
                          {"policy", "cG9saWN5"},
                          {"signature", "c2ln"},
                          {"success_action_status", "200"},
                          {"callback", "eyJjYWxsYmFjayI6MX0="},
                          {"file", "JPEGDATA"},
                      }));
    // Stops the test here if parts are missing, since back() on an empty vector is undefined.
    ASSERT_EQ(parts.size(), 7u);
    // Only the last segment of the local path is sent, not the folder.
    EXPECT_EQ(parts.back().filename, "photo.jpg");
}

TEST_F(AliOssUpload, OnlyStatus200IsSuccess)
{
    auto uploader = service();
    // 204 is a success in HTTP terms, yet the form asked for 200, so the service raises its own
    // OssUploadError. The 403 below comes out as the HTTP client's badResponse error instead.
    server_.answerStatus(204);
    EXPECT_THROW(await(uploader.uploadToOss(photo_, tokenFor("/upload"))), OssUploadError);

    server_.answerStatus(403);
    try {
        await(uploader.uploadToOss(photo_, tokenFor("/upload")));
        // Reached only if nothing was thrown; without it an upload that wrongly succeeded would
        // pass the test.
        ADD_FAILURE() << "a refused upload succeeded";
    } catch (const platform::HttpError &error) {
        EXPECT_EQ(error.kind(), platform::HttpErrorKind::badResponse);
    }
}

TEST_F(AliOssUpload, IncompleteOrUnsafeAuthorisationsFailBeforeAnythingIsSent)
{
    // Each lambda runs at once and returns a copy of the good token with a single field removed or
    // replaced, so a failure can be traced to that field.
    const auto missingShowHost = [&] { auto t = tokenFor("/upload"); t.showHost.reset(); return t; }();
    const auto missingHost = [&] { auto t = tokenFor("/upload"); t.host.reset(); return t; }();
    const auto missingName = [&] { auto t = tokenFor("/upload"); t.fileName.reset(); return t; }();
    const auto plainHttpElsewhere = [&] { auto t = tokenFor("/upload"); t.host = "http://oss.example/"; return t; }();
    const auto fileHost = [&] { auto t = tokenFor("/upload"); t.host = "file:///tmp/x"; return t; }();

    auto uploader = service();
    for (const AliImgTokenBean &token : {missingShowHost, missingHost, missingName, plainHttpElsewhere, fileHost})
        EXPECT_THROW(await(uploader.uploadToOss(QStringLiteral("/no/such/file.jpg"), token)), OssUploadError)
            << toText(token).toStdString();

    AliOssUploadService::Options productRule = testOptions();
    productRule.allowLoopbackHttp = false;
    auto strict = service(productRule);
    EXPECT_THROW(await(strict.uploadToOss(photo_, tokenFor("/upload"))), OssUploadError);
    // The strict service had a real file and a reachable host, so a check made too late would show
    // up here as a hit.
    EXPECT_EQ(server_.hits(), 0);
}

TEST_F(AliOssUpload, AStalledStorageHostTimesOut)
{
    // The clock is put in place before the service exists, so the receive limit is measured on it
    // and the test need not sleep through the timeout.
    test::WatchedClock clock;
    platform::ScopedClock scoped(clock);
    AliOssUploadService::Options options = testOptions();
    options.receiveTimeout = platform::Millis(300);
    auto uploader = service(options);

    // The task is kept rather than awaited, because the test has to move the clock while the
    // upload is pending.
    auto upload = uploader.uploadToOss(photo_, tokenFor("/stall"));
    // The form is out and the host holds its answer: only the receive limit is left.
    ASSERT_TRUE(test::runUntil(
        [&] { return server_.hits() == 1 && clock.nextDueIn() == platform::Millis(300); }, 10'000));
    // Moves by exactly the time left, which is enough for the limit to fall due.
    clock.advance(platform::Millis(300));
    try {
        await(std::move(upload));
        ADD_FAILURE() << "a stalled upload succeeded";
    } catch (const platform::HttpError &error) {
        EXPECT_EQ(error.kind(), platform::HttpErrorKind::receiveTimeout) << error.what();
    }
    // Still one hit, so the timeout did not lead to a second attempt.
    EXPECT_EQ(server_.hits(), 1);
}

TEST_F(AliOssUpload, AsksEachPurposeForItsOwnAuthorisation)
{
    const Json token = tokenFor("/upload").toJson();
    // One reply for each of the four calls below, as each asks for its own token even though the
    // contents are equal.
    api_.api->replies = {
        {{"code", 200}, {"data", token}}, {{"code", 200}, {"data", token}},
        {{"code", 200}, {"data", token}}, {{"code", 200}, {"data", token}},
    };
    auto uploader = service();

    // The first two calls only fetch a token and the last two also upload the photo, which is why
    // four API requests go with two storage hits.
    EXPECT_EQ(await(uploader.getAliFeedBackToken()), AliImgTokenBean::fromJson(token));
    EXPECT_EQ(await(uploader.getAliAvatarFileToken()).fileName, QStringLiteral("cover/2024/a.jpg"));
    EXPECT_EQ(await(uploader.uploadBookSearch(photo_)), QStringLiteral("https://cdn.example/cover/2024/a.jpg"));
    EXPECT_EQ(await(uploader.uploadBookCover(photo_)), QStringLiteral("https://cdn.example/cover/2024/a.jpg"));

    QStringList asked;
    // The scheme and host are stripped, so the comparison covers just the path that belongs to
    // each purpose.
    for (const auto &request : api_.api->requests)
        asked << request.url().toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    EXPECT_EQ(asked, (QStringList{"/ali-oss/getAliFeedBackToken", "/ali-oss/getAliAvatarFileToken",
                                  "/ali-oss/getBookSearchFileToken", "/ali-oss/getBookCoverBackToken"}));
    EXPECT_EQ(server_.hits(), 2);
}

TEST_F(AliOssUpload, AFailingTokenEnvelopePassesThroughWithoutUploading)
{
    // The failure sits in the envelope's code. It must surface as a ResponseError carrying the
    // server's own msg, and the storage host must see no request.
    api_.api->replies = {Json{{"code", 500}, {"msg", "无权上传"}}};
    auto uploader = service();
    try {
        await(uploader.uploadAvatar(photo_));
        ADD_FAILURE() << "the upload went on";
    } catch (const core::ResponseError &error) {
        EXPECT_EQ(error.msg(), QStringLiteral("无权上传"));
    }
    EXPECT_EQ(server_.hits(), 0);
}

} // namespace
} // namespace movra::shared
