/*
 * Checks where the device identifiers come from: first the consent flag, then the stored
 * identifiers, then a call to the platform over a message channel. The fixture connects the static
 * storage and services to a temporary preferences file and a local messenger, and disconnects them
 * after the test. Tests prepare stored keys and a channel handler, await the service and compare
 * the answer, often together with the number of platform calls or what was stored.
 */
#include "core/device/app_device_info_service.h"
#include "core/device/app_package_info_service.h"
#include "core/device/oaid_service.h"
#include "core/storage/app_storage.h"
#include "platform/channels/local_messenger.h"

#include "tests/support/await_task.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace movra::core {
namespace {

using platform::Json;
using platform::MethodCall;
using platform::MethodReply;

class DeviceInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The preferences get a folder of their own, so that one test can replace it with a file
        // while the temporary folder stays.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("prefs"));
        AppStorage::init(std::make_shared<platform::PreferencesStore>(prefsFolder() + "/prefs.json"));
        AppDeviceInfoService::setMessenger(&messenger_);
        OaidService::setMessenger(&messenger_);
    }
    void TearDown() override
    {
        // The services were given the address of a fixture member, so they have to let go of it
        // before the fixture is destroyed.
        AppDeviceInfoService::setMessenger(nullptr);
        OaidService::setMessenger(nullptr);
        AppStorage::resetForTests();
    }

    QString prefsFolder() const { return dir_.filePath("prefs"); }
    void agree() { ASSERT_TRUE(AppStorage::setBool("privacy_agreed", true)); }

    // Answers "movra/device_id" with `answer` (a success value, or an error
    // when none) and counts the calls.
    void answerDeviceId(std::optional<Json> answer)
    {
        // The answer is captured by value because the handler is called after this method has
        // returned. The last argument names the owner, and the same pointer is used to remove the
        // handler again.
        messenger_.setHandler(
            AppDeviceInfoService::kDeviceIdChannel,
            [this, answer](const MethodCall &call, MethodReply reply) {
                ++platformCalls_;
                EXPECT_EQ(call.method, "getDeviceId");
                if (answer)
                    reply.success(*answer);
                else
                    reply.error("unavailable");
            },
            this);
    }

    QTemporaryDir dir_;
    platform::LocalMessenger messenger_;
    int platformCalls_ = 0;
};

TEST_F(DeviceInfoTest, NoConsentNoIdentifierAndNoPlatformCall)
{
    answerDeviceId(Json("platform-id"));
    // Both a stored and a platform identifier are available, so the empty result comes from the
    // consent check alone. An absent flag and a stored false have the same effect.
    ASSERT_TRUE(AppStorage::setString("device_id", "stored-id"));
    EXPECT_EQ(test::await(AppDeviceInfoService::deviceId()), "");
    ASSERT_TRUE(AppStorage::setBool("privacy_agreed", false));
    EXPECT_EQ(test::await(AppDeviceInfoService::deviceId()), "");
    EXPECT_EQ(platformCalls_, 0);
    EXPECT_EQ(test::await(AppDeviceInfoService::deviceInfoJson()), std::nullopt);
}

TEST_F(DeviceInfoTest, StoredIdentifiersComeFirstLegacyWinning)
{
    agree();
    answerDeviceId(Json("platform-id"));
    ASSERT_TRUE(AppStorage::setString("device_id", "stored-id"));
    ASSERT_TRUE(AppStorage::setString("legacy_uniapp_device_id", "legacy-id"));
    EXPECT_EQ(test::await(AppDeviceInfoService::deviceId()), "legacy-id");
    // An empty legacy identifier counts as none, so the next stored one is used.
    ASSERT_TRUE(AppStorage::setString("legacy_uniapp_device_id", ""));
    EXPECT_EQ(test::await(AppDeviceInfoService::deviceId()), "stored-id");
    EXPECT_EQ(platformCalls_, 0);
}

TEST_F(DeviceInfoTest, PlatformAnswers)
{
    agree();
    // Without an identifier in storage the platform's answer decides. An error, a null, an empty
    // text and a number all end in an empty identifier, and just a non-empty text is passed on.
    const struct
    {
        const char *name;
        bool handler;
        std::optional<Json> answer; // none: an error answer
        QString id;
    } cases[] = {
        {"not implemented (desktop)", false, std::nullopt, ""},
        {"error", true, std::nullopt, ""},
        {"null", true, Json(nullptr), ""},
        {"empty", true, Json(""), ""},
        {"not a text", true, Json(12), ""},
        {"identifier", true, Json("platform-id"), "platform-id"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A kept identifier would be used before the platform is asked. Removing a key that is
        // absent also reports success, as the first case needs.
        ASSERT_TRUE(AppStorage::remove("device_id"));
        // Takes away the handler of the case before, so a case without one really meets an
        // unanswered channel.
        messenger_.removeHandler(AppDeviceInfoService::kDeviceIdChannel, this);
        if (c.handler)
            answerDeviceId(c.answer);
        EXPECT_EQ(test::await(AppDeviceInfoService::deviceId()), c.id);
        // Only a real identifier is kept.
        EXPECT_EQ(AppStorage::getString("device_id"), c.id.isEmpty() ? std::nullopt : std::optional(c.id));
    }
}

TEST_F(DeviceInfoTest, AnIdentifierThatCannotBeStoredGivesTheEmptyText)
{
    agree();
    answerDeviceId(Json("platform-id"));
    // A file where the preferences folder was: every write fails from now on.
    ASSERT_TRUE(QDir(prefsFolder()).removeRecursively());
    QFile blocker(prefsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The platform does answer here, but an identifier that cannot be saved is not handed out.
    EXPECT_EQ(test::await(AppDeviceInfoService::deviceId()), "");
    // The failed write leaves no value behind in memory either.
    EXPECT_EQ(AppStorage::getString("device_id"), std::nullopt);
}

TEST_F(DeviceInfoTest, ConcurrentRequestsShareOneLookup)
{
    agree();
    std::optional<MethodReply> held;
    // The handler keeps the reply instead of answering, so the first lookup is still open when the
    // second request arrives.
    messenger_.setHandler(
        AppDeviceInfoService::kDeviceIdChannel,
        [&](const MethodCall &, MethodReply reply) {
            ++platformCalls_;
            held = reply;
        },
        this);
    auto first = AppDeviceInfoService::deviceId();
    // Enters through another method, which has to join the lookup already under way. A second
    // platform call would show in the count.
    auto second = AppDeviceInfoService::requestDeviceInfo();
    ASSERT_TRUE(held);
    // This single answer completes both requests.
    held->success(Json("platform-id"));
    EXPECT_EQ(test::await(std::move(first)), "platform-id");
    EXPECT_EQ(test::await(std::move(second)).deviceId, "platform-id");
    EXPECT_EQ(platformCalls_, 1);
}

TEST_F(DeviceInfoTest, DesktopRequestValues)
{
    agree();
    AppPackageInfoService::setLoader({});
    test::await(AppPackageInfoService::initialize());
    const AppRequestDeviceInfo info = test::await(AppDeviceInfoService::requestDeviceInfo());
    // No handler is installed for the identifier channel, so the identifier is the empty text
    // while the version comes from the package info service loaded above.
    EXPECT_EQ(info, (AppRequestDeviceInfo{3, AppPackageInfoService::versionName(), "", std::nullopt}));
    EXPECT_FALSE(info.version.isEmpty());
    EXPECT_EQ(test::await(OaidService::getOaid()), std::nullopt);
}

TEST_F(DeviceInfoTest, AdvertisingIdentifierOnlyFromANonEmptyText)
{
    const struct
    {
        std::optional<Json> answer;
        std::optional<QString> oaid;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {Json(""), std::nullopt},
        {Json(5), std::nullopt},
        {Json("oaid-1"), QStringLiteral("oaid-1")},
    };
    for (const auto &c : cases) {
        // Setting a handler again replaces the one of the case before. It may refer to c, because
        // the answer is awaited within the same pass of the loop.
        messenger_.setHandler(
            OaidService::kChannel,
            [&c](const MethodCall &, MethodReply reply) {
                if (c.answer)
                    reply.success(*c.answer);
                else
                    reply.error("unavailable");
            },
            this);
        EXPECT_EQ(test::await(OaidService::getOaid()), c.oaid);
    }
}

TEST_F(DeviceInfoTest, DeviceDescriptionAfterConsentIsAJsonObject)
{
    agree();
    const auto text = test::await(AppDeviceInfoService::deviceInfoJson());
    ASSERT_TRUE(text);
    // Checks the shape and not the fields, so the description may hold different entries on
    // different platforms.
    EXPECT_TRUE(QJsonDocument::fromJson(text->toUtf8()).isObject()) << text->toStdString();
}

TEST(LoginDeviceTest, ProductNameBlankComputerNameTrimmed)
{
    // The two names are joined with one space. When one is empty no space is left over, and outer
    // spaces are removed, so " Windows 10 " alone gives "Windows 10".
    EXPECT_EQ(AppDeviceInfoService::loginDeviceName("Windows 10", "PC-1"), "Windows 10 PC-1");
    EXPECT_EQ(AppDeviceInfoService::loginDeviceName("", "PC-1"), "PC-1");
    EXPECT_EQ(AppDeviceInfoService::loginDeviceName(" Windows 10 ", ""), "Windows 10");
}

} // namespace
} // namespace movra::core
