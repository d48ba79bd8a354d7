#include "features/wordbook/review_method/review_method_page.h"

#include "core/config/app_config.h"
#include "core/outside_address/outside_address_rule.h"

#include "router/nav_mode.h"

#include <QUrl>

#include <utility>

namespace movra::features::wordbook::review_method {

namespace {

std::optional<QString> &hostOverride()
{
    static std::optional<QString> host;
    return host;
}

} // namespace

ReviewMethodPage::ReviewMethodPage(QObject *parent) : QObject(parent), pictures_(pictureUrls(staticHost())) {}

QString ReviewMethodPage::path()
{
    return QStringLiteral("/wordbook/aibhs-show");
}

QCoro::Task<QVariant> ReviewMethodPage::push(platform::Router &router)
{
    return router::navigate(router, router::NavMode::push, path());
}

QStringList ReviewMethodPage::pictureUrls(QString host)
{
    while (host.endsWith(u'/'))
        host.chop(1);
    if (host.isEmpty())
        return {};
    QStringList urls;
    for (const char *file : {"/app/static/aibihaosi-show1.png", "/app/static/aibihaosi-show2.png"}) {
        const auto address = core::mediaFetchAddress(QUrl(host + QLatin1String(file)), core::buildAllowsLoopbackHttp());
        if (address)
            urls << address->toString();
    }
    return urls;
}

QString ReviewMethodPage::staticHost()
{
    return hostOverride().value_or(core::staticResourceUrl());
}

void ReviewMethodPage::setStaticHostForTests(std::optional<QString> host)
{
    hostOverride() = std::move(host);
}

} // namespace movra::features::wordbook::review_method

#include "moc_review_method_page.cpp"
