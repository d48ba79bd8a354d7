#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// WebUrlPolicy for QML: `import Movra.Core.Web` and WebPolicy.allowsWebView(url).
class QmlWebUrlPolicy : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(WebPolicy)
    QML_SINGLETON

public:
    explicit QmlWebUrlPolicy(QObject *parent = nullptr);

    Q_INVOKABLE bool allowsWebView(const QUrl &url) const;
};

} // namespace movra::core
