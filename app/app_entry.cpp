// The application library's entry point: shows the start page and, once it
// is on screen, releases the runner's splash.

#include "platform/channels/method_channel.h"
#include "platform/engine_host/engine_host.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

using movra::platform::EngineHost;

extern "C" __attribute__((visibility("default"))) bool movra_app_main(EngineHost *host)
{
    if (!host)
        return false;
    QQmlComponent component(&host->engine(), QUrl(QStringLiteral("qrc:/movra/app/StartPage.qml")));
    auto *page = qobject_cast<QQuickItem *>(component.create());
    if (!page) {
        qWarning("The start page cannot be created: %s", qPrintable(component.errorString()));
        return false;
    }
    QQuickItem *root = host->view().contentItem();
    page->setParent(root);
    page->setParentItem(root);

    auto splash = std::make_shared<movra::platform::MethodChannel>(host->messenger(), movra::platform::kSplashChannel);
    host->whenFirstFrameDrawn([splash] {
        splash->invoke(movra::platform::kSplashDismissMethod, nullptr, [splash](movra::platform::MethodResponse) {});
    });
    return true;
}
