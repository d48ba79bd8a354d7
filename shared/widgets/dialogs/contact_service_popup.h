#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

namespace movra::shared {

// The QR code of a customer-service contact to scan with WeChat.
class ContactServicePopup
{
public:
    ContactServicePopup() = delete;

    struct Options
    {
        QString qrUrl;
        QString title = QStringLiteral("微信扫码添加答疑老师");
        QString emptyQrMessage = QStringLiteral("客户端未安装微信");
    };

    static QUrl viewUrl();
    static QVariantMap viewProperties(const Options &options);
    // Completes when the popup closes (a tap outside closes it).
    static QCoro::Task<void> show(Options options);
    static QCoro::Task<void> show();
};

} // namespace movra::shared
