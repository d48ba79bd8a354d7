#pragma once

// An in-memory SecretStore for tests. Every operation completes on a later
// turn of the event loop, as the real store does, and can be told to fail.

#include "platform/secure_store/secret_store.h"

#include <map>

namespace movra::platform {

class FakeSecretStore final : public SecretStore
{
public:
    enum class Operation { Read, Write, Remove };

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    // While set, the operation throws SecretStoreError and changes nothing.
    void setFailing(Operation operation, bool failing);

    // The stored secrets, to seed and inspect.
    std::map<QString, QString> &entries() { return entries_; }

private:
    QCoro::Task<void> step(Operation operation, const QString &key);

    std::map<QString, QString> entries_;
    bool failRead_ = false;
    bool failWrite_ = false;
    bool failRemove_ = false;
};

} // namespace movra::platform
