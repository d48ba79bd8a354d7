/*
 * Filters the addresses a QML engine is about to load: own files pass first, then type and scheme
 * decide, and the media rule has the last word on the rest.
 */
#include "core/outside_address/outside_url_interceptor.h"

#include "core/outside_address/outside_address_rule.h"

#include <QQmlEngine>

namespace movra::core {

namespace {

bool isOwnFile(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // A URL without a scheme counts as relative in Qt, so it passes here unresolved.
    return url.isRelative() || scheme == QLatin1String("qrc") || scheme == QLatin1String("file");
}

} // namespace

OutsideUrlInterceptor::OutsideUrlInterceptor(bool allowLoopbackHttp) : allowLoopbackHttp_(allowLoopbackHttp) {}

QUrl OutsideUrlInterceptor::intercept(const QUrl &url, DataType type)
{
    if (url.isEmpty() || isOwnFile(url))
        return url;
    // Components, scripts and qmldir files arrive with types other than UrlString, so a remote one
    // ends here whatever its scheme.
    if (type != UrlString)
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("image") || scheme == QLatin1String("data")
        || url == QUrl(QStringLiteral("about:blank")))
        return url;
    return mediaFetchAddress(url, allowLoopbackHttp_).value_or(QUrl());
}

void OutsideUrlInterceptor::install(QQmlEngine &engine)
{
    // A second install() finds the first interceptor by its type and stops, so an engine gets one
    // interceptor and one handler that deletes it.
    for (QQmlAbstractUrlInterceptor *present : engine.urlInterceptors()) {
        if (dynamic_cast<OutsideUrlInterceptor *>(present))
            return;
    }
    auto *interceptor = new OutsideUrlInterceptor(buildAllowsLoopbackHttp());
    engine.addUrlInterceptor(interceptor);
    // The engine does not own its interceptors; it no longer asks them once
    // it is being destroyed.
    QObject::connect(&engine, &QObject::destroyed, [interceptor] { delete interceptor; });
}

} // namespace movra::core
