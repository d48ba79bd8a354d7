#pragma once

// The window fixture of the sentence views' tests, with a started task
// whose result is read later (a dialog that the test then clicks).

#include "tests/shared/widgets/widget_window.h"
#include "tests/support/await_task.h"
#include "shared/widgets/app_dialogs.h"

#include <QQmlProperty>

#include <memory>

namespace movra::test {

template<typename T>
struct StartedTask
{
    std::shared_ptr<detail::AwaitState<T>> state = std::make_shared<detail::AwaitState<T>>();

    bool done() const { return state->done; }
    // Waits (with a limit) for the end and gives the value.
    auto result()
    {
        EXPECT_TRUE(runUntil([this] { return state->done; }));
        if (state->error)
            std::rethrow_exception(state->error);
        return *state->value;
    }
};

template<typename T>
StartedTask<T> startTask(QCoro::Task<T> task)
{
    StartedTask<T> started;
    detail::settle<T>(std::move(task), started.state);
    processPending();
    return started;
}

inline QVariant prop(QObject *object, const char *name)
{
    return object ? object->property(name) : QVariant();
}

inline QQuickItem *openDialog(int index = -1)
{
    const QList<QQuickItem *> open = shared::AppDialogs::openItems();
    if (open.isEmpty())
        return nullptr;
    return index < 0 ? open.last() : open.value(index);
}

} // namespace movra::test
