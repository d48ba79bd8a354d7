#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::common {

// The common pages' C++ for QML: `import Movra.Features.Common` and
// CommonPages.agreementParams(2), CommonPages.pushWebView(title, url).
class QmlCommonPages : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CommonPages)
    QML_SINGLETON

public:
    explicit QmlCommonPages(QObject *parent = nullptr);

    // {title, webviewUrl, callback} of the agreement page for `id`.
    Q_INVOKABLE QVariantMap agreementParams(int id) const;
    // WebViewPage::push without waiting; a launcher failure is logged.
    Q_INVOKABLE void pushWebView(const QString &title, const QString &webviewUrl) const;
};

} // namespace movra::features::common
