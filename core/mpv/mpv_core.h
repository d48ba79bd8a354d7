#pragma once

// One libmpv handle set up the same way for every player of the
// application (audio and video): no configuration files, no scripts, no
// youtube-dl, no input bindings, idle between files. Its wakeup callback
// only queues the event pump onto the thread that made the handle; events
// come out as Qt signals there. Application assets ("qrc:/...") are read
// through a read-only stream callback over QFile.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

struct mpv_handle;

namespace movra::platform::detail {
template<typename T>
struct SharedResult;
}

namespace movra::core {

// A failed libmpv call, with mpv's error text.
class MpvError : public std::runtime_error
{
public:
    explicit MpvError(const std::string &what) : std::runtime_error(what) {}
};

class MpvCore : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // Further options set before initialisation, such as {"ao", "null"}.
        std::vector<std::pair<QByteArray, QByteArray>> extra;
        // Audio players: no video track at all.
        bool audioOnly = true;
    };

    // End reasons of fileEnded, as libmpv gives them.
    enum class EndReason { eof, stop, quit, error, redirect };
    Q_ENUM(EndReason)

    // Creates and initialises the handle. Throws MpvError.
    explicit MpvCore(Options options);
    ~MpvCore() override;
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return handle_; }

    // Sends a command and completes on its reply; throws MpvError.
    QCoro::Task<void> command(QList<QByteArray> args);
    // Sets a property from its text form and completes on the reply.
    QCoro::Task<void> setProperty(QByteArray name, QByteArray value);
    // Property changes of `name` come as propertyChanged: flags as bool,
    // numbers as double, others as text; an unavailable value as invalid.
    void observe(const QByteArray &name, bool isFlag = false, bool isNumber = false);
    // Ends every observe.
    void unobserveAll();

    // The options every handle gets, in the order set.
    static std::vector<std::pair<QByteArray, QByteArray>> baseOptions(bool audioOnly);

signals:
    void propertyChanged(const QByteArray &name, const QVariant &value);
    void fileStarted();
    void fileLoaded();
    void fileEnded(movra::core::MpvCore::EndReason reason, const QString &error);

private:
    Q_INVOKABLE void pumpEvents();
    void drainEvents();
    quint64 expectReply(std::shared_ptr<platform::detail::SharedResult<int>> &result);
    void settleReply(quint64 id, int error);
    static QCoro::Task<void> awaitReply(std::shared_ptr<platform::detail::SharedResult<int>> result);

    mpv_handle *handle_ = nullptr;
    quint64 nextReply_ = 1;
    std::map<quint64, std::shared_ptr<platform::detail::SharedResult<int>>> replies_;
};

} // namespace movra::core
