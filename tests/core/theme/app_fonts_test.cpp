#include "core/theme/app_fonts.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <set>

namespace movra::core {
namespace {

// The families that draw the glyphs of `text` in `font`.
std::set<QString> drawingFamilies(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::set<QString> families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families.insert(run.rawFont().familyName());
    return families;
}

TEST(AppFonts, InterWithSimplifiedChineseForTheWholeApplication)
{
    installApplicationFonts();
    EXPECT_EQ(QGuiApplication::font().families(), (QStringList{"Inter", "Noto Sans CJK SC"}));

    const std::set<QString> expected{"Inter", "Noto Sans CJK SC"};
    // The default font, and a view that names Inter itself.
    EXPECT_EQ(drawingFamilies(QStringLiteral("Word 单词"), QFont()), expected);
    EXPECT_EQ(drawingFamilies(QStringLiteral("Word 单词"), QFont(QStringLiteral("Inter"))), expected);
    EXPECT_EQ(drawingFamilies(QStringLiteral("课本"), QFont(QStringLiteral("Inter"))),
              std::set<QString>{"Noto Sans CJK SC"});

    // A second install changes nothing.
    installApplicationFonts();
    EXPECT_EQ(QFont::substitutes(QStringLiteral("Inter")).size(), 1);
}

} // namespace
} // namespace movra::core
