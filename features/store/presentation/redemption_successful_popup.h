#pragma once

// The congratulation after a paid exchange. Its "金币明细" link closes the
// popup first, then runs `onDetails`.

#include <qcoro/qcorotask.h>

#include <QUrl>

#include <functional>

namespace movra::features::store {

class RedemptionSuccessfulPopup
{
public:
    RedemptionSuccessfulPopup() = delete;

    static constexpr const char *kDetailsLink = "details";

    static QUrl viewUrl();
    // Completes when the popup has closed (a tap outside closes it).
    static QCoro::Task<void> show(std::function<void()> onDetails);
};

} // namespace movra::features::store
