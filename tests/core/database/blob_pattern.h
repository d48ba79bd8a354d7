#pragma once

#include <QByteArray>
#include <QString>

namespace movra::test {

// The key and value the crash writer stores as row `index`.
inline QString blobKey(int index)
{
    return QStringLiteral("row-%1").arg(index);
}

inline QByteArray blobValue(int index)
{
    QByteArray value = QByteArray::number(index).append(':');
    while (value.size() < 16 * 1024)
        value.append(char('a' + (value.size() * 7 + index) % 26));
    return value;
}

} // namespace movra::test
