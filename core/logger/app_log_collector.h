#pragma once

// The in-app log collector of develop builds: every Qt log line of the
// process (AppLog's and every other category's) is redacted, kept among the
// last 1000 entries for the log viewer, and passed on, redacted, to the
// output that was installed before. Thread-safe.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>

namespace movra::core {

struct AppLogEntry
{
    qint64 timeMs = 0; // epoch milliseconds
    QtMsgType level = QtDebugMsg;
    QString category;
    QString message;

    bool operator==(const AppLogEntry &) const = default;
};

class AppLogCollector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY entryAdded)

public:
    static constexpr int kCapacity = 1000;

    explicit AppLogCollector(int capacity = kCapacity, QObject *parent = nullptr);

    // The process collector: created on first use in develop builds (which
    // installs it as the Qt message handler) and kept to the end; null in
    // product builds.
    static AppLogCollector *instance();

    // Keeps one entry, dropping the oldest beyond the capacity. The message
    // is kept as given (the message handler redacts before).
    void add(QtMsgType level, const QString &category, const QString &message);
    QList<AppLogEntry> entries() const;
    int count() const;
    void clear();

    // The entries as text lines for the viewer, oldest first.
    Q_INVOKABLE QStringList lines() const;
    static QString formatLine(const AppLogEntry &entry);

signals:
    // Emitted after add(), on the adding thread.
    void entryAdded();

private:
    const int capacity_;
    mutable QMutex mutex_;
    std::deque<AppLogEntry> entries_;
};

// For tests: while it lives, its collector is the process collector, so
// that AppLog writes in every build (a product build's writes nothing
// otherwise) and every Qt log line of the process, redacted, lands in it.
// One at a time; made and destroyed on one thread.
class ScopedAppLogCapture
{
public:
    ScopedAppLogCapture();
    ~ScopedAppLogCapture();
    ScopedAppLogCapture(const ScopedAppLogCapture &) = delete;
    ScopedAppLogCapture &operator=(const ScopedAppLogCapture &) = delete;

    // The messages caught so far, oldest first.
    QStringList messages() const;

private:
    AppLogCollector collector_;
    AppLogCollector *previous_ = nullptr;
    bool installedHandler_ = false;
};

} // namespace movra::core
