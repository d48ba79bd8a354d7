/*
 * Exercises the views that turn the state of a load into what the user sees: content, loading,
 * empty and error. A typed AsyncValue made in the test goes through viewOf() into a QmlAsyncValue
 * and is set as the item's value property; the tests then read the chosen state and look up its
 * view by object name. Failures also travel as the map that asyncFailure() makes from an exception
 * pointer, given to an error view as its error or as the rejection of a retry. In the error view
 * tests a retry stays pending until the test settles it, so the view can be checked before and
 * after.
 */
#include "core/network/response_error.h"
#include "platform/http/http_error.h"
#include "platform/state/async_value.h"
#include "shared/widgets/app_build.h"
#include "shared/widgets/qml_async_value.h"
#include "tests/shared/widgets/screenshot_dir.h"
#include "tests/shared/widgets/widget_window.h"

#include <QJSValue>

#include <stdexcept>

namespace movra::shared {
namespace {

using Words = platform::AsyncValue<QStringList>;

// Handed to QmlAsyncValue::from to turn typed data into a QVariant. QML reads the string list in
// it as an array, which list.length and join() in content() rely on.
QVariant wordsOf(const QStringList &words)
{
    return words;
}

QmlAsyncValue viewOf(const Words &value)
{
    return QmlAsyncValue::from(value, wordsOf);
}

// Each call makes a new exception object without throwing it, so two calls with the same text are
// two different failures.
std::exception_ptr failure(const char *what)
{
    return std::make_exception_ptr(std::runtime_error(what));
}

class AsyncContentTest : public test::WidgetWindow
{
protected:
    // The extra text is QML source placed inside the braces, so "skipError: true" becomes a
    // setting of this one item. It has to start on a line of its own, which the line break at the
    // end of the raw string gives it. The "|| []" in the data view lets join() work while
    // shownData is unset.
    QQuickItem *content(const QByteArray &extra = {})
    {
        return makeFromText(R"(
            AsyncContent {
                id: content
                width: 390; height: 600
                dataBuilder: Component { Text { objectName: "dataView"; text: (content.shownData || []).join(",") } }
                isEmpty: function(list) { return list.length === 0 }
                )" + extra + " }");
    }
    // Names the view that was chosen, not the state of the value: an error over earlier data reads
    // "data" when skipError is set.
    static QString state(QQuickItem *item) { return item->property("shownState").toString(); }
};

TEST_F(AsyncContentTest, PicksTheViewByStateAndSkipFlags)
{
    const Words data = Words::data({QStringLiteral("apple"), QStringLiteral("pear")});
    // An error that still carries the earlier list, as after a refresh that failed. This is what
    // skipError can fall back to.
    const Words failed = Words::error(failure("boom"), data);
    // A reload is made from a refreshing view by swapping its two flags; the list in it stays.
    QmlAsyncValue reloading = viewOf(data.asRefreshing());
    reloading.isRefreshing = false;
    reloading.isReloading = true;
    // By default a refresh goes on showing what was there, be it data or an error, while a reload
    // shows loading; the two skipLoading flags reverse this. Setting skipError helps only when
    // there is data to show: with the earlier list the result is "data", without it still "error".
    const struct
    {
        const char *name;
        QmlAsyncValue value;
        QByteArray flags;
        const char *expected;
    } cases[] = {
        {"first load", viewOf(Words::loading()), "", "loading"},
        {"data", viewOf(data), "", "data"},
        {"empty list", viewOf(Words::data({})), "", "empty"},
        {"refresh keeps the data", viewOf(data.asRefreshing()), "", "data"},
        {"refresh without skipping", viewOf(data.asRefreshing()), "skipLoadingOnRefresh: false", "loading"},
        {"refresh keeps the error", viewOf(failed.asRefreshing()), "", "error"},
        {"reload shows loading", reloading, "", "loading"},
        {"reload skipped", reloading, "skipLoadingOnReload: true", "data"},
        {"error over data", viewOf(failed), "", "error"},
        {"error skipped over data", viewOf(failed), "skipError: true", "data"},
        {"error skipped without data", viewOf(Words::error(failure("boom"))), "skipError: true", "error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *item = content(c.flags);
        ASSERT_NE(item, nullptr);
        item->setProperty("value", QVariant::fromValue(c.value));
        EXPECT_EQ(state(item), QString::fromLatin1(c.expected));
        // The QByteArray makes == compare the characters; two plain char pointers would be
        // compared by address.
        const char *view = QByteArray(c.expected) == "loading" ? "pageLoading"
                           : QByteArray(c.expected) == "error"  ? "appErrorState"
                           : QByteArray(c.expected) == "empty"  ? "appEmptyState"
                                                                : "dataView";
        // The state is known as soon as the value is set, but its view may be built later, so only
        // the view is waited for.
        EXPECT_TRUE(test::runUntil([&] { return find(item, QString::fromLatin1(view)) != nullptr; })) << view;
        delete item;
    }
}

TEST_F(AsyncContentTest, ARefreshKeepsTheSameDataViewAndTheNewDataReachesIt)
{
    QQuickItem *item = content();
    ASSERT_NE(item, nullptr);
    const Words first = Words::data({QStringLiteral("apple")});
    item->setProperty("value", QVariant::fromValue(viewOf(first)));
    QQuickItem *view = find(item, QStringLiteral("dataView"));
    ASSERT_NE(view, nullptr);
    // Compares the item and not its text: a view built anew would lose what the user had done in
    // it, such as a scroll position. The binding on shownData then has to carry "pear" into the
    // same item.
    item->setProperty("value", QVariant::fromValue(viewOf(first.asRefreshing())));
    EXPECT_EQ(find(item, QStringLiteral("dataView")), view);
    item->setProperty("value", QVariant::fromValue(viewOf(Words::data({QStringLiteral("pear")}))));
    EXPECT_EQ(find(item, QStringLiteral("dataView")), view);
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("pear"));
}

TEST_F(AsyncContentTest, ATransitionViewShowsTheChosenViewKeyedByState)
{
    QQuickItem *item = content("transitionView: FadeSwitcher { objectName: \"fade\"; duration: 300 }");
    ASSERT_NE(item, nullptr);
    QQuickItem *fade = find(item, QStringLiteral("fade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->parentItem(), item);
    const Words data = Words::data({QStringLiteral("apple")});
    item->setProperty("value", QVariant::fromValue(viewOf(Words::loading())));
    // The property can be null or still hold another view while the switch is under way, so the
    // pointer and the name are both tested on each try.
    ASSERT_TRUE(test::runUntil([&] {
        auto *shown = item->property("shownView").value<QQuickItem *>();
        return shown && shown->objectName() == QStringLiteral("pageLoading");
    }));
    EXPECT_EQ(item->property("shownView").value<QQuickItem *>()->width(), 390);
    item->setProperty("value", QVariant::fromValue(viewOf(data)));
    ASSERT_TRUE(test::runUntil([&] {
        auto *shown = item->property("shownView").value<QQuickItem *>();
        return shown && shown->objectName() == QStringLiteral("dataView");
    }));
    auto *shown = item->property("shownView").value<QQuickItem *>();
    // A refresh keeps the state, so the switcher keeps its view.
    item->setProperty("value", QVariant::fromValue(viewOf(data.asRefreshing())));
    // Gives a wrongly started switch the chance to happen; without this the comparison could pass
    // too early.
    test::processPending();
    EXPECT_EQ(item->property("shownView").value<QQuickItem *>(), shown);
}

TEST_F(AsyncContentTest, ListFormShowsTheEmptyTextAndFallsBackFromAnEmptyBuilder)
{
    // A builder that returns null counts as giving no view, so the default text appears instead of
    // a blank page.
    const struct
    {
        const char *name;
        QByteArray settings;
        const char *message;
    } cases[] = {
        {"default text", "", "暂无数据"},
        {"page text", "emptyText: \"暂无单词\"", "暂无单词"},
        {"builder yields nothing", "emptyBuilder: function(list) { return null }", "暂无数据"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No isEmpty is given here, unlike in content(): the list form has to see for itself that
        // the list has no entries. The data view is a bare Item, as an empty list does not reach
        // it.
        QQuickItem *item = makeFromText("AsyncListContent { width: 390; height: 600; dataBuilder: Component { Item {} }\n"
                                        + c.settings + " }");
        ASSERT_NE(item, nullptr);
        item->setProperty("value", QVariant::fromValue(viewOf(Words::data({}))));
        QQuickItem *message = find(item, QStringLiteral("emptyStateMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->property("text").toString(), QString::fromUtf8(c.message));
        delete item;
    }
}

TEST_F(AsyncContentTest, FailuresReadAsTheirUserFacingTexts)
{
    const platform::HttpError transport(platform::HttpErrorKind::connectionError, platform::HttpRequest{},
                                        QStringLiteral("refused"));
    // The two envelopes share code 500 and differ only in msg, so the different texts come from
    // the message alone.
    core::ResponseBase silent;
    silent.code = 500;
    core::ResponseBase spoken;
    spoken.code = 500;
    spoken.msg = QStringLiteral("书本不存在");
    // Only a message sent in the envelope is shown as it is. The inner texts "refused" and "boom"
    // are for developers and must give way to general ones.
    const struct
    {
        const char *name;
        std::exception_ptr error;
        const char *message;
    } cases[] = {
        {"transport", std::make_exception_ptr(transport), "网络异常"},
        {"envelope without message", std::make_exception_ptr(core::ResponseError(silent)), "加载失败"},
        {"envelope message", std::make_exception_ptr(core::ResponseError(spoken)), "书本不存在"},
        {"anything else", failure("boom"), "加载失败"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem *item = content();
        ASSERT_NE(item, nullptr);
        item->setProperty("value", QVariant::fromValue(viewOf(Words::error(c.error))));
        QQuickItem *message = find(item, QStringLiteral("errorStateMessage"));
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->property("text").toString(), QString::fromUtf8(c.message));
        delete item;
    }
    // Copies of one failure have one key; another failure has another.
    const std::exception_ptr one = failure("one");
    // The copy points to the same exception object, so the key belongs to the failure and not to
    // the pointer. The equal text of the second failure must not make the keys equal.
    EXPECT_EQ(asyncFailure(one).value("key"), asyncFailure(std::exception_ptr(one)).value("key"));
    EXPECT_NE(asyncFailure(one).value("key"), asyncFailure(failure("one")).value("key"));
}

class ErrorStateTest : public test::WidgetWindow
{
protected:
    // An error view whose retry waits until the test settles it.
    QQuickItem *errorView()
    {
        // The promise's two callbacks are kept inside the settle property, so the retry stays
        // pending until settle() calls it: with a failure it rejects, without one it resolves. The
        // retries property counts how often the action was started.
        return makeFromText(R"(
            AppErrorState {
                id: view
                property int retries: 0
                property var settle: null
                width: 390; height: 600
                retryAction: function() {
                    retries++
                    return new Promise(function(resolve, reject) {
                        view.settle = function(failure) { if (failure) reject(failure); else resolve() }
                    })
                }
            })");
    }
    void settle(QQuickItem *view, const QVariant &failure)
    {
        QJSValue settleFn = view->property("settle").value<QJSValue>();
        ASSERT_TRUE(settleFn.isCallable());
        // An invalid QVariant, such as the one made from {}, is passed as undefined, which is
        // false in JavaScript and resolves the promise; a failure map is true and rejects it.
        // Promise callbacks run later and not within this call, so tests wait for the effect with
        // runUntil.
        settleFn.call(QJSValueList{failure.isValid() ? engine.toScriptValue(failure) : QJSValue()});
    }
    QString label(QQuickItem *view) { return find(view, QStringLiteral("retryLabel"))->property("text").toString(); }
    QString message(QQuickItem *view)
    {
        return find(view, QStringLiteral("errorStateMessage"))->property("text").toString();
    }
};

TEST_F(ErrorStateTest, TwoQuickTapsStartOneRetry)
{
    QQuickItem *view = errorView();
    ASSERT_NE(view, nullptr);
    view->setProperty("error", asyncFailure(failure("first")));
    click(find(view, QStringLiteral("retryButton")));
    // Comes while the first retry is still pending, so the action must not start again.
    click(find(view, QStringLiteral("retryButton")));
    EXPECT_EQ(view->property("retries").toInt(), 1);
    EXPECT_EQ(label(view), QStringLiteral("重试中…"));

    // Success brings the idle label back and frees the button: the next tap raises the count to 2.
    settle(view, {});
    EXPECT_TRUE(test::runUntil([&] { return label(view) == QStringLiteral("重试"); }));
    click(find(view, QStringLiteral("retryButton")));
    EXPECT_EQ(view->property("retries").toInt(), 2);
}

TEST_F(ErrorStateTest, AFailedRetryShowsItsFailureUntilThePageGivesANewError)
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QStringLiteral("服务繁忙");
    // Kept in a variable because it is set twice. Built anew, the same text would get another key
    // and count as a new error, which would replace the message of the failed retry.
    const QVariantMap first = asyncFailure(failure("first"));
    QQuickItem *view = errorView();
    ASSERT_NE(view, nullptr);
    view->setProperty("error", first);
    EXPECT_EQ(message(view), QStringLiteral("加载失败"));

    click(find(view, QStringLiteral("retryButton")));
    settle(view, asyncFailure(std::make_exception_ptr(core::ResponseError(envelope))));
    // The rejection's text takes over although the error property still holds the first failure.
    EXPECT_TRUE(test::runUntil([&] { return message(view) == QStringLiteral("服务繁忙"); }));
    test::saveScreenshot(window, "error-state-retry-failed");
    EXPECT_EQ(label(view), QStringLiteral("重试"));

    // The same failure again keeps the retry's; a new one replaces it.
    view->setProperty("error", first);
    EXPECT_EQ(message(view), QStringLiteral("服务繁忙"));
    const platform::HttpError transport(platform::HttpErrorKind::connectionError, platform::HttpRequest{},
                                        QStringLiteral("refused"));
    view->setProperty("error", asyncFailure(std::make_exception_ptr(transport)));
    EXPECT_EQ(message(view), QStringLiteral("网络异常"));
}

TEST_F(ErrorStateTest, ARetryThatSettlesAfterTheViewIsGoneChangesNothing)
{
    // The retry hands back a thenable whose callbacks the test calls, so
    // that what the view does when its retry settles comes back here: a
    // write to the gone view throws.
    QQuickItem *view = makeFromText(R"(
        AppErrorState {
            id: view
            property var settle: null
            width: 390; height: 600
            retryAction: function() {
                return { then: function(done, failed) {
                    view.settle = function(failure) { return failure ? failed(failure) : done() }
                } }
            }
        })");
    ASSERT_NE(view, nullptr);
    click(find(view, QStringLiteral("retryButton")));
    // Taken before the view is deleted, since the property goes with it. The QJSValue keeps the
    // function alive.
    QJSValue settleFn = view->property("settle").value<QJSValue>();
    ASSERT_TRUE(settleFn.isCallable());
    delete view;
    test::processPending();
    // Both ways to settle are tried: the string is true in JavaScript and runs failed(), undefined
    // runs done(). An exception thrown in either comes back from call() as its result, for which
    // isError() is true.
    for (const QJSValue &outcome : {QJSValue(QStringLiteral("late")), QJSValue()}) {
        const QJSValue result = settleFn.call(QJSValueList{outcome});
        EXPECT_FALSE(result.isError()) << result.toString().toStdString();
    }
}

// A develop build shows the debugging text under the message; a product
// build never does.
TEST_F(ErrorStateTest, DetailsShowOnlyInDevelopBuilds)
{
    const struct
    {
        const char *name;
        bool develop;
        const char *details;
        bool shown;
    } cases[] = {
        {"develop", true, "HttpError: connectionError /book/list", true},
        {"develop without details", true, "", false},
        {"product", false, "HttpError: connectionError /book/list", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the view is made, so that it finds the right kind of build from its creation
        // on.
        AppBuild::instance().setDevelopForTests(c.develop);
        // Owned here, so the view also goes when an ASSERT leaves the test in the middle of a
        // case.
        std::unique_ptr<QQuickItem> view(errorView());
        ASSERT_NE(view, nullptr);
        view->setProperty("details", QString::fromUtf8(c.details));
        test::processPending();
        // The item has to exist in all three cases; only its visibility depends on the build and
        // on there being a text.
        QQuickItem *details = find(view.get(), QStringLiteral("errorStateDetails"));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(details->property("text").toString(), QString::fromUtf8(c.details));
            test::saveScreenshot(window, "error-state-details");
        }
    }
    // The setting lives in the one AppBuild instance and outlasts this test. Left alone, later
    // tests would run with the last case's false.
    AppBuild::instance().setDevelopForTests(std::nullopt);
}

TEST_F(ErrorStateTest, EmptyStateHangsFromTheTopWithAnOffset)
{
    // An offset of 0 counts as given and puts the column at y 0. Without one the column is
    // centred: its middle is at 600 / 2 = 300, give or take half a pixel for rounding.
    for (const bool offset : {false, true}) {
        SCOPED_TRACE(offset);
        QQuickItem *view = makeFromText(offset ? "AppEmptyState { width: 390; height: 600; message: \"暂无内容\"; topOffset: 0 }"
                                               : "AppEmptyState { width: 390; height: 600; message: \"暂无内容\" }");
        ASSERT_NE(view, nullptr);
        QQuickItem *column = find(view, QStringLiteral("emptyStateColumn"));
        if (offset)
            EXPECT_EQ(column->y(), 0);
        else
            EXPECT_NEAR(column->y() + column->height() / 2, 300, 0.5);
        // No action was given, so its button is hidden, though it can still be found.
        EXPECT_FALSE(find(view, QStringLiteral("emptyStateAction"))->isVisible());
        test::saveScreenshot(window, offset ? "empty-state-top" : "empty-state");
        delete view;
    }
}

} // namespace
} // namespace movra::shared
