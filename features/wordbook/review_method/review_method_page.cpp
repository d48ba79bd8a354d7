/*
 * Supplies the review method page with its picture addresses and opens its route. The addresses
 * are worked out once, in the constructor, from the build's host or the one set for tests.
 */
#include "features/wordbook/review_method/review_method_page.h"

#include "core/config/app_config.h"
#include "core/outside_address/outside_address_rule.h"

#include "router/nav_mode.h"

#include <QUrl>

#include <utility>

namespace movra::features::wordbook::review_method {

namespace {

// One value for the whole process; a change reaches pages built afterwards, since existing ones
// keep their list.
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
    QStringList urls;
    for (const char *file : {"aibihaosi-show1.png", "aibihaosi-show2.png"}) {
        const QString url = core::staticResourceUrl(QLatin1String(file), host);
        // An empty url never reaches the media rule. Each file is judged alone, so the list can
        // hold zero, one or two addresses, still in display order.
        const auto address = url.isEmpty() ? std::nullopt
                                           : core::mediaFetchAddress(QUrl(url), core::buildAllowsLoopbackHttp());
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
