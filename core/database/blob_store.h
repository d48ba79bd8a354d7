#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::core {

// A key-value store of byte values. Fails softly: nothing throws to the
// caller.
class BlobStore
{
public:
    virtual ~BlobStore() = default;

    // The stored bytes; none when the key is absent or on any error.
    virtual QCoro::Task<std::optional<QByteArray>> read(QString key) = 0;
    // True when stored; false on any error.
    virtual QCoro::Task<bool> write(QString key, QByteArray bytes) = 0;
    // Deletes the key; errors are logged and swallowed.
    virtual QCoro::Task<void> remove(QString key) = 0;
};

} // namespace movra::core
