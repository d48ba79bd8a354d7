/*
 * Checks a call's method and text arguments, then starts a coroutine that performs the operation
 * on the secret store and sends the reply. handleMethodCall does not wait for a store that
 * suspends, so calls can overlap and their replies need not keep the order of the calls.
 */
#include "plugins/secure_storage_plugin.h"

#include "platform/secure_store/keychain_secret_store.h"

namespace movra::plugins {

namespace {

using platform::Json;
using platform::MethodReply;
using platform::SecretStore;
using platform::SecretStoreError;

enum class Operation { Read, Contains, Write, Delete };

// Parameters are taken by value because the coroutine can outlive its caller, whose locals would
// dangle after a suspension. The shared pointer keeps the store alive even if the plug-in is
// destroyed meanwhile.
QCoro::Task<void> run(std::shared_ptr<SecretStore> store, Operation operation, QString key, QString value,
                      MethodReply reply)
{
    try {
        switch (operation) {
        case Operation::Read:
        case Operation::Contains: {
            // Both operations read the secret, but Contains answers only whether there was one.
            // Read gives null for a missing key, which keeps it distinct from an empty secret.
            std::optional<QString> secret = co_await store->read(key);
            if (operation == Operation::Contains)
                reply.success(secret.has_value());
            else
                reply.success(secret ? Json(secret->toStdString()) : Json(nullptr));
            break;
        }
        case Operation::Write:
            co_await store->write(key, value);
            reply.success();
            break;
        case Operation::Delete:
            co_await store->remove(key);
            reply.success();
            break;
        }
    } catch (const SecretStoreError &e) {
        reply.error("secure-storage", e.what());
    }
}

} // namespace

SecureStoragePlugin::SecureStoragePlugin(platform::Messenger &messenger, std::unique_ptr<SecretStore> store)
    : ChannelPlugin(messenger, kChannel), store_(std::move(store))
{
}

SecureStoragePlugin::~SecureStoragePlugin() = default;

void SecureStoragePlugin::registerWith(platform::PluginRegistrar &registrar)
{
    registrar.addPlugin(std::make_unique<SecureStoragePlugin>(
        registrar.messenger(), std::make_unique<platform::KeychainSecretStore>(QString::fromLatin1(kKeychainService))));
}

void SecureStoragePlugin::handleMethodCall(const platform::MethodCall &call, MethodReply reply)
{
    Operation operation;
    if (call.method == "read")
        operation = Operation::Read;
    else if (call.method == "containsKey")
        operation = Operation::Contains;
    else if (call.method == "write")
        operation = Operation::Write;
    else if (call.method == "delete")
        operation = Operation::Delete;
    else
        return reply.notImplemented();

    std::string key;
    if (!requireString(call, "key", key, reply))
        return;
    if (key.empty())
        return reply.error("bad-args", "argument \"key\" must not be empty");
    // Only "write" needs a value; for the other operations it stays empty and unused.
    std::string value;
    if (operation == Operation::Write && !requireString(call, "value", value, reply))
        return;
    // The returned task is dropped: a QCoro task starts at once and runs on without it, and the
    // outcome travels through the reply.
    run(store_, operation, QString::fromStdString(key), QString::fromStdString(value), std::move(reply));
}

} // namespace movra::plugins
