#pragma once

// The rule picture of a task in a modal dialog that a tap outside closes.

#include "features/store/data/models/store_beans.h"

#include <qcoro/qcorotask.h>

#include <QUrl>

namespace movra::features::store {

class TaskRuleDialog
{
public:
    TaskRuleDialog() = delete;

    static QUrl viewUrl();
    // Completes when the dialog has closed.
    static QCoro::Task<void> show(TaskBean task);
};

} // namespace movra::features::store
