/*
 * Checks how rule texts in HTML are cut down for display and which of their links may be opened.
 * sanitizeRuleHtml is judged by its output string and by the text QTextDocument makes of it.
 * isOpenableRuleLink decides by the link's scheme, and RuleHtml::openLink is expected to keep
 * refused links away from the URL launcher.
 */
#include "shared/widgets/sentences/rule_html.h"

#include "core/logger/app_log_collector.h"
#include "core/web/external_url_launcher.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

TEST(RuleHtmlTest, KeepsTheRichTextSubsetAndDropsWhatWouldBeFetched)
{
    const QString html = QStringLiteral(
        "<html><head><link rel=\"stylesheet\" href=\"https://example.invalid/a.css\"></head>"
        "<body style=\"font-family:Courier; font-size:30pt\">"
        "<p><b>兑换规则</b>：每周一次。</p>"
        "<p><img src=\"https://example.invalid/track.png\" width=\"10\">图后文字</p>"
        "<table background=\"https://example.invalid/bg.png\" style=\"background-image:url(https://example.invalid/x.png)\">"
        "<tr><td>格</td></tr></table>"
        "<p><a href=\"https://example.invalid/more\">详情</a></p></body></html>");
    const QString out = sanitizeRuleHtml(html);
    EXPECT_FALSE(out.contains(QStringLiteral("<img"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QStringLiteral("track.png")));
    EXPECT_FALSE(out.contains(QStringLiteral("bg.png")));
    EXPECT_FALSE(out.contains(QStringLiteral("x.png")));
    EXPECT_FALSE(out.contains(QStringLiteral("a.css")));
    EXPECT_TRUE(out.contains(QStringLiteral("<body>"))) << "no document font over the view's style";
    // A link target loads nothing by itself, so it stays, unlike the image, background and
    // stylesheet addresses.
    EXPECT_TRUE(out.contains(QStringLiteral("https://example.invalid/more")));

    QTextDocument shown;
    // Parsing the result again shows that the text survives block by block. An image left in would
    // appear as an object replacement character before its text.
    shown.setHtml(out);
    EXPECT_EQ(shown.toPlainText(),
              QStringLiteral("兑换规则：每周一次。\n图后文字\n格\n\n详情"));
}

TEST(RuleHtmlTest, OnlyWebAndMailLinksOpen)
{
    struct Case
    {
        const char *link;
        bool opens;
    };
    // QUrl lowercases the scheme, so HTTP passes like http. The empty and the relative link have
    // no scheme and are refused.
    const std::vector<Case> cases{
        {"https://example.invalid/rules", true},   {"HTTP://example.invalid", true},
        {"mailto:help@example.invalid", true},     {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},            {"movra://open/page", false},
        {"", false},                               {"relative/page.html", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isOpenableRuleLink(QUrl(QString::fromLatin1(c.link))), c.opens) << c.link;
}

TEST(RuleHtmlTest, ALinkTheLauncherCannotOpenIsLoggedAndRefusedOnesAreNotTried)
{
    // Without a messenger the launcher fails on each link it is given, and the logged failure then
    // proves that it was asked.
    core::ExternalUrlLauncher::setMessenger(nullptr);
    struct Case
    {
        const char *link;
        bool tried; // handed to the launcher, whose failure is logged
    };
    const std::vector<Case> cases{{"https://example.invalid/rules", true}, {"file:///etc/passwd", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // A fresh capture for each case keeps the failure lines of the first link from counting
        // for the second.
        core::ScopedAppLogCapture log;
        // True means that the link was passed on, not that it opened: the https case returns true
        // although the launcher fails.
        EXPECT_EQ(RuleHtml().openLink(QString::fromLatin1(c.link)), c.tried);
        const QString lines = log.messages().join(u'\n');
        EXPECT_EQ(lines.contains(QStringLiteral("规则链接打开失败")), c.tried) << lines.toStdString();
        EXPECT_EQ(lines.contains(QStringLiteral("the URL launcher is not available")), c.tried);
    }
}

} // namespace
} // namespace movra::shared
