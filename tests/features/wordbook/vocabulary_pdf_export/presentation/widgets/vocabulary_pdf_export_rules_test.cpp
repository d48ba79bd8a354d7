// The preview's pure rules: column widths under caps, the dashes of an
// edge and of a column's cell edges (painted into pictures), a word's
// pieces on one line, the filter width's rounding, the share title, the
// word cell's choice by template, setting and lists, and the page's
// preview kind.

#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_page.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/widgets/dash_painter_item.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/widgets/pdf_table_layout.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/widgets/word_pdf_cell.h"

#include "core/sizing/text_measure.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using Widths = std::vector<double>;
using Caps = std::vector<std::optional<double>>;

// Width is shared evenly at first. A column whose cap lies below its share is fixed at the cap,
// and the rest is shared again among the others until no cap is exceeded.
TEST(VocabularyPdfColumnWidthsTest, EvenSharesAndCaps)
{
    // The table's usual caps: the third column has none, so it takes what the others leave.
    const Caps normal{80, 380, std::nullopt, 80};
    struct Case
    {
        const char *name;
        double available;
        Caps caps;
        Widths widths;
    };
    // With 300 and one cap of 60, the other two share 240 and get 120 each. In the cascade, 1000
    // less twice 80 leaves 840, and 840 less 380 leaves 460. With 100 for caps of 80 and 80 the
    // caps cannot be met together, so they are ignored and each column gets a third.
    const std::vector<Case> cases{
        {"no caps: even shares", 300, {std::nullopt, std::nullopt, std::nullopt}, {100, 100, 100}},
        {"a cap below its share gives the rest back", 300, {60, std::nullopt, std::nullopt}, {60, 120, 120}},
        {"caps above every share change nothing", 300, normal, {75, 75, 75, 75}},
        // 250 each caps No and check; 420 each then caps Word.
        {"a cascade of caps", 1000, normal, {80, 380, 460, 80}},
        {"a width below the caps' sum shares evenly", 100, {80, 80, std::nullopt}, {100.0 / 3, 100.0 / 3, 100.0 / 3}},
        {"every column capped leaves the rest unused", 1000, {100, 200}, {100, 200}},
        {"no width", 0, normal, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same number 1 for each column, so that shares differ by their caps alone. This list
        // must be as long as the caps.
        const Widths widths = pdfColumnWidths(c.available, std::vector<int>(c.caps.size(), 1), c.caps);
        // Stops on a wrong count, because the loop below indexes both lists.
        ASSERT_EQ(widths.size(), c.widths.size());
        for (std::size_t i = 0; i < widths.size(); ++i)
            EXPECT_DOUBLE_EQ(widths[i], c.widths[i]) << "column " << i;
    }
}

// From QML a missing cap arrives as a variant holding null, not as an empty optional. Reading it
// as the number 0 would squeeze the third column to nothing; it must get the same 460 as in the
// cascade above.
TEST(VocabularyPdfColumnWidthsTest, QmlTakesNullAsNoCap)
{
    const PdfTableLayout layout;
    const QVariantList widths =
        layout.columnWidths(1000, {1, 1, 1, 1}, {80.0, 380.0, QVariant::fromValue(nullptr), 80.0});
    EXPECT_EQ(widths, (QVariantList{80.0, 380.0, 460.0, 80.0}));
}

TEST(VocabularyPdfDashTest, DashesStartEverySixAndTheLastIsCut)
{
    // Three units drawn and three left open make a step of six. At length 25 the fifth dash would
    // run from 24 to 27 and is cut at 25.
    const std::vector<std::pair<double, double>> expected{{0, 3}, {6, 9}, {12, 15}, {18, 21}, {24, 25}};
    EXPECT_EQ(pdfDashSegments(25), expected);
    EXPECT_TRUE(pdfDashSegments(0).empty());
    EXPECT_EQ(pdfDashSegments(1), (std::vector<std::pair<double, double>>{{0, 1}}));

    // Painted inside the area (a half-pixel stroke, so half covered): dashes in
    // the last row (or column), gaps clear.
    for (const DashSide side : {DashSide::bottom, DashSide::right}) {
        SCOPED_TRACE(side == DashSide::bottom ? "bottom" : "right");
        QImage image(25, 25, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so the clear gaps can be tested only after this
        // fill.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            paintPdfDashes(painter, image.size(), side, Qt::red);
        }
        // Reads along the painted edge for both sides: the last row for the bottom, the last
        // column for the right. The image is square, so the same positions serve both.
        const auto at = [&](int along) {
            return side == DashSide::bottom ? image.pixelColor(along, 24) : image.pixelColor(24, along);
        };
        // Position 1 lies in the first dash, 4 in the gap from 3 to 6, and 24 in the dash that was
        // cut. The alpha is compared with 0 and not with full cover because the stroke covers half
        // a pixel.
        EXPECT_GT(at(1).alpha(), 0);
        EXPECT_EQ(at(4).alpha(), 0);
        EXPECT_GT(at(24).alpha(), 0) << "the cut dash";
        // Away from the edge, at a place where the edge itself has a dash, nothing may be painted.
        EXPECT_EQ(side == DashSide::bottom ? image.pixelColor(1, 10).alpha() : image.pixelColor(10, 1).alpha(), 0);
    }
}

TEST(VocabularyPdfDashTest, AColumnEdgeStartsItsDashesAgainInEveryCell)
{
    // Cells of 8 and 12 down a 4 x 20 strip: the second cell's dashes run
    // 8-11 and 14-17, not on from the first cell's pattern (9-12 clear).
    struct Case
    {
        const char *name;
        // Where each cell begins. A cell ends at the next top, and the last one at the end of the
        // strip.
        QList<qreal> tops;
        std::vector<int> dashed;
        std::vector<int> clear;
    };
    // With tops 0 and 8 the first cell has dashes at 0-3 and 6-8, the second cut by the cell's
    // end, and the next cell starts afresh at 8. Pixel 9 decides it: drawn here, clear if the
    // pattern ran on. Without tops the strip is one cell with dashes at 0-3, 6-9, 12-15 and 18-20.
    const std::vector<Case> cases{
        {"two cells", {0, 8}, {1, 7, 9, 15}, {4, 12, 18}},
        {"no tops: one cell", {}, {1, 7, 13}, {4, 10, 16}},
        {"a top past the end is no cell", {0, 8, 30}, {1, 9, 15}, {4, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Four pixels wide, so x = 3 is the right edge that the checks below read.
        QImage image(4, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paintPdfColumnDashes(painter, image.size(), c.tops, Qt::red);
        }
        for (const int y : c.dashed)
            EXPECT_GT(image.pixelColor(3, y).alpha(), 0) << "dashed at " << y;
        for (const int y : c.clear)
            EXPECT_EQ(image.pixelColor(3, y).alpha(), 0) << "clear at " << y;
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "only the right edge";
    }
}

TEST(VocabularyPdfPiecesWidthTest, EachPieceWithItsGapThenRoundedUp)
{
    QFont font;
    font.setPixelSize(20);
    // Measures one piece with the same font, so the expected sums follow the fonts of the machine
    // and no pixel number is fixed here.
    const auto alone = [&](const char *text) {
        return core::measureMaxSingleLineTextSize({QString::fromLatin1(text)}, font).width();
    };
    EXPECT_EQ(pdfPiecesLineWidth({}, font, 5), 0);
    // The sum is rounded up once. Rounding each piece by itself could give a wider line.
    EXPECT_EQ(pdfPiecesLineWidth({"ch", "oc"}, font, 0), std::ceil(alone("ch") + alone("oc")));
    // Two pieces with a gap of 2.5 each add 5, so the first piece has its gap too.
    EXPECT_EQ(pdfPiecesLineWidth({"ch", "oc"}, font, 2.5), std::ceil(alone("ch") + alone("oc") + 5))
        << "a gap before every piece";
    // QML hands over the cell's pieces; a piece without a text is an empty one.
    PdfTableLayout layout;
    // The second piece has a colour but no text. It adds no letters, yet its gap still counts.
    const QVariantList pieces{QVariantMap{{"text", "ch"}}, QVariantMap{{"color", QColor(Qt::red)}}};
    EXPECT_EQ(layout.piecesLineWidth(pieces, font, 1), pdfPiecesLineWidth({"ch", ""}, font, 1));
}

TEST(VocabularyPdfFilterWidthTest, RoundsUpAndKeepsInsideTheBar)
{
    // 40.2 + 30.1 + 2.5 + 12 is 84.8, which rounds up to 85. The next line adds up to exactly 85
    // and must not grow to 86.
    EXPECT_EQ(pdfFilterItemWidth(40.2, 30.1, 2.5, 12, 400), 85);
    EXPECT_EQ(pdfFilterItemWidth(40, 30, 3, 12, 400), 85) << "a whole width stays";
    // The parts add up to 515, more than the bar's 400.
    EXPECT_EQ(pdfFilterItemWidth(300, 200, 3, 12, 400), 400) << "cut to the bar";
    EXPECT_EQ(pdfFilterItemWidth(10, 10, 0, 0, 0), 0) << "a bar not laid out yet";
}

TEST(VocabularyPdfShareTitleTest, ProductNameWithTheDate)
{
    EXPECT_EQ(VocabularyPdfExportPage::shareTitle(QStringLiteral("2024-5-7")), QStringLiteral("Movra_2024-5-7"));
    // Without a date the underscore goes too.
    EXPECT_EQ(VocabularyPdfExportPage::shareTitle(QString()), QStringLiteral("Movra"));
}

TEST(VocabularyPdfWordCellTest, ChoiceByTemplateSettingAndLists)
{
    const WordPhonicsBean blue{.wordsLetter = QStringLiteral("c"), .wordsSymbolColor = QStringLiteral("#42a5f5")};
    // A colour name where a hex code is expected. QColor itself would accept it, but the cell must
    // treat it as no colour.
    const WordPhonicsBean bad{.wordsLetter = QStringLiteral("at"), .wordsSymbolColor = QStringLiteral("blue")};
    const WordSplitBean splitBlue{.wordsLetter = QStringLiteral("c"), .wordsSymbolShowColor = QStringLiteral("#42a5f5")};
    const WordSplitBean splitPlain{.wordsLetter = QStringLiteral("at")};
    // Has both lists and a symbol, so what the cell shows depends on template and setting, not on
    // missing data.
    WordPdfData both{.word = QStringLiteral("cat"), .wordSymbolEn = QStringLiteral("kæt"), .wordsBasicId = 1};
    both.wordsPhonicsSplitDataList = std::vector<WordPhonicsBean>{blue, bad};
    both.wordsSplitDataList = std::vector<WordSplitBean>{splitBlue, splitPlain};
    // No symbol and no split list: used to show that the cell falls back to the plain word.
    WordPdfData phonicsOnly{.word = QStringLiteral("cat"), .wordsBasicId = 2};
    phonicsOnly.wordsPhonicsSplitDataList = std::vector<WordPhonicsBean>{blue};
    WordPdfData emptyPhonics{.word = QStringLiteral("cat"), .wordsBasicId = 3};
    // A list that is there but empty is not the same as a missing one: the cell stays of the
    // phonics kind with no pieces, while a missing list gives the plain word.
    emptyPhonics.wordsPhonicsSplitDataList = std::vector<WordPhonicsBean>{};
    const WordPdfData blank;

    // The expected plain cell: the word, no pieces, and no phonetic line unless one is given.
    const auto plain = [](const QString &phonetic = {}) {
        return WordPdfCellContent{WordPdfCellKind::plain, QStringLiteral("cat"), {}, phonetic};
    };
    const QString slashed = QStringLiteral("/kæt/");
    using T = VocabularyPdfType;
    using S = VocabularyPdfSettingType;
    struct Case
    {
        const char *name;
        // Template and setting are optional because a key may match no known value; the cell then
        // falls back to the plain word.
        std::optional<T> type;
        std::optional<S> setting;
        QString phonetic;
        WordPdfData word;
        WordPdfCellContent expected;
    };
    // The template is stronger than the setting: english hides the word even with phonics chosen
    // and both lists present. The same server colour 42a5f5 stays as it is in a split cell and
    // becomes 1e88e5 in a phonics cell.
    const std::vector<Case> cases{
        {"normal setting: the plain word and its phonetic", T::all, S::normal, "1", both, plain(slashed)},
        {"phonetics off", T::all, S::normal, "0", both, plain()},
        {"no symbol, no phonetic line", T::all, S::normal, "1", phonicsOnly, plain()},
        {"split pieces keep the server's colour",
         T::all,
         S::split,
         "0",
         both,
         {WordPdfCellKind::split, "cat", {{"c", QColor(0xFF42A5F5)}, {"at", std::nullopt}}, {}}},
        {"split without split pieces shows the plain word", T::all, S::split, "0", phonicsOnly, plain()},
        {"phonics pieces: 42a5f5 drawn darker, a bad colour is the text colour",
         T::chinese,
         S::phonics,
         "1",
         both,
         {WordPdfCellKind::phonics, "cat", {{"c", QColor(0xFF1E88E5)}, {"at", std::nullopt}}, slashed}},
        {"an empty phonics list shows no pieces", T::all, S::phonics, "0", emptyPhonics,
         {WordPdfCellKind::phonics, "cat", {}, {}}},
        {"phonics without its list shows the plain word", T::all, S::phonics, "0",
         WordPdfData{.word = QStringLiteral("cat")}, plain()},
        {"unknown setting and template: the plain word", std::nullopt, std::nullopt, "0", both, plain()},
        {"the english template hides the word", T::english, S::phonics, "1", both, {}},
        {"a blank row shows nothing", T::all, S::normal, "1", blank, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wordPdfCellOf(c.type, c.setting, c.phonetic, c.word), c.expected);
    }
}

TEST(VocabularyPdfPageStateTest, PreviewKindPagerAndMeaningByTemplate)
{
    VocabularyPdfExportState state;
    // Held at normal for all cases, so the preview kind can come from the template alone.
    state.settingType = QStringLiteral("normal");
    // A word row and a filler row, the two kinds a page of the table can hold.
    state.tableRows = {PdfTableRow{QStringLiteral("1"), true,
                                   WordPdfData{.meaning = QStringLiteral("猫"), .word = QStringLiteral("cat"),
                                               .wordsBasicId = 1}},
                       PdfTableRow{}};
    struct Case
    {
        const char *pdfType;
        const char *preview;
        bool pager;
        const char *meaning;
    };
    // The pager belongs to the normal and phonics tables; the bilingual, sentence and theme
    // previews have none. Just zh empties the meaning, and a template that is not known is shown
    // like the normal one.
    const std::vector<Case> cases{
        {"all", "normal", true, "猫"},      {"sxsg", "bilingual", false, "猫"}, {"slzs", "sentence", false, "猫"},
        {"dczt", "theme", false, "猫"},     {"abhs", "phonics", true, "猫"},    {"zh", "normal", true, ""},
        {"en", "normal", true, "猫"},       {"unknown", "normal", true, "猫"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pdfType);
        state.pdfType = QString::fromLatin1(c.pdfType);
        // The state as the map that QML reads, so the checks below go by key names and a renamed
        // key would fail them.
        const QVariantMap shown = VocabularyPdfExportPage::stateVariant(state).toMap();
        EXPECT_EQ(shown.value("preview").toString(), QString::fromLatin1(c.preview));
        EXPECT_EQ(shown.value("showPager").toBool(), c.pager);
        const QVariantList rows = shown.value("rows").toList();
        // Both rows must be there before they are indexed, the filler included.
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].toMap().value("meaning").toString(), QString::fromUtf8(c.meaning));
        EXPECT_EQ(rows[1].toMap().value("indexText").toString(), QString()) << "a blank row stays a row";
        // The filler is given a cell of its own kind, so QML can tell it from a word without
        // looking at the texts.
        EXPECT_EQ(rows[1].toMap().value("cell").toMap().value("kind").toString(), QStringLiteral("empty"));
    }
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
