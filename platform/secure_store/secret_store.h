#pragma once

// The operating system's store of secrets, reached asynchronously.

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace movra::platform {

// A failed secret store operation. The message names the operation, the key
// and the store's reason, never the secret.
class SecretStoreError : public std::runtime_error
{
public:
    explicit SecretStoreError(const std::string &what) : std::runtime_error(what) {}
};

class SecretStore
{
public:
    virtual ~SecretStore();

    // The secret under `key`, or none when there is no such entry.
    // Throws SecretStoreError.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Stores `value` under `key`, replacing what was there.
    // Throws SecretStoreError.
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    // Deletes the entry; a missing entry is not an error.
    // Throws SecretStoreError.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace movra::platform
