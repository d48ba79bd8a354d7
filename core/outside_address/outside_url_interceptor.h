#pragma once

// Every address the QML engine fetches (pictures, components, scripts)
// passes the outside-address rule. The application's own files pass as they
// are: qrc:, local files, the image providers (image:, which apply the rule
// themselves), data: and about:blank. Web addresses become what the media
// address rule gives (https; http turned into https; plain http to loopback
// only where allowed); components and scripts come only from the
// application's own files. Anything else becomes an empty address, which
// fetches nothing.

#include <QQmlAbstractUrlInterceptor>

class QQmlEngine;

namespace movra::core {

class OutsideUrlInterceptor final : public QQmlAbstractUrlInterceptor
{
public:
    explicit OutsideUrlInterceptor(bool allowLoopbackHttp);

    QUrl intercept(const QUrl &url, DataType type) override;

    // Adds one interceptor with the build's loopback rule to the engine,
    // once; it lives as long as the engine.
    static void install(QQmlEngine &engine);

private:
    bool allowLoopbackHttp_;
};

} // namespace movra::core
