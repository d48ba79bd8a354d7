/*
 * Drives the secure storage plug-in through its channel, with a fake secret store behind it. The
 * fixture hands the fake to the plug-in but keeps a pointer to it, so tests can look at the stored
 * entries directly or make single operations fail. Calls block until answered, so each step sees
 * the effect of the one before.
 */
#include "plugins/secure_storage_plugin.h"

#include "platform/secure_store/fake_secret_store.h"
#include "tests/plugins/plugin_test_support.h"

namespace movra::plugins {
namespace {

using platform::FakeSecretStore;
using platform::Json;
using test::callChannel;
using test::errorCode;

class SecureStoragePluginTest : public ::testing::Test
{
protected:
    SecureStoragePluginTest()
    {
        auto fake = std::make_unique<FakeSecretStore>();
        // Must be read before the move below empties the unique_ptr.
        store = fake.get();
        plugin = std::make_unique<SecureStoragePlugin>(messenger, std::move(fake));
    }

    platform::MethodResponse call(std::string method, Json args = nullptr)
    {
        return callChannel(messenger, SecureStoragePlugin::kChannel, std::move(method), std::move(args));
    }

    platform::LocalMessenger messenger;
    FakeSecretStore *store = nullptr;
    std::unique_ptr<SecureStoragePlugin> plugin;
};

TEST_F(SecureStoragePluginTest, WritesReadsAndDeletesSecrets)
{
    // A key that was not stored reads as a successful null, not as an error.
    EXPECT_TRUE(call("read", {{"key", "auth_token"}}).value().is_null());
    EXPECT_EQ(call("containsKey", {{"key", "auth_token"}}).value(), false);

    EXPECT_TRUE(call("write", {{"key", "auth_token"}, {"value", "密钥-1"}}).isSuccess());
    // Looks in the store itself, so the value is known to have got there with its non-ASCII text
    // intact, not just to come back through the plug-in.
    EXPECT_EQ(store->entries().at(QStringLiteral("auth_token")), QStringLiteral("密钥-1"));
    EXPECT_EQ(call("read", {{"key", "auth_token"}}).value(), "密钥-1");
    EXPECT_EQ(call("containsKey", {{"key", "auth_token"}}).value(), true);

    EXPECT_TRUE(call("delete", {{"key", "auth_token"}}).isSuccess());
    EXPECT_TRUE(call("delete", {{"key", "auth_token"}}).isSuccess()); // missing is fine
    EXPECT_TRUE(call("read", {{"key", "auth_token"}}).value().is_null());
}

TEST_F(SecureStoragePluginTest, StoreFailuresAreErrorsWithoutTheSecret)
{
    store->setFailing(FakeSecretStore::Operation::Write, true);
    const auto failed = call("write", {{"key", "auth_token"}, {"value", "s3cret"}});
    ASSERT_EQ(errorCode(failed), "secure-storage");
    // The message travels back to the caller, so it must not repeat the value that was being
    // written.
    EXPECT_EQ(failed.error().message.find("s3cret"), std::string::npos);

    store->setFailing(FakeSecretStore::Operation::Read, true);
    EXPECT_EQ(errorCode(call("read", {{"key", "auth_token"}})), "secure-storage");
}

TEST_F(SecureStoragePluginTest, RejectsBadArgumentsAndUnknownMethods)
{
    // A write without a value and one with null are both refused, so null is not a way to delete.
    // An empty key counts as bad, just like a missing one.
    const std::vector<std::pair<std::string, Json>> bad = {
        {"read", nullptr},
        {"read", {{"key", 5}}},
        {"read", {{"key", ""}}},
        {"write", {{"key", "k"}}},
        {"write", {{"key", "k"}, {"value", nullptr}}},
    };
    for (const auto &[method, args] : bad)
        EXPECT_EQ(errorCode(call(method, args)), "bad-args") << method << " " << args.dump();
    // Both write rows carry a usable key, so an empty store shows they were refused before
    // anything was saved.
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(call("readAll").isNotImplemented());
}

} // namespace
} // namespace movra::plugins
