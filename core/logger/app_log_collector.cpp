/*
 * Captures the process's Qt log lines in a bounded queue. The installed handler redacts a line,
 * adds it to the current collector and passes the redacted text to the earlier handler or to
 * stderr. The mutex guards the queue, while two atomic pointers let the handler and instance()
 * find the collector from any thread. ScopedAppLogCapture puts its own collector behind both
 * pointers and undoes that when destroyed.
 */
#include "core/logger/app_log_collector.h"

#include "core/config/app_config.h"
#include "core/logger/log_redaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace movra::core {

namespace {

std::atomic<AppLogCollector *> theCollector{nullptr};
// Set only while a ScopedAppLogCapture lives. instance() looks here before the build check, which
// is how a capture also works in product builds.
std::atomic<AppLogCollector *> capturingCollector{nullptr};
QtMessageHandler previousHandler = nullptr;

void collectMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString redacted = redactLogText(message);
    if (AppLogCollector *collector = theCollector.load())
        collector->add(type, QString::fromUtf8(context.category ? context.category : "default"), redacted);
    if (previousHandler)
        previousHandler(type, context, redacted);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, redacted)));
}

AppLogCollector *createCollector()
{
    auto *collector = new AppLogCollector();
    // The first caller may be a worker thread; the move gives the collector the application's
    // thread instead of one that may end earlier.
    if (auto *app = QCoreApplication::instance(); app && collector->thread() != app->thread())
        collector->moveToThread(app->thread());
    // Stored before the handler is installed, so that the handler finds a collector from its first
    // line on.
    theCollector.store(collector);
    previousHandler = qInstallMessageHandler(collectMessage);
    return collector;
}

const char *levelText(QtMsgType level)
{
    switch (level) {
    case QtDebugMsg:
        return "D";
    case QtInfoMsg:
        return "I";
    case QtWarningMsg:
        return "W";
    case QtCriticalMsg:
        return "E";
    case QtFatalMsg:
        return "F";
    }
    return "?";
}

} // namespace

// A capacity of zero or less becomes 1, so add() keeps at least the entry it has just pushed.
AppLogCollector::AppLogCollector(int capacity, QObject *parent)
    : QObject(parent), capacity_(capacity > 0 ? capacity : 1)
{
}

AppLogCollector *AppLogCollector::instance()
{
    if (AppLogCollector *captured = capturingCollector.load())
        return captured;
    if (AppConfig::isProduction())
        return nullptr;
    // A local static is initialised once even when several threads arrive together, so the handler
    // is not installed twice.
    static AppLogCollector *const collector = createCollector();
    return collector;
}

void AppLogCollector::add(QtMsgType level, const QString &category, const QString &message)
{
    {
        QMutexLocker lock(&mutex_);
        entries_.push_back({QDateTime::currentMSecsSinceEpoch(), level, category, message});
        while (entries_.size() > static_cast<std::size_t>(capacity_))
            entries_.pop_front();
    }
    // Emitted after the lock is released: the mutex is not recursive, and a directly connected
    // slot that calls count() or entries() would deadlock.
    emit entryAdded();
}

QList<AppLogEntry> AppLogCollector::entries() const
{
    QMutexLocker lock(&mutex_);
    return QList<AppLogEntry>(entries_.begin(), entries_.end());
}

int AppLogCollector::count() const
{
    QMutexLocker lock(&mutex_);
    return static_cast<int>(entries_.size());
}

void AppLogCollector::clear()
{
    {
        QMutexLocker lock(&mutex_);
        entries_.clear();
    }
    emit entryAdded();
}

QStringList AppLogCollector::lines() const
{
    QStringList out;
    for (const auto &entry : entries())
        out << formatLine(entry);
    return out;
}

QString AppLogCollector::formatLine(const AppLogEntry &entry)
{
    // The multi-argument arg() fills all places in one pass, so a "%1" inside a message stays as
    // it is.
    return QStringLiteral("%1 %2 [%3] %4")
        .arg(QDateTime::fromMSecsSinceEpoch(entry.timeMs).toString(QStringLiteral("HH:mm:ss.zzz")),
             QString::fromLatin1(levelText(entry.level)), entry.category, entry.message);
}

ScopedAppLogCapture::ScopedAppLogCapture()
{
    previous_ = theCollector.exchange(&collector_);
    capturingCollector.store(&collector_);
    // Without a process collector the message handler is not ours yet.
    if (!previous_) {
        previousHandler = qInstallMessageHandler(collectMessage);
        installedHandler_ = true;
    }
}

ScopedAppLogCapture::~ScopedAppLogCapture()
{
    if (installedHandler_) {
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
    // Both pointers must let go of collector_ here, since the member is destroyed right after this
    // body.
    theCollector.store(previous_);
    capturingCollector.store(nullptr);
}

QStringList ScopedAppLogCapture::messages() const
{
    QStringList out;
    for (const auto &entry : collector_.entries())
        out << entry.message;
    return out;
}

} // namespace movra::core

#include "moc_app_log_collector.cpp"
