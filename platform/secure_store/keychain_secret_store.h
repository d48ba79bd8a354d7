#pragma once

// SecretStore over QtKeychain: the Secret Service on Linux, the Credential
// Manager on Windows. Secrets never fall back to a plain-text file.

#include "platform/secure_store/secret_store.h"

namespace movra::platform {

class KeychainSecretStore final : public SecretStore
{
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("movra"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

private:
    QString service_;
};

} // namespace movra::platform
