#pragma once

// A reading page in the application's router against the in-process
// stand-in, signed in as the stand-in's sample account, on the test
// display: the routes' views come from `registerPage`, the bodies the
// stand-in got (without the account key the client adds) from bodiesOf,
// the page model's state value from shownState.

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "shared/widgets/qml_async_value.h"

#include <QQuickItem>

#include <functional>

namespace movra::features::reading::reading_test {

class ReadingPageWindowTest : public movra::test::StandInTest
{
protected:
    using RegisterPage = std::function<void(QQmlEngine &, platform::Container &)>;

    void startSignedIn(const RegisterPage &registerPage)
    {
        // The registrations and the theme are in place on the engine before showRouter puts the
        // router's view in the window.
        account::registerSwitcherQml(scene.engine, app);
        registerPage(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        const QString phone = QStringLiteral("13800000001");
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Keeps the order in which the server recorded the calls and compares the path whole, so a
    // longer path with the same beginning is left out.
    std::vector<platform::Json> bodiesOf(const std::string &path) const
    {
        std::vector<platform::Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path != path)
                continue;
            platform::Json body = platform::Json::parse(call.body);
            body.erase("domainId");
            bodies.push_back(std::move(body));
        }
        return bodies;
    }
    // The "model" of the page item of that name.
    QObject *pageModelOf(const QString &page)
    {
        QQuickItem *item = scene.find(page);
        return item ? item->property("model").value<QObject *>() : nullptr;
    }
    // An empty map can mean no such page, no model or no value yet, so a test should first wait
    // for a value.
    QVariantMap shownState(const QString &page)
    {
        QObject *model = pageModelOf(page);
        if (!model)
            return {};
        const auto state = model->property("state").value<movra::shared::QmlAsyncValue>();
        return state.hasValue ? state.value.toMap() : QVariantMap{};
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_READING_SCREENSHOT_DIR), name); }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    // Declared after app, so it is destroyed first: the engine and its views go while the
    // container they read from still exists.
    movra::test::QuickScene scene;
};

} // namespace movra::features::reading::reading_test
