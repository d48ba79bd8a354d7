#pragma once

#include "plugins/channel_plugin.h"
#include "platform/secure_store/secret_store.h"

#include <memory>

namespace movra::plugins {

// Secrets in the operating system's store (QtKeychain: Secret Service on
// Linux, Credential Manager on Windows).
//   "write" {key, value} → null
//   "read" {key} → text, or null when there is no entry
//   "containsKey" {key} → boolean
//   "delete" {key} → null (a missing entry is not an error)
// Store failures answer the error "secure-storage"; its message never holds
// the secret.
class SecureStoragePlugin final : public ChannelPlugin
{
public:
    static constexpr const char *kName = "secure_storage";
    static constexpr const char *kChannel = "movra/secure_storage";
    static constexpr const char *kKeychainService = "movra";

    SecureStoragePlugin(platform::Messenger &messenger, std::unique_ptr<platform::SecretStore> store);
    ~SecureStoragePlugin() override;

    static void registerWith(platform::PluginRegistrar &registrar);

protected:
    void handleMethodCall(const platform::MethodCall &call, platform::MethodReply reply) override;

private:
    // Shared with running operations, which may end after the plug-in.
    std::shared_ptr<platform::SecretStore> store_;
};

} // namespace movra::plugins
