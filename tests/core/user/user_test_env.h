#pragma once

// The stores of a signed-in session, in a temporary folder: preferences,
// an in-memory secret store and a blob store that records removals.

#include "core/database/blob_store.h"
#include "core/database/blob_stores.h"
#include "core/storage/app_storage.h"
#include "core/storage/secure_token_store.h"
#include "platform/secure_store/fake_secret_store.h"
#include "tests/support/await_task.h"

#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace movra::test {

class RecordingBlobStore final : public core::BlobStore
{
public:
    QCoro::Task<std::optional<QByteArray>> read(QString key) override
    {
        const auto it = blobs.find(key);
        co_return it == blobs.end() ? std::nullopt : std::optional(it->second);
    }
    QCoro::Task<bool> write(QString key, QByteArray bytes) override
    {
        blobs[key] = bytes;
        co_return true;
    }
    QCoro::Task<void> remove(QString key) override
    {
        removed.append(key);
        blobs.erase(key);
        co_return;
    }

    std::map<QString, QByteArray> blobs;
    QStringList removed;
};

class SessionStores
{
public:
    SessionStores()
    {
        restart();
        core::BlobStores::setInstance(&blobs);
    }
    ~SessionStores()
    {
        core::BlobStores::setInstance(nullptr);
        core::SecureTokenStore::resetForTests();
        core::AppStorage::resetForTests();
    }

    // As a new start of the application: the stores are opened again from
    // what they hold.
    void restart()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath("preferences.json")));
        core::SecureTokenStore::resetForTests();
        core::SecureTokenStore::setSecretStore(secrets);
        await(core::SecureTokenStore::init());
    }

    std::optional<QString> secret() const
    {
        const auto it = secrets->entries().find("auth_token");
        return it == secrets->entries().end() ? std::nullopt : std::optional(it->second);
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::FakeSecretStore> secrets = std::make_shared<platform::FakeSecretStore>();
    RecordingBlobStore blobs;
};

} // namespace movra::test
