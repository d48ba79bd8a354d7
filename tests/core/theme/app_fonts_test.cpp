#include "core/theme/app_fonts.h"

#include <QDir>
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

TEST(AppFonts, InterWithTheApplicationsChineseFontAndTheWholeSystemFontBehind)
{
    // The build's font folder; without fontTools the build wrote nothing.
    const bool written = MOVRA_CJK_FONTS_WRITTEN;
    const QString folder = QStringLiteral(MOVRA_CJK_FONT_FOLDER);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.otf")}).size(), written ? 2 : 0);
    installApplicationFonts(folder);
    EXPECT_EQ(QGuiApplication::font().families(),
              (QStringList{"Inter", "Movra Sans SC", "Noto Sans CJK SC"}));

    // Common characters come from the application's font when it was
    // written; a character outside GB 2312 (喆) always from the system's.
    const QString common = written ? QStringLiteral("Movra Sans SC") : QStringLiteral("Noto Sans CJK SC");
    const std::set<QString> expected{"Inter", common};
    // The default font, and a view that names Inter itself.
    EXPECT_EQ(drawingFamilies(QStringLiteral("Word 单词"), QFont()), expected);
    EXPECT_EQ(drawingFamilies(QStringLiteral("Word 单词"), QFont(QStringLiteral("Inter"))), expected);
    EXPECT_EQ(drawingFamilies(QStringLiteral("课本"), QFont(QStringLiteral("Inter"))), std::set<QString>{common});
    EXPECT_EQ(drawingFamilies(QStringLiteral("喆"), QFont(QStringLiteral("Inter"))),
              std::set<QString>{"Noto Sans CJK SC"});
    EXPECT_EQ(drawingFamilies(QStringLiteral("课本"), QFont()), std::set<QString>{common});

    // A second install changes nothing.
    installApplicationFonts(folder);
    EXPECT_EQ(QFont::substitutes(QStringLiteral("Inter")).size(), 2);
}

} // namespace
} // namespace movra::core
