/*
 * Ties the log page's route to a collector: registering with one adds the route, registering with
 * null removes it, and open acts only while the route exists.
 */
#include "app/log_viewer_page.h"

#include "core/logger/app_log_collector.h"
#include "platform/router/router.h"
#include "router/app_router.h"
#include "router/feature_pages.h"

#include <QPointer>

namespace movra::app {

QUrl LogViewerPage::source()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/App/qml/LogViewerPage.qml"));
}

void LogViewerPage::registerFor(core::AppLogCollector *collector)
{
    const QString path = QString::fromLatin1(router::kLogViewerLocation);
    if (!collector) {
        router::FeaturePages::remove(path);
        return;
    }
    // The page factory may run long after this call; if the collector has been destroyed by then,
    // the page receives null instead of a dangling pointer.
    QPointer<core::AppLogCollector> entries = collector;
    router::FeaturePages::add(path, source(), [entries](const platform::RouterState &, const QVariantMap &) {
        return QVariantMap{{QStringLiteral("collector"), QVariant::fromValue<QObject *>(entries.data())}};
    });
}

void LogViewerPage::open(platform::Router &router)
{
    const QString path = QString::fromLatin1(router::kLogViewerLocation);
    // Opening again while the page is already the current location does nothing, so repeated calls
    // do not stack copies.
    if (router::FeaturePages::find(path) && router.currentMatchedLocation() != path)
        router.open(path);
}

} // namespace movra::app
