/*
 * Feeds HTML snippets through restrictDisclaimerRichText and checks both what a reader would see
 * and what the returned markup still holds. Text and bold survive, while scripts, style sheets,
 * inline styles, pictures and links go.
 */
#include "shared/utils/restricted_rich_text.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

TEST(RestrictedRichTextTest, FormattingStaysAndScriptsStylesPicturesAndLinksGo)
{
    const struct
    {
        const char *name;
        const char *html;
        const char *keptText;   // the plain text that must remain
        const char *absent;     // what the result must not hold
    } cases[] = {
        {"bold kept", "<p><b>教材</b>仅供学习</p>", "教材仅供学习", "<script"},
        {"script dropped", "<p>说明</p><script>alert('x')</script>", "说明", "alert"},
        {"style block dropped", "<style>p{font-size:90px;background:url(https://t.example/a.png)}</style><p>说明</p>",
         "说明", "t.example"},
        {"inline style dropped", "<p style=\"background-image:url(https://t.example/b.png)\">说明</p>", "说明",
         "t.example"},
        {"picture dropped", "<p>前<img src=\"https://t.example/c.png\">后</p>", "前后", "t.example"},
        {"link becomes text", "<p>见<a href=\"https://t.example/d\">条款</a></p>", "见条款", "t.example"},
        {"javascript link", "<a href=\"javascript:alert(1)\">点我</a>", "点我", "javascript"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = restrictDisclaimerRichText(QString::fromUtf8(c.html));
        // The result is markup, so it is rendered again and compared as plain text; tags wrapped
        // around the words then make no difference.
        QTextDocument shown;
        shown.setHtml(out);
        EXPECT_EQ(shown.toPlainText().trimmed(), QString::fromUtf8(c.keptText));
        EXPECT_FALSE(out.contains(QString::fromUtf8(c.absent), Qt::CaseInsensitive)) << out.toStdString();
        // Holds for the rows without a link too, whatever the scheme of the address.
        EXPECT_FALSE(out.contains(QStringLiteral("href"), Qt::CaseInsensitive)) << out.toStdString();
    }
    const QString bold = restrictDisclaimerRichText(QStringLiteral("<b>粗</b>"));
    QTextDocument shown;
    shown.setHtml(bold);
    // First block, then its first fragment: the weight is read from the rendered format, so the
    // test does not depend on how the markup spells bold.
    EXPECT_EQ(shown.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(RestrictedRichTextTest, NothingLeftToShowIsTheEmptyText)
{
    // The result must be a truly empty string, not an HTML skeleton without words, so isEmpty() is
    // enough to detect it.
    for (const char *html : {"", "   ", "<img src=\"https://t.example/e.png\">", "<script>x()</script>"}) {
        SCOPED_TRACE(html);
        EXPECT_TRUE(restrictDisclaimerRichText(QString::fromUtf8(html)).isEmpty());
    }
}

} // namespace
} // namespace movra::shared
