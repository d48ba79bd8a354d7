/*
 * Tests moving a login session from the old uni-app stores into AppStorage. Conversion is checked
 * first on its own, from JSON source and device id to the values to store, with a
 * LegacyFormatError for a damaged session. The migration tests then play the phone's side over a
 * local method channel: device id, preferences and database are read in turn, the session is
 * written, and the old stores are cleared last. A failure at any tested step must leave those
 * stores alone, so that the next start can try again.
 */
#include "core/migration/uni_app_auth_migration.h"

#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using platform::Json;

// The full set that a conversion must yield. Fields without a value are present as std::monostate,
// the token is stored under both token keys, and studyDayTotal has to be an integer, not the text
// "12".
MigratedValues session(const char *token = "tok", const char *domain = "d1")
{
    return {{"legacy_uniapp_device_id", QStringLiteral("dev-1")},
            {"nick_name", QStringLiteral("小明")},
            {"avatar_url", std::monostate{}},
            {"studyDayTotal", qint64(12)},
            {"domain_key", QString::fromUtf8(domain)},
            {"auth_open_id", std::monostate{}},
            {"avatarFrameUrl", std::monostate{}},
            {"user_token", QString::fromUtf8(token)},
            {"auth_token", QString::fromUtf8(token)}};
}

TEST(UniAppAuthValuesTest, ConvertsWrappedAndRawSessions)
{
    // The same session in three notations: raw values, values wrapped as JSON text with a type and
    // data, and a mixture. The day count arrives as 12, as a wrapped "12" and as 12.0, and must
    // come out as 12 each time; null, "undefined" and a missing avatar_url all mean no value.
    const char *sources[] = {
        R"({"user_token": "tok", "domain_key": "d1", "nick_name": "小明", "studyDayTotal": 12})",
        R"({"user_token": "{\"type\":\"string\",\"data\":\"tok\"}", "domain_key": "d1", "domain_key__TYPE": "string",
            "nick_name": "{\"type\":\"string\",\"data\":\"小明\"}", "studyDayTotal": "{\"type\":\"number\",\"data\":\"12\"}",
            "avatar_url": "{\"type\":\"undefined\"}"})",
        R"({"user_token": "tok", "domain_key": "{\"type\":\"string\",\"data\":\"d1\"}", "nick_name": "小明",
            "studyDayTotal": 12.0, "avatar_url": null})",
    };
    for (const char *source : sources)
        EXPECT_EQ(UniAppAuthValues::convert(Json::parse(source), QStringLiteral("dev-1")), session()) << source;
}

TEST(UniAppAuthValuesTest, NoSessionOrABrokenOne)
{
    // Without both token and domain there is no session to move, which is an empty result and not
    // an error, even when the device id is missing too. Empty strings count as missing.
    EXPECT_EQ(UniAppAuthValues::convert(Json::parse(R"({"nick_name": "x"})"), std::nullopt), std::nullopt);
    EXPECT_EQ(UniAppAuthValues::convert(Json::parse(R"({"user_token": "", "domain_key": ""})"), std::nullopt),
              std::nullopt);

    // Once part of a session exists, a defect must throw instead of being passed over. Blank text
    // counts as missing for the domain and the device id, and 1.5 is refused as a day count
    // although 12.0 was accepted above.
    const struct
    {
        const char *source;
        std::optional<QString> deviceId;
        QString message;
    } cases[] = {
        {R"({"user_token": "tok"})", QStringLiteral("dev"), QStringLiteral("旧会话凭证不完整")},
        {R"({"user_token": "tok", "domain_key": "  "})", QStringLiteral("dev"), QStringLiteral("旧会话凭证不完整")},
        {R"({"user_token": "tok", "domain_key": "d"})", QStringLiteral(" "), QStringLiteral("旧会话缺少绑定的设备标识")},
        {R"({"user_token": "DCDBFile_1", "domain_key": "d"})", QStringLiteral("dev"),
         QStringLiteral("旧字段 user_token 使用了未支持的外置文件")},
        {R"({"user_token": "{\"type\": \"string\", \"data\":", "domain_key": "d"})", QStringLiteral("dev"),
         QStringLiteral("旧字段 user_token 的类型包装损坏")},
        {R"({"user_token": "{\"type\":\"string\"}", "domain_key": "d"})", QStringLiteral("dev"),
         QStringLiteral("旧字段 user_token 的类型包装缺少数据")},
        {R"({"user_token": "{\"type\":\"object\",\"data\":{}}", "domain_key": "d"})", QStringLiteral("dev"),
         QStringLiteral("旧字段 user_token 的类型包装不受支持")},
        {R"({"user_token": 5, "domain_key": "d"})", QStringLiteral("dev"), QStringLiteral("旧字段 user_token 不是字符串")},
        {R"({"user_token": "t", "domain_key": "d", "studyDayTotal": 1.5})", QStringLiteral("dev"),
         QStringLiteral("旧字段 studyDayTotal 不是有效整数")},
        {R"({"user_token": "t", "domain_key": "d", "studyDayTotal": "many"})", QStringLiteral("dev"),
         QStringLiteral("旧字段 studyDayTotal 不是有效整数")},
    };
    for (const auto &c : cases) {
        try {
            UniAppAuthValues::convert(Json::parse(c.source), c.deviceId);
            // Reached just when convert() returns; without it a row that no longer throws would
            // pass unnoticed.
            ADD_FAILURE() << c.source << " converted";
        } catch (const LegacyFormatError &error) {
            EXPECT_EQ(error.message(), c.message) << c.source;
        }
    }
}

TEST(UniAppAuthValuesTest, TextsThatOnlyLookLikeWrappersStayTexts)
{
    // Broken JSON such as "{not json" stays text, whereas the cut-off wrapper in the table above,
    // which names a type, is an error. For "d" the sibling d__TYPE says the value is already a
    // plain string, so it is not unwrapped even though it looks like a wrapper.
    const Json source = Json::parse(R"({"a": "{not json", "b": "{\"x\":1}", "c": "  plain", "d__TYPE": "string",
                                        "d": "{\"type\":\"number\",\"data\":3}"})");
    EXPECT_EQ(UniAppAuthValues::readText(source, "a"), QStringLiteral("{not json"));
    EXPECT_EQ(UniAppAuthValues::readText(source, "b"), QStringLiteral("{\"x\":1}"));
    EXPECT_EQ(UniAppAuthValues::readText(source, "c"), QStringLiteral("  plain"));
    EXPECT_EQ(UniAppAuthValues::readText(source, "d"), QStringLiteral("{\"type\":\"number\",\"data\":3}"));
    // An empty text means no number, unlike "many", which is an error.
    EXPECT_EQ(UniAppAuthValues::readInteger(Json::parse(R"({"n": ""})"), "n"), std::nullopt);
}

// A preferences store that can refuse writes.
class Store : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    bool refuse = false;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        // A refused write returns false without reaching the base class, so the value is not
        // stored.
        return !refuse && PreferencesStore::setValue(key, value);
    }
};

// The legacy stores of a phone.
struct LegacyPlatform
{
    // Declared before channel, which is built on a reference to it.
    platform::LocalMessenger messenger;
    platform::MethodChannel channel{messenger, UniAppAuthMigration::kChannel};
    std::map<std::string, Json> answers;
    std::vector<std::string> calls;

    LegacyPlatform()
    {
        channel.setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            calls.push_back(call.method);
            // A method without an entry is answered with null, since operator[] inserts one.
            reply.success(answers[call.method]);
        });
    }
};

class Migration : public ::testing::Test
{
protected:
    // Also called by hand between the cases of a test, so it has to replace everything a case may
    // have changed, except the recorded calls.
    void SetUp() override
    {
        SecureTokenStore::resetForTests();
        // dir_ lasts for the whole test, so a file written by an earlier case would otherwise be
        // loaded again.
        QFile::remove(dir_.filePath(QStringLiteral("preferences.json")));
        store_ = std::make_shared<Store>(dir_.filePath(QStringLiteral("preferences.json")));
        AppStorage::init(store_);
        // The preferences are empty by default, so the session is found in the database, the last
        // source asked.
        legacy_.answers = {{"readDeviceId", "dev-1"},
                           {"readPreferences", Json::object()},
                           {"readDatabase", Json::parse(R"({"user_token": "tok", "domain_key": "d1"})")},
                           {"clearLegacyStorage", nullptr}};
    }
    void TearDown() override
    {
        AppStorage::resetForTests();
        SecureTokenStore::resetForTests();
    }

    void migrate(bool phone = true)
    {
        // The desktop running the tests is not a supported platform, so the phone has to be
        // claimed through the option.
        UniAppAuthMigration migration({.phonePlatform = phone, .messenger = &legacy_.messenger});
        // Waits for the end because migration is a local that the running task still needs.
        test::await(migration.migrate());
    }

public:
    // Public because the lambdas in the failure test reach these members through a Migration
    // reference, which protected access would not allow from a derived test class.
    QTemporaryDir dir_;
    std::shared_ptr<Store> store_;
    LegacyPlatform legacy_;
};

TEST_F(Migration, OnThisPlatformNothingIsReadOrWritten)
{
    EXPECT_FALSE(UniAppAuthMigration::isSupportedPlatform());
    UniAppAuthMigration migration({.messenger = &legacy_.messenger});
    test::await(migration.migrate());
    EXPECT_TRUE(legacy_.calls.empty());
    EXPECT_FALSE(AppStorage::containsKey(UniAppAuthMigration::kCompletedKey));
    EXPECT_FALSE(AppStorage::containsKey(UniAppAuthMigration::kCleanupCompletedKey));
}

TEST_F(Migration, MigratesTheFirstSessionFoundThenClearsTheOldStoresOnce)
{
    migrate();
    // Read from AppStorage, not from the legacy answers, so this shows that the session was really
    // written.
    EXPECT_EQ(AppStorage::getString("user_token"), QStringLiteral("tok"));
    EXPECT_EQ(AppStorage::getString("domain_key"), QStringLiteral("d1"));
    EXPECT_EQ(AppStorage::getString("legacy_uniapp_device_id"), QStringLiteral("dev-1"));
    EXPECT_EQ(AppStorage::getBool(UniAppAuthMigration::kCompletedKey), true);
    EXPECT_EQ(AppStorage::getBool(UniAppAuthMigration::kCleanupCompletedKey), true);
    // The order matters: clearing comes after all reads, when the session is already stored.
    EXPECT_EQ(legacy_.calls, (std::vector<std::string>{"readDeviceId", "readPreferences", "readDatabase",
                                                       "clearLegacyStorage"}));

    migrate();
    EXPECT_EQ(legacy_.calls.size(), 4u) << "a completed migration asks nothing again";
}

TEST_F(Migration, FailuresKeepTheOldStoresForTheNextStart)
{
    const struct
    {
        const char *name;
        std::function<void(Migration &)> arrange;
    } cases[] = {
        {"incomplete session",
         [](Migration &m) { m.legacy_.answers["readDatabase"] = Json::parse(R"({"user_token": "tok"})"); }},
        {"a source without an answer", [](Migration &m) { m.legacy_.answers["readDatabase"] = nullptr; }},
        {"a refused write", [](Migration &m) { m.store_->refuse = true; }},
    };
    for (const auto &c : cases) {
        // Each case starts from fresh storage and default answers; arrange() then breaks one
        // thing.
        SetUp();
        c.arrange(*this);
        migrate();
        // No completion mark may remain, since that mark would stop the next start from trying
        // again.
        EXPECT_FALSE(AppStorage::containsKey(UniAppAuthMigration::kCompletedKey)) << c.name;
        // Neither half of the session may be left behind, or the app would start with a token
        // without its domain.
        EXPECT_FALSE(AppStorage::containsKey("user_token")) << c.name;
        EXPECT_FALSE(AppStorage::containsKey("domain_key")) << c.name;
        EXPECT_EQ(std::count(legacy_.calls.begin(), legacy_.calls.end(), "clearLegacyStorage"), 0) << c.name;
        // SetUp leaves this list alone, so the calls of one case would count in the next.
        legacy_.calls.clear();
        TearDown();
    }
}

TEST_F(Migration, AnExistingLoginSkipsTheMigrationAndKeepsTheOldStores)
{
    // A token under auth_token is enough to count as logged in, and the old session must not
    // overwrite it.
    AppStorage::setString("auth_token", "current");
    migrate();
    EXPECT_TRUE(legacy_.calls.empty());
    EXPECT_FALSE(AppStorage::containsKey(UniAppAuthMigration::kCompletedKey));
    EXPECT_EQ(AppStorage::getString("auth_token"), QStringLiteral("current"));
}

} // namespace
} // namespace movra::core
