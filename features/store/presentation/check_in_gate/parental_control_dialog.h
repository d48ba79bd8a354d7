#pragma once

// The parental lock's dialog over the growth center: "取消" closes it and
// leaves the page under it, "确认" closes it and opens the my tab. Neither
// a tap outside nor the back key closes it.

#include <qcoro/qcorotask.h>

#include <QUrl>

class QQuickItem;

namespace movra::features::store {

class ParentalControlDialog
{
public:
    ParentalControlDialog() = delete;

    static QUrl viewUrl();
    // `view` is the gate: its page is the one "取消" leaves.
    static QCoro::Task<void> show(QQuickItem *view);
};

} // namespace movra::features::store
