#include "platform/secure_store/keychain_secret_store.h"

#include <qcoro/qcorotask.h>
#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>

namespace movra::platform {

namespace {

// QtKeychain's jobs run on a thread of their own, so that the secret
// service's handshake (loading its library, opening a session) goes on while
// the UI thread is busy, e.g. building the first views.
class KeychainThread
{
public:
    // An object living on the thread, to run work there. Null once the
    // application object is gone.
    static QObject *context()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            auto *thread = new QThread;
            thread->setObjectName(QStringLiteral("keychain"));
            auto *context = new QObject;
            context->moveToThread(thread);
            QObject::connect(thread, &QThread::finished, context, &QObject::deleteLater);
            thread->start();
            instance() = {thread, context};
            // Stopped while the application object goes (after its last event).
            qAddPostRoutine([] {
                auto &[thread, context] = instance();
                if (!thread)
                    return;
                thread->quit();
                thread->wait();
                delete std::exchange(thread, nullptr);
                context = nullptr;
            });
        });
        return instance().second;
    }

private:
    static std::pair<QThread *, QPointer<QObject>> &instance()
    {
        static std::pair<QThread *, QPointer<QObject>> pair;
        return pair;
    }
};

// What a finished job reports.
struct JobOutcome
{
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// Hands the outcome back to the thread that asked and resumes the waiting
// coroutine there at once (not through one more queued event: the result
// is wanted before the next frame).
class Relay : public QObject
{
public:
    JobOutcome outcome;
    bool done = false;
    std::coroutine_handle<> waiter;

    void finish(JobOutcome result)
    {
        outcome = std::move(result);
        done = true;
        if (auto handle = std::exchange(waiter, nullptr))
            handle.resume();
    }
};

// Awaits Relay::finish; a coroutine destroyed while waiting is forgotten.
class RelayAwaiter
{
public:
    explicit RelayAwaiter(Relay &relay) : relay_(relay) {}
    // QCoro moves the awaiter into the frame before using it.
    RelayAwaiter(RelayAwaiter &&other) noexcept : relay_(other.relay_), handle_(std::exchange(other.handle_, {})) {}
    RelayAwaiter &operator=(RelayAwaiter &&) = delete;
    ~RelayAwaiter()
    {
        if (handle_ && relay_.waiter == handle_)
            relay_.waiter = nullptr;
    }

    bool await_ready() const noexcept { return relay_.done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { relay_.waiter = handle_ = handle; }
    void await_resume() const noexcept {}

private:
    Relay &relay_;
    std::coroutine_handle<> handle_;
};

// Deleted on its own thread, whichever thread lets it go last.
std::shared_ptr<Relay> makeRelay()
{
    return std::shared_ptr<Relay>(new Relay, [](Relay *relay) { relay->deleteLater(); });
}

using JobFactory = std::function<QKeychain::Job *(const QString &service, const QString &key)>;

QCoro::Task<JobOutcome> runJob(QString service, QString key, JobFactory make)
{
    QObject *context = KeychainThread::context();
    if (!context)
        throw SecretStoreError("安全存储不可用：应用已退出");
    const std::shared_ptr<Relay> relay = makeRelay();
    auto start = [relay, service, key, make = std::move(make)] {
        QKeychain::Job *job = make(service, key);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [relay](QKeychain::Job *done) {
            JobOutcome outcome{done->error(), done->errorString(), {}};
            if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(done))
                outcome.text = read->textData();
            Relay *target = relay.get();
            QMetaObject::invokeMethod(
                target,
                [relay, outcome = std::move(outcome)]() mutable {
                    relay->finish(std::move(outcome));
                },
                Qt::QueuedConnection);
        });
        job->start();
    };
    QMetaObject::invokeMethod(context, std::move(start), Qt::QueuedConnection);
    co_await RelayAwaiter(*relay);
    co_return relay->outcome;
}

[[noreturn]] void fail(const char *operation, const QString &key, const JobOutcome &outcome)
{
    throw SecretStoreError(QStringLiteral("安全存储%1失败（%2）：%3 [%4]")
                               .arg(QString::fromUtf8(operation), key, outcome.errorString)
                               .arg(int(outcome.error))
                               .toStdString());
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key)
{
    JobFactory make = [](const QString &service, const QString &) { return new QKeychain::ReadPasswordJob(service); };
    const JobOutcome outcome = co_await runJob(service_, key, std::move(make));
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        fail("读取", key, outcome);
    co_return outcome.text;
}

QCoro::Task<void> KeychainSecretStore::write(QString key, QString value)
{
    JobFactory make = [value](const QString &service, const QString &) {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setTextData(value);
        return job;
    };
    const JobOutcome outcome = co_await runJob(service_, key, std::move(make));
    if (outcome.error != QKeychain::NoError)
        fail("写入", key, outcome);
}

QCoro::Task<void> KeychainSecretStore::remove(QString key)
{
    JobFactory make = [](const QString &service, const QString &) { return new QKeychain::DeletePasswordJob(service); };
    const JobOutcome outcome = co_await runJob(service_, key, std::move(make));
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        fail("删除", key, outcome);
}

} // namespace movra::platform

