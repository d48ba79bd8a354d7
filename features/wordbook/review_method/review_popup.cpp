/*
 * Shows the review-again dialog through the app's dialog layer and turns its optional, loosely
 * typed answer into a plain bool.
 */
#include "features/wordbook/review_method/review_popup.h"

#include "shared/widgets/app_dialogs.h"

#include <QVariantMap>

#include <utility>

namespace movra::features::wordbook::review_method {

QUrl ReviewPopup::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/ReviewMethod/qml/ReviewPopup.qml"));
}

QCoro::Task<bool> ReviewPopup::show(QQuickItem *opener)
{
    const shared::DialogOptions options{.barrierDismissible = true, .canPop = true, .opener = opener};
    QUrl view = viewUrl();
    // No answer, an invalid variant and a false value all end as false, so a dismissed dialog
    // counts as a refusal.
    const std::optional<QVariant> answer = co_await shared::AppDialogs::show(std::move(view), QVariantMap{}, options);
    // Only the practise button closes with a value of true.
    co_return answer && answer->isValid() && answer->toBool();
}

} // namespace movra::features::wordbook::review_method
