#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQuickItem;

namespace movra::shared {

// The second confirmation style: a wide card titled "确定掌握吗？" with the
// caller's content view and the capsule buttons "取消" and "确认".
class CapsuleConfirmDialog
{
public:
    CapsuleConfirmDialog() = delete;

    // Reads the answer off the content view when confirm is tapped.
    using OnConfirm = std::function<bool(QQuickItem *content)>;

    static QUrl viewUrl();

    // Shows `content` (a QML view, made with `contentProperties`) in the
    // card. Cancel, a tap outside and Esc complete with none; confirm with
    // what `onConfirm` returns for the content, false included. Throws what
    // AppDialogs::show throws.
    static QCoro::Task<std::optional<bool>> show(QUrl content, QVariantMap contentProperties, OnConfirm onConfirm);
};

// The card's way to call OnConfirm: valueFor(content).
class CapsuleConfirmHandler : public QObject
{
    Q_OBJECT

public:
    explicit CapsuleConfirmHandler(CapsuleConfirmDialog::OnConfirm onConfirm, QObject *parent = nullptr);

    Q_INVOKABLE QVariant valueFor(QQuickItem *content) const;

private:
    CapsuleConfirmDialog::OnConfirm onConfirm_;
};

} // namespace movra::shared
