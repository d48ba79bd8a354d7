/*
 * Appends one timestamped line per call, reading the variable and opening and closing the file
 * each time; with no path, or a file that does not open, the event is silently dropped.
 */
#include "runner/test_log.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>

namespace movra::runner {

void TestLog::write(const char *event)
{
    const QString path = qEnvironmentVariable(kVariable);
    if (path.isEmpty())
        return;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QByteArray(event) + ' ' + QByteArray::number(static_cast<qint64>(now.count())) + '\n');
}

} // namespace movra::runner
