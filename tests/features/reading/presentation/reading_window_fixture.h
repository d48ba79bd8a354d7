/*
 * Runs the application's container, a QML scene and the router against a local server, so a page's
 * requests can be counted in the server's log afterwards. SetUp registers the QML first and then
 * shows the router in the scene's window; login and moves through the router come after that. Two
 * providers are overridden: the HTTP client goes to the server's base URL, and the reading cache
 * writes its database under a temporary directory.
 */
#pragma once

// The reading pages in the application's router against the in-process
// stand-in, in a window on the test display: the application's scope with
// its own panel cache, the views registered, a login by phone, the calls
// the stand-in took, and screenshots at the three window sizes to the build
// folder's screenshots/ when the platform can draw.

#include "features/reading/presentation/reading_qml.h"

#include "features/reading/data/stores/sqlite_reading_cache_store.h"
#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/database/database_factory.h"
#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QTemporaryDir>

#include <string>

namespace movra::features::reading::reading_test {

inline tools::StandInOptions readingStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class ReadingWindowFixture : public movra::test::StandInTest
{
protected:
    ReadingWindowFixture() : StandInTest(readingStandInOptions()) {}

    void SetUp() override
    {
        // The switch is static and so outlives the test; its old value is kept here for TearDown
        // to put back.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        account::registerSwitcherQml(scene.engine, app);
        registerReadingQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
    }
    void TearDown() override { vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore); }

    // Asks for a code, logs in by phone and opens the session from the reply, waiting for each
    // call before the next, since the session takes its domainId and token from that reply. A
    // reply without a token logs in with an empty one.
    void login()
    {
        const QString phone = QStringLiteral("13800000001");
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // Compares the whole path over the server's full log, so a test that wants the calls of one
    // action takes the difference of two readings.
    std::size_t askedCount(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_READING_SCREENSHOT_DIR), name); }

    // Declared before the container and the scene, so it is destroyed after both: scene, then app,
    // then the directory that holds the cache's database.
    QTemporaryDir cacheDir;
    platform::Container app{{.overrides = {
        core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
            return makeClient(QString::fromStdString(server->baseUrl()));
        }),
        readingCacheStoreProvider.overrideWith([this](platform::Ref &) {
            return std::shared_ptr<ReadingCacheStore>(
                std::make_shared<SqliteReadingCacheStore>(std::make_shared<core::DatabaseFactory>(cacheDir.path())));
        })}}};
    movra::test::QuickScene scene;
    bool loopbackBefore = false;
};

} // namespace movra::features::reading::reading_test
