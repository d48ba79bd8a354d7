// Dialogs while a router is shown: each is a dialog route of the root
// navigator, shown over its top page.

#include "shared/widgets/app_dialogs.h"

#include "tests/core/user/user_test_env.h"
#include "tests/shared/widgets/widget_window.h"

#include "core/auth/auth_notifier.h"
#include "core/auth/auth_session.h"
#include "platform/router/router.h"
#include "platform/router/router_presenter.h"
#include "platform/state/container.h"
#include "router/app_route_observer.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"

#include <optional>

namespace movra::shared {
namespace {

struct ShownOverRouter
{
    // Kept apart from value, because an empty value can mean either still open or closed without a
    // result.
    bool done = false;
    std::optional<QVariant> value;
};

// Both parameters are taken by value: the coroutine outlives the call that started it, and a
// reference could dangle once it suspends. The shared result stays alive for whichever side needs
// it longer.
QCoro::Task<void> showOverRouter(std::shared_ptr<ShownOverRouter> shown, QUrl url)
{
    QVariantMap properties;
    // The probe dialog hands this value back from its close button, which is how a test tells a
    // real result from a dismissal.
    properties.insert(QStringLiteral("value"), QStringLiteral("v"));
    DialogOptions options;
    shown->value = co_await AppDialogs::show(std::move(url), std::move(properties), std::move(options));
    // Set after value, so a test that waited for done can read the result.
    shown->done = true;
}

// Counts what the route observer tells the page under the dialogs.
struct CoveredPage final : platform::RouteAware
{
    int covered = 0;
    int uncovered = 0;
    void didPushNext() override { ++covered; }
    void didPopNext() override { ++uncovered; }
};

class RouterDialogsTest : public test::WidgetWindow
{
protected:
    void SetUp() override
    {
        WidgetWindow::SetUp();
        router::registerAppRouterQml(engine);
        // Comes before the router is shown, because /plan needs a login and would be redirected to
        // /login without one.
        test::await(core::AuthSession::login(container, {}, QStringLiteral("d-1"), QStringLiteral("t-1")));
        routerHost = std::make_unique<QQuickItem>();
        routerHost->setParentItem(window.contentItem());
        // Clicks are sent to positions in the window, so the host must have the real size for the
        // pages and dialogs in it to be hit.
        routerHost->setSize(window.contentItem()->size());
        presenter = router::showRouter(engine, router(), routerHost.get(), false);
    }
    void TearDown() override
    {
        // The router's items are taken down while the base class still has its window and engine.
        routerHost.reset();
        WidgetWindow::TearDown();
    }

    std::shared_ptr<platform::Router> router() { return container.read(router::appRouterProvider); }
    std::shared_ptr<ShownOverRouter> open()
    {
        auto shown = std::make_shared<ShownOverRouter>();
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on after
        // its handle is gone. The dialog is therefore already listed in openItems() when open()
        // returns.
        showOverRouter(shown, QUrl(probe("ProbeDialog.qml")));
        return shown;
    }
    QQuickItem *pageItemOf(const platform::RoutePtr &page) const { return presenter->existingItem(page->state.pageKey); }

    test::SessionStores stores;
    platform::Container container;
    std::unique_ptr<QQuickItem> routerHost;
    platform::RouterPresenter *presenter = nullptr;
};

// The two observers differ: a dialog counts as navigation activity, but the page beneath is not
// told that it was covered, so it does not pause or refresh for a dialog.
TEST_F(RouterDialogsTest, ADialogIsARouteThatTheActivityObserverHearsAndTheRouteObserverIgnores)
{
    router()->open(QStringLiteral("/plan"));
    const platform::RoutePtr page = router()->currentPage();
    int pushes = 0;
    const int listener = router::navigationActivityObserver()->addListener([&] { ++pushes; });
    CoveredPage aware;
    router::routeObserver()->subscribe(aware, page);

    auto shown = open();
    ASSERT_EQ(AppDialogs::openItems().size(), 1);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(aware.covered, 0);
    const platform::RoutePtr top = router()->rootNavigator().top();
    EXPECT_EQ(top->kind(), platform::RouteKind::dialog);
    EXPECT_EQ(router()->currentPage(), page); // the location stays the page's
    // The dialog's item sits inside the page's item, so it is shown and hidden together with that
    // page.
    EXPECT_TRUE(pageItemOf(page)->isAncestorOf(AppDialogs::openItems().front()));

    click(find(AppDialogs::openItems().front(), QStringLiteral("closeButton")));
    ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
    EXPECT_EQ(shown->value, QVariant(QStringLiteral("v")));
    EXPECT_EQ(router()->rootNavigator().top(), page);
    EXPECT_EQ(aware.uncovered, 0);
    // Closing is not activity: the count stays at the one push.
    EXPECT_EQ(pushes, 1);

    // The back step takes the newest dialog, not the page.
    auto popped = open();
    router()->pop();
    ASSERT_TRUE(test::runUntil([&] { return popped->done; }));
    // A back step closes the dialog with no result, unlike the close button, which returned "v".
    EXPECT_FALSE(popped->value);
    EXPECT_EQ(router()->currentPage(), page);
    EXPECT_EQ(pushes, 2);
    EXPECT_EQ(aware.covered, 0);

    // Both registrations refer to locals of this test, so they are withdrawn before those go out
    // of scope.
    router::routeObserver()->unsubscribe(aware);
    router::navigationActivityObserver()->removeListener(listener);
}

TEST_F(RouterDialogsTest, APagePushedWhileADialogIsOpenCoversItUntilItGoes)
{
    auto shown = open();
    ASSERT_EQ(AppDialogs::openItems().size(), 1);
    // Guarded, so the waits below see null instead of a dangling pointer should the dialog be
    // destroyed rather than hidden.
    QPointer<QQuickItem> view = AppDialogs::openItems().front();
    ASSERT_TRUE(view->isVisible());

    router()->open(QStringLiteral("/wordbook/select-book"));
    EXPECT_TRUE(test::runUntil([&] { return view && !view->isVisible(); }));
    EXPECT_EQ(router()->currentMatchedLocation(), "/wordbook/select-book");
    // Covered is not closed: the caller is still waiting for its result.
    EXPECT_FALSE(shown->done);

    router()->pop();
    ASSERT_TRUE(test::runUntil([&] { return view && view->isVisible(); }));
    EXPECT_FALSE(shown->done);
    // Climbs from the dialog's content to the frame around it, known by its contentHost property,
    // since that is the item that takes the focus. The loop ends at null if there is no such
    // parent.
    QQuickItem *frame = view;
    while (frame && !frame->property("contentHost").isValid())
        frame = frame->parentItem();
    ASSERT_NE(frame, nullptr);
    // Escape goes to whatever has the focus, so the press has to wait until the frame has it back.
    ASSERT_TRUE(test::runUntil([&] { return frame->hasActiveFocus(); }));
    press(Qt::Key_Escape); // the dialog has the keys again
    ASSERT_TRUE(test::runUntil([&] { return shown->done; }));
    EXPECT_FALSE(shown->value);
}

TEST_F(RouterDialogsTest, TheRouterReplacingThePagesUnderDialogsClosesThem)
{
    // Follows the expiry steps in order: sign out first, then go home through the callback, which
    // uses go() and so replaces the pages.
    const auto expire = [this] {
        const core::LoginExpiryHooks hooks =
            core::AuthSession::expiryHooks(container, [this](const QString &location) { router()->go(location); });
        test::await(hooks.signOut());
        hooks.showHome();
    };
    // Calls no navigation itself. Landing on /login is the router's own redirect, once the page
    // needs a login that is gone.
    const auto signOut = [this] { test::await(core::AuthSession::signOut(container)); };
    const struct
    {
        const char *name;
        const char *page;
        std::function<void()> action;
        // A plain sign-out on /plan ends at /login, while an expiry on the same page ends at
        // /wordbook because its second step goes home. The last row starts on a page that needs no
        // login, so there it is that step which replaces the page.
        const char *landsOn;
    } cases[] = {
        {"a sign-out redirects a login-required page", "/plan", signOut, "/login"},
        {"a login expiry on a login-required page", "/plan", expire, "/wordbook"},
        {"a login expiry on an open page", "/wordbook/select-book", expire, "/wordbook"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The row before has signed out, so the login is renewed where needed. /plan could not be
        // opened otherwise.
        if (!container.read(core::authProvider).isLoggedIn)
            test::await(core::AuthSession::login(container, {}, QStringLiteral("d-1"), QStringLiteral("t-1")));
        router()->go(QStringLiteral("/wordbook"));
        router()->open(QString::fromLatin1(c.page));
        auto first = open();
        // Two dialogs are stacked, to show that the ones beneath are closed too and not just the
        // top one.
        auto second = open();
        ASSERT_EQ(AppDialogs::openItems().size(), 2);

        c.action();
        // Both callers must be released. A dialog removed along with its page but never completed
        // would leave its coroutine waiting for good.
        ASSERT_TRUE(test::runUntil([&] { return first->done && second->done; }));
        EXPECT_FALSE(first->value);
        EXPECT_FALSE(second->value);
        EXPECT_TRUE(AppDialogs::openItems().isEmpty());
        EXPECT_FALSE(router()->rootNavigator().top()->isModal());
        EXPECT_EQ(router()->currentMatchedLocation(), QString::fromLatin1(c.landsOn));
        // The item may outlive its route for a moment, so its disappearance is waited for and not
        // expected at once.
        EXPECT_TRUE(test::runUntil([&] { return find("probeDialog") == nullptr; }));
    }
}

} // namespace
} // namespace movra::shared
