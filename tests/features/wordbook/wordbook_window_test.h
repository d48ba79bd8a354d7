#pragma once

// The application's router in a window against the in-process stand-in,
// the sample pupil signed in and the home shown: what the exercise pages'
// window tests stand on. Sounds go to the engine's fake players inside an
// audio scope that fills the window, unless a test asks for none.

#include "features/account/data/account_repository.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/home/wordbook_home_qml.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/theme/qml_theme.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <optional>
#include <vector>

namespace movra::features::wordbook::test {

enum class WindowSound { fakePlayers, fakePlayersOverLoopback, none };

class WordbookWindowTest : public movra::test::StandInTest
{
protected:
    // `overrides` come on top of the API client pointed at the stand-in;
    // `options` are the stand-in's.
    explicit WordbookWindowTest(std::vector<platform::Override> overrides = {}, tools::StandInOptions options = {})
        : StandInTest(std::move(options)), app{{.overrides = withStandInClient(std::move(overrides))}}
    {
    }

    // Registers the page's QML (`registerPage`) with the home's and the
    // router's, shows the router, signs the pupil in and opens the home.
    void showSignedIn(const std::function<void(QQmlEngine &)> &registerPage,
                      WindowSound sound = WindowSound::fakePlayers)
    {
        registerWordbookHomeQml(scene.engine, app);
        if (registerPage)
            registerPage(scene.engine);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        QQuickItem *host = scene.window.contentItem();
        if (sound != WindowSound::none) {
            runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<PassThroughWordCache>(), log,
                                                              players,
                                                              sound == WindowSound::fakePlayersOverLoopback);
            audioRoot = new vanto_audio::AudioScopeHost(host);
            audioRoot->setRuntime(runtime);
            audioRoot->setFillsChildren(true);
            // The router fills the host, which follows the window's sizes.
            const auto follow = [this] { audioRoot->setSize(scene.window.size()); };
            QObject::connect(&scene.window, &QWindow::widthChanged, audioRoot, follow);
            QObject::connect(&scene.window, &QWindow::heightChanged, audioRoot, follow);
            follow();
            host = audioRoot;
        }
        router::showRouter(scene.engine, app.read(router::appRouterProvider), host, false);
        scene.attachDialogLayer();
        scene.spinFrame();
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString phone = QStringLiteral("13800000001");
        movra::test::await(accounts.getVerificationCode(phone));
        const auto reply = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
        router().go(QStringLiteral("/wordbook"));
    }

    // Back to the home, once the page named `pageName` is gone.
    void returnHome(const QString &pageName)
    {
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(pageName);
        movra::test::processPending();
        FirstUseGuideController::resetForTests();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }

    // Opens `location` and answers the page object of the item named
    // `pageName` (its "model"), or nullptr with a failure.
    template <typename Page>
    Page *openPage(const QString &location, const QString &pageName)
    {
        router().open(location);
        if (!scene.waitFor(pageName, 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        return pageModel<Page>(pageName);
    }
    template <typename Page>
    Page *pageModel(const QString &pageName) const
    {
        QQuickItem *page = scene.find(pageName);
        return page ? qobject_cast<Page *>(page->property("model").value<QObject *>()) : nullptr;
    }

    // A fake clock that outlives the window, so that the pages' timers end
    // on it: made (and the process clock from then on) by runOnFakeClock,
    // or made by fakeClock and put in use later.
    platform::FakeClock &fakeClock(qint64 epochMs = 1'700'000'000'000)
    {
        if (!fakeClock_)
            fakeClock_.emplace(epochMs);
        return *fakeClock_;
    }
    platform::FakeClock &runOnFakeClock(qint64 epochMs = 1'700'000'000'000)
    {
        platform::FakeClock &clock = fakeClock(epochMs);
        scopedClock_.emplace(clock);
        return clock;
    }
    void leaveFakeClock() { scopedClock_.reset(); }

private:
    std::optional<platform::FakeClock> fakeClock_;
    std::optional<platform::ScopedClock> scopedClock_;

protected:
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost *audioRoot = nullptr;
    platform::Container app;
    movra::test::QuickScene scene;

private:
    std::vector<platform::Override> withStandInClient(std::vector<platform::Override> overrides)
    {
        overrides.insert(overrides.begin(), core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
            return makeClient(QString::fromStdString(server->baseUrl()));
        }));
        return overrides;
    }
};

} // namespace movra::features::wordbook::test
