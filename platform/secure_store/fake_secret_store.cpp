/*
 * Keeps secrets in a map and passes each operation through step(), which yields to the event loop
 * and then throws if that operation is set to fail. The map is touched only after step() has
 * succeeded, so a failure leaves it as it was.
 */
#include "platform/secure_store/fake_secret_store.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace movra::platform {

QCoro::Task<void> FakeSecretStore::step(Operation operation, const QString &key)
{
    // The flags are read after this suspension, so setFailing() still affects an operation that
    // has started but not yet resumed.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    const bool failing = operation == Operation::Read    ? failRead_
                         : operation == Operation::Write ? failWrite_
                                                         : failRemove_;
    if (failing)
        throw SecretStoreError("fake secret store failure on " + key.toStdString());
}

QCoro::Task<std::optional<QString>> FakeSecretStore::read(QString key)
{
    co_await step(Operation::Read, key);
    const auto it = entries_.find(key);
    if (it == entries_.end())
        co_return std::nullopt;
    // A copy: QCoro moves from a co_returned lvalue of another type.
    co_return std::optional<QString>(it->second);
}

QCoro::Task<void> FakeSecretStore::write(QString key, QString value)
{
    co_await step(Operation::Write, key);
    entries_[key] = value;
}

QCoro::Task<void> FakeSecretStore::remove(QString key)
{
    co_await step(Operation::Remove, key);
    // Erasing an absent key does nothing, which keeps a missing entry from being an error.
    entries_.erase(key);
}

void FakeSecretStore::setFailing(Operation operation, bool failing)
{
    switch (operation) {
    case Operation::Read: failRead_ = failing; break;
    case Operation::Write: failWrite_ = failing; break;
    case Operation::Remove: failRemove_ = failing; break;
    }
}

} // namespace movra::platform
