#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::shared {

// A one-line text dialog: title, field with a hint, confirm and a close
// button. Blank input is refused with a toast; an asynchronous check may
// keep it open.
class AppTextInputDialog
{
public:
    AppTextInputDialog() = delete;

    // Yields true to let the dialog close with the text.
    using Check = std::function<QCoro::Task<bool>(QString text)>;

    struct Options
    {
        QString title;
        QString hintText;
        int maxLength = 10;
        QString confirmLabel = QStringLiteral("确认");
        QString emptyMessage;
        Check onConfirm;
    };

    static QUrl viewUrl();
    // The text as typed (not trimmed) after a confirm, none after the close
    // button. A tap outside does nothing. Throws what AppDialogs::show throws.
    static QCoro::Task<std::optional<QString>> show(Options options);
};

// The dialog view's confirm and close (AppTextInputDialog.qml). `dialog` is
// the view's DialogHandle, `view` the view itself.
class AppTextInputFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)

public:
    AppTextInputFlow(QString emptyMessage, AppTextInputDialog::Check onConfirm, QObject *parent = nullptr);

    bool submitting() const { return submitting_; }

    Q_INVOKABLE void confirm(const QString &text, QObject *dialog, QQuickItem *view);
    Q_INVOKABLE void close(QObject *dialog, QQuickItem *view);
    // The confirm as a task; a failing check propagates after the dialog
    // became editable again.
    QCoro::Task<void> submit(QString text, QObject *dialog, QQuickItem *view);

signals:
    void submittingChanged();

private:
    void setSubmitting(bool submitting);

    QString emptyMessage_;
    AppTextInputDialog::Check onConfirm_;
    bool submitting_ = false;
};

} // namespace movra::shared
