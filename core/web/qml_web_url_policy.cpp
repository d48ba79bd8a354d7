/*
 * Forwards the question to WebUrlPolicy, so QML and C++ callers get the same answer.
 */
#include "core/web/qml_web_url_policy.h"

#include "core/web/web_url_policy.h"

namespace movra::core {

QmlWebUrlPolicy::QmlWebUrlPolicy(QObject *parent) : QObject(parent) {}

bool QmlWebUrlPolicy::allowsWebView(const QUrl &url) const
{
    return WebUrlPolicy::allowsWebView(url);
}

} // namespace movra::core

#include "moc_qml_web_url_policy.cpp"
