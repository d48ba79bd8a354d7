#pragma once

// The review-again dialog of the review pages: "巩固" answers true; "取消",
// the close icon, a tap outside and the back key answer false.

#include <qcoro/qcorotask.h>

#include <QUrl>

class QQuickItem;

namespace movra::features::wordbook::review_method {

class ReviewPopup
{
public:
    ReviewPopup() = delete;

    // ReviewPopup.qml of Movra.Features.Wordbook.ReviewMethod.
    static QUrl viewUrl();
    // Throws what AppDialogs::show throws.
    static QCoro::Task<bool> show(QQuickItem *opener = nullptr);
};

} // namespace movra::features::wordbook::review_method
