#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace movra::shared {

struct ConfirmOptions
{
    QString cancelLabel = QStringLiteral("关闭");
    QString confirmLabel = QStringLiteral("确定");
    // A tap outside the card closes the dialog with no value.
    bool barrierDismissible = true;
    // Esc (the back action) closes the dialog with no value.
    bool canPop = true;
    // Without it only the confirm button shows, filling the row.
    bool showCancel = true;
    // A fixed card width; without it the card is at most 300 wide.
    std::optional<double> width;
    std::optional<double> messageFontSize;
    // Label and title colours; the theme's when none.
    std::optional<QColor> cancelColor;
    std::optional<QColor> confirmColor;
    std::optional<QColor> titleColor;
};

// The general yes-or-no popup: a card with a title, a centred message and a
// cancel and a confirm button, over a barrier.
class ConfirmPopupDialog
{
public:
    ConfirmPopupDialog() = delete;

    // The view, ConfirmPopupDialog.qml of Movra.Shared.Widgets.
    static QUrl viewUrl();
    // The view's properties for these arguments. An empty title is "提示".
    static QVariantMap viewProperties(const QString &title, const QString &message, const ConfirmOptions &options);

    // Completes with true (confirm), false (cancel) or none (closed any
    // other way). Throws what AppDialogs::show throws.
    static QCoro::Task<std::optional<bool>> show(QString title, QString message, ConfirmOptions options = {});
};

} // namespace movra::shared
