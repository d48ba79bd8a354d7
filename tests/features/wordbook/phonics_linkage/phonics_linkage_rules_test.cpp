// The board's measures and places, a listed word's letter colours and the
// page's view of a state: the list titles and the brackets it keeps.

#include "features/wordbook/phonics_linkage/phonics_linkage_page.h"
#include "features/wordbook/phonics_linkage/phonics_linkage_rules.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::phonics_linkage {
namespace {

using platform::Json;

TEST(PhonicsLinkageRulesTest, TilesStandAtTheirWidthAndGapPerLayout)
{
    // Big words outweigh the layout for the first three measures: both of those rows expect 164, 5
    // and 90. The last measure still follows the layout, 35 on a phone and 20 on a tablet.
    const struct
    {
        const char *name;
        bool bigWords;
        bool phone;
        PhonicsBoardMeasures measures;
    } rows[] = {
        {"phone", false, true, {84, 20, 60, 35}},
        {"tablet", false, false, {124, 20, 86, 20}},
        {"big words on a phone", true, true, {164, 5, 90, 35}},
        {"big words on a tablet", true, false, {164, 5, 90, 20}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const PhonicsBoardMeasures measures = phonicsBoardMeasures(row.bigWords, row.phone);
        EXPECT_EQ(measures, row.measures);
        const double w = measures.tileWidthRpx;
        const double g = measures.gapRpx;
        EXPECT_EQ(phonicsTileX(0, w, g), 0);
        // With the phone row's width of 84 and gap of 20, tile 3 starts at 3 * 104 = 312. The
        // bracket over tiles 1 to 3 then starts at 104 + 42 = 146 and is 208 wide, which is the
        // distance between the two centres and not between the outer edges.
        EXPECT_EQ(phonicsTileX(3, w, g), 3 * (w + g));
        // From the centre of tile 1 to the centre of tile 3.
        EXPECT_EQ(phonicsBracketSpan(1, 3, w, g), (PhonicsBracketSpan{w + g + w / 2, 2 * (w + g)}));
    }
}

TEST(PhonicsLinkageRulesTest, TheWordIsColouredByCodeUnits)
{
    const QColor base(0x33, 0x33, 0x33);
    const QColor orange(0xFF, 0x70, 0x43);
    const auto word = [](const char *json) { return PhonicsWordBean::fromJson(Json::parse(json)); };
    // Keeps just the colour of each piece, so the rows below check how many pieces come back and
    // how each is coloured, but not their text.
    const auto colours = [](const std::vector<ColoredText> &texts) {
        std::vector<std::optional<QColor>> list;
        for (const ColoredText &text : texts)
            list.push_back(text.color);
        return list;
    };
    // A piece without a colour of its own, which is different from one in the base colour.
    const std::optional<QColor> none;
    // Base colours are accepted with or without the leading #. In "cake" the indexes 1 and 3 pick
    // "a" and "e". The last row's word is three UTF-16 units, one for "a" and a surrogate pair for
    // the emoji, so it gives three entries and needs both 1 and 2 in letterIndex to colour the
    // whole character.
    const struct
    {
        const char *name;
        PhonicsWordBean word;
        QString baseText;
        std::vector<std::optional<QColor>> colours;
    } rows[] = {
        {"the pattern in its colour", word(R"({"wordName":"cake","letterIndex":[1,3],"changeColor":"#FF7043"})"),
         "#333333", {base, orange, base, orange}},
        {"an unreadable changeColor: all in the base colour",
         word(R"({"wordName":"cake","letterIndex":[1],"changeColor":"orange"})"), "333333", {base, base, base, base}},
        {"an unreadable base colour: the surrounding one",
         word(R"({"wordName":"ok","letterIndex":[0],"changeColor":"FF7043"})"), "#33", {orange, none}},
        {"positions past the end are ignored", word(R"({"wordName":"a","letterIndex":[5],"changeColor":"#FF7043"})"),
         "#333333", {base}},
        {"no name", word(R"({"letterIndex":[0],"changeColor":"#FF7043"})"), "#333333", {}},
        {"a character outside the basic plane counts twice", word(R"({"wordName":"a😀","letterIndex":[1,2],"changeColor":"#FF7043"})"),
         "#333333", {base, orange, orange}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(colours(phonicsColoredWord(row.word, row.baseText)), row.colours);
    }
    // A symbol with an unreadable or absent colour stays in the list without one, and an entry
    // without a symbol becomes an empty text instead of being dropped, so the result has one piece
    // per entry.
    const auto symbols =
        phonicsSymbolPieces(word(R"({"symbolList":[{"symbol":"k","color":"#FF7043"},{"symbol":"eɪ","color":"x"},{}]})"));
    EXPECT_EQ(symbols, (std::vector<ColoredText>{{"k", orange}, {QStringLiteral("eɪ"), none}, {"", none}}));
}

TEST(PhonicsLinkageRulesTest, TheViewTitlesTheListsAndKeepsTheLearnStepsBrackets)
{
    PhonicsLinkageState state;
    // Four pieces make 3 the highest valid index, so 4 in the final line is just one too many. The
    // first line carries a third entry, 0, which has no effect on its bracket.
    state.phonicsSplitData = core::BookUnitWordsPhonicsDataBean::fromJson(Json::parse(R"({
        "letterSplitDataList": [{"wordsLetter": "c", "letterSymbol": "k"}, {"wordsLetter": "a", "letterSymbolShow": "eɪ"},
                                {"wordsLetter": "k"}, {"wordsLetter": "e"}],
        "lineList": [{"lineColor": "#FF7043", "lineIndex": [1, 3, 0]}, {"lineIndex": [2]}, {"lineIndex": [-1, 2]},
                     {"lineIndex": [3, 1]}, {"lineIndex": [1, 4]}]})"));
    state.totalSize = 12;
    const QVariantMap view = phonicsLinkageView(state);
    EXPECT_EQ(view.value("otherTitle").toString(), QStringLiteral("其他词书同类词(12)"));
    EXPECT_EQ(view.value("bookTitle").toString(), QStringLiteral("当前词书同类词"));
    EXPECT_EQ(view.value("phoneticText").toString(), QStringLiteral("//"));
    // Only [1, 3] draws: one entry, a negative first, a first not below the
    // second and a second past the last tile draw nothing.
    const QVariantList brackets = view.value("brackets").toList();
    // Stops the test here on a wrong count, because the next lines index into the list.
    ASSERT_EQ(brackets.size(), 1);
    EXPECT_EQ(brackets[0].toMap().value("first").toInt(), 1);
    EXPECT_EQ(brackets[0].toMap().value("last").toInt(), 3);
    const QVariantList pieces = view.value("pieces").toList();
    ASSERT_EQ(pieces.size(), 4);
    // The slashes are added by the view. The text between them comes from letterSymbol for the
    // first piece and from letterSymbolShow for the second; the third has neither and keeps the
    // bare slashes.
    EXPECT_EQ(pieces[0].toMap().value("symbol").toString(), QStringLiteral("/k/"));
    EXPECT_EQ(pieces[1].toMap().value("symbol").toString(), QStringLiteral("/eɪ/"));
    EXPECT_EQ(pieces[2].toMap().value("symbol").toString(), QStringLiteral("//"));
}

} // namespace
} // namespace movra::features::wordbook::phonics_linkage
