#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::shared {

// The modal with a PDF file's address: copy the link, and where the
// platform shares to WeChat, share the file through the caller's callback.
class PdfUrlModal
{
public:
    PdfUrlModal() = delete;

    using Share = std::function<QCoro::Task<void>()>;

    static QUrl viewUrl();
    // Completes when the modal closes (close button, a tap outside or a
    // successful copy). Throws what AppDialogs::show throws.
    static QCoro::Task<void> show(Share onShare, QString pdfUrl);

    // Whether the share button shows: false on the desktop. Tests force it.
    static bool shareSupported();
    static void setShareSupportedForTests(std::optional<bool> supported);
};

// The modal view's actions (PdfUrlModal.qml).
class PdfUrlModalFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool preparing READ preparing NOTIFY preparingChanged)
    Q_PROPERTY(bool shareSupported READ shareSupported CONSTANT)

public:
    explicit PdfUrlModalFlow(PdfUrlModal::Share onShare, QObject *parent = nullptr);

    bool preparing() const { return preparing_; }
    bool shareSupported() const { return PdfUrlModal::shareSupported(); }

    Q_INVOKABLE void copy(const QString &pdfUrl, QObject *dialog, QQuickItem *view);
    Q_INVOKABLE void share(QQuickItem *view);
    Q_INVOKABLE void close(QObject *dialog, QQuickItem *view);

    QCoro::Task<void> copyLink(QString pdfUrl, QObject *dialog, QQuickItem *view);
    QCoro::Task<void> shareFile(QQuickItem *view);

signals:
    void preparingChanged();

private:
    void setPreparing(bool preparing);

    PdfUrlModal::Share onShare_;
    bool preparing_ = false;
};

} // namespace movra::shared
