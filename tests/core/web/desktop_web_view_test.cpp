/*
 * Drives DesktopWebView::open against a fake runtime registered through the static
 * WebViewRuntime::setInstance. An accepted address ends in FakeRuntime, which records title and
 * address. A refused scheme, a throwing runtime, an unavailable one and an absent one must come
 * back as false, without an exception reaching the caller. The fixture installs a new fake before
 * a test and removes it afterwards, so recorded windows are not carried from one test to the next.
 */
#include "core/web/desktop_web_view.h"
#include "core/web/web_view_runtime.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::core {
namespace {

class FakeRuntime : public WebViewRuntime
{
public:
    bool available = true;
    bool throws = false;
    std::vector<std::pair<QString, QUrl>> windows;

    bool isAvailable() override { return available; }
    bool openWindow(const QString &title, const QUrl &url) override
    {
        // Raised before the window is recorded, so a failed attempt leaves the list empty, as
        // EveryProblemAnswersFalse expects at its end.
        if (throws)
            throw std::runtime_error("window failed");
        windows.emplace_back(title, url);
        return true;
    }
};

class DesktopWebViewTest : public ::testing::Test
{
protected:
    void SetUp() override { WebViewRuntime::setInstance(runtime_); }
    void TearDown() override { WebViewRuntime::setInstance(nullptr); }

    bool open(const char *url)
    {
        return test::await(DesktopWebView::open(QStringLiteral("标题"), QString::fromUtf8(url)));
    }

    std::shared_ptr<FakeRuntime> runtime_ = std::make_shared<FakeRuntime>();
};

TEST_F(DesktopWebViewTest, EachOpenMakesItsOwnWindow)
{
    EXPECT_TRUE(open("https://example.com/a"));
    EXPECT_TRUE(open("https://example.com/a"));
    ASSERT_EQ(runtime_->windows.size(), 2u);
    EXPECT_EQ(runtime_->windows[0].first, QStringLiteral("标题"));
    EXPECT_EQ(runtime_->windows[1].second, QUrl(QStringLiteral("https://example.com/a")));
}

TEST_F(DesktopWebViewTest, EveryProblemAnswersFalse)
{
    EXPECT_FALSE(open("http://example.com/"));
    EXPECT_FALSE(open("file:///etc/passwd"));
    runtime_->throws = true;
    EXPECT_FALSE(open("https://example.com/"));
    runtime_->available = false;
    EXPECT_FALSE(open("https://example.com/"));
    WebViewRuntime::setInstance(nullptr);
    EXPECT_FALSE(open("https://example.com/"));
    EXPECT_TRUE(runtime_->windows.empty());
}

} // namespace
} // namespace movra::core
