#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>

namespace movra::platform {

// The pending result of a pushed page: completed once, with the value the
// page was popped with (an invalid QVariant for none). The waiting
// coroutine resumes on the next turn of the event loop, never inside the
// navigation call that completed it.
class PushCompletion : public std::enable_shared_from_this<PushCompletion>
{
public:
    ~PushCompletion();

    // Only the first call counts.
    void complete(const QVariant &value = {});
    bool isCompleted() const { return completed_; }

    // Awaits the value.
    static QCoro::Task<QVariant> wait(std::shared_ptr<PushCompletion> completion);

private:
    struct Awaiter;

    bool completed_ = false;
    QVariant value_;
    std::coroutine_handle<> waiter_;
};

} // namespace movra::platform
