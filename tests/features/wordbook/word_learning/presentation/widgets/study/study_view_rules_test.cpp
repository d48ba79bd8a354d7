/*
 * Pins down the rules behind the study views with tables of inputs and expected results, without
 * opening a window. Most tests call rule functions that depend on their arguments alone. The
 * flicker also depends on elapsed time, so its test puts a fake clock in place first and moves it
 * by hand. The last tests give WordLearningStudyRules variant maps, the form in which QML passes
 * it words, including absent values and values of the wrong type.
 */
#include "features/wordbook/word_learning/presentation/widgets/study/study_flicker.h"
#include "features/wordbook/word_learning/presentation/widgets/study/study_view_rules.h"
#include "features/wordbook/word_learning/presentation/widgets/study/word_learning_study_rules.h"

#include "features/wordbook/word_learning/data/word_learning_state.h"
#include "core/models/book_unit_words_phonics_data_bean.h"
#include "tests/features/wordbook/word_learning/presentation/widgets/study/study_sample_words.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

// The rows sit on both sides of the steps at 10, 15, 20, 25, 30 and 35 letters. On a phone 9
// letters still get 72 rpx and 10 get 60; an empty word falls into the first band.
TEST(StudyViewRulesTest, FontSizeFollowsTheLengthBands)
{
    const struct
    {
        qsizetype length;
        double phone, normal, big;
    } rows[] = {
        {0, 72, 150, 200},  {9, 72, 150, 200},   {10, 60, 135, 185}, {12, 60, 135, 185}, {14, 60, 135, 185},
        {15, 55, 110, 160}, {19, 55, 110, 160},  {20, 50, 85, 135},  {24, 50, 85, 135},  {25, 41, 68, 128},
        {29, 41, 68, 128},  {30, 37, 55, 105},   {34, 37, 55, 105},  {35, 30, 52, 102},  {40, 30, 52, 102},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.length);
        // The second argument selects the phone column and the third the big one.
        EXPECT_EQ(wordLearningStudyWordFontRpx(row.length, true, false), row.phone);
        // Big words do not change the phone column.
        EXPECT_EQ(wordLearningStudyWordFontRpx(row.length, true, true), row.phone);
        // Off the phone the third argument does count: 25 letters go from 68 to 128 rpx.
        EXPECT_EQ(wordLearningStudyWordFontRpx(row.length, false, false), row.normal);
        EXPECT_EQ(wordLearningStudyWordFontRpx(row.length, false, true), row.big);
    }
}

// The rows fix which input wins. No pieces gives the whole word; otherwise a word that is not
// plain shows letter groups whatever syllableForm says, and a plain one shows syllables or the
// whole word depending on syllableForm.
TEST(StudyViewRulesTest, TheWordTakesItsFormFromPlainSyllableFormAndItsPieces)
{
    const struct
    {
        bool plain;
        bool syllableForm;
        // A single piece is still enough for the syllable form; zero is the count that turns it
        // off.
        qsizetype pieces;
        StudyWordForm form;
    } rows[] = {
        {false, false, 3, StudyWordForm::letterGroups},
        {false, true, 3, StudyWordForm::letterGroups},
        {true, true, 3, StudyWordForm::syllables},
        {true, true, 1, StudyWordForm::syllables},
        {true, false, 3, StudyWordForm::whole},
        // A word without pieces shows whole in every form.
        {true, true, 0, StudyWordForm::whole},
        {false, false, 0, StudyWordForm::whole},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.plain << row.syllableForm << row.pieces);
        EXPECT_EQ(studyWordForm(row.plain, row.syllableForm, row.pieces), row.form);
    }
}

TEST(StudyViewRulesTest, BracketsOnlyForLinesJoiningTwoTilesInOrder)
{
    // Both fields are optional, so a line with no index at all and a line with too few indexes are
    // separate cases. Leaving the colour out must give a bracket without a colour, not a default
    // one.
    const auto line = [](std::optional<std::vector<qint64>> index, std::optional<QString> colour = std::nullopt) {
        core::PhonicesLineDataBean bean;
        bean.lineIndex = std::move(index);
        bean.lineColor = std::move(colour);
        return bean;
    };
    const struct
    {
        const char *name;
        core::PhonicesLineDataBean line;
        std::vector<PhonicsBracket> brackets;
    } rows[] = {
        {"first to third", line(std::vector<qint64>{0, 2}, QStringLiteral("#42a5f5")),
         {{0, 2, QStringLiteral("#42a5f5")}}},
        {"to the last tile", line(std::vector<qint64>{1, 4}), {{1, 4, std::nullopt}}},
        {"a third index is ignored", line(std::vector<qint64>{0, 2, 9}), {{0, 2, std::nullopt}}},
        {"reversed", line(std::vector<qint64>{2, 1}), {}},
        {"the same tile", line(std::vector<qint64>{1, 1}), {}},
        {"negative", line(std::vector<qint64>{-1, 1}), {}},
        {"past the tiles", line(std::vector<qint64>{0, 5}), {}},
        {"a single index", line(std::vector<qint64>{1}), {}},
        {"no index", line(std::nullopt), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // With five tiles the valid indexes are 0 to 4, so {1, 4} is kept and {0, 5} is dropped.
        // The first index must also be smaller than the second, which rules out {2, 1} and {1, 1}.
        EXPECT_EQ(phonicsBrackets({row.line}, 5), row.brackets);
    }
    // Two lines go in and one bracket comes out: a skipped line leaves no placeholder, so
    // positions in the result need not match positions in the input.
    EXPECT_EQ(phonicsBrackets({line(std::vector<qint64>{2, 1}), line(std::vector<qint64>{0, 1})}, 5),
              (std::vector<PhonicsBracket>{{0, 1, std::nullopt}}))
        << "a skipped line leaves the others";
}

TEST(StudyViewRulesTest, TilesAreAtLeastTheirMinimumWideAndCentredInTheirPlace)
{
    EXPECT_EQ(phonicsTileMinWidthRpx(true), 80);
    EXPECT_EQ(phonicsTileMinWidthRpx(false), 120);
    const struct
    {
        // The width is the wider of letter and symbol plus side, raised to min if smaller. Side is
        // added once, not per edge: 50 and 20 with side 20 give 70, while 10 and 20 give 40 and
        // are raised to 60.
        double letter, symbol, side, min, width;
    } rows[] = {
        {10, 20, 20, 60, 60},   // both narrow: the minimum
        {50, 20, 20, 60, 70},   // the letters decide
        {30, 90, 20, 60, 110},  // the symbol decides
        {40, 40, 20, 60, 60},   // exactly the minimum
    };
    for (const auto &row : rows)
        EXPECT_EQ(phonicsTileWidth(row.letter, row.symbol, row.side, row.min), row.width)
            << row.letter << " " << row.symbol;
    // Centres are measured from the left edge of the first tile, with a gap of 8. The first is 60
    // / 2 = 30; the second tile starts at 68 and centres at 118; the third starts at 176 and
    // centres at 196.
    EXPECT_EQ(phonicsTileCentres({60, 100, 40}, 8), (std::vector<double>{30, 118, 196}));
    EXPECT_TRUE(phonicsTileCentres({}, 8).empty());
}

// A stored index outside the list moves to the nearest end: 5 of 3 becomes 2 and -4 becomes 0. An
// empty list has no valid index, so the answer there is -1 and callers must not use it to look up
// an entry.
TEST(StudyViewRulesTest, TheSelectedChipIsClampedIntoTheList)
{
    const struct
    {
        int stored, count, shown;
    } rows[] = {{0, 3, 0}, {2, 3, 2}, {5, 3, 2}, {-4, 3, 0}, {1, 1, 0}, {0, 0, -1}, {3, 0, -1}};
    for (const auto &row : rows)
        EXPECT_EQ(clampedSymbolIndex(row.stored, row.count), row.shown) << row.stored << " of " << row.count;
}

TEST(StudyViewRulesTest, TheFlickerFadesOutAndBackInOverOneSecondOnTheProcessClock)
{
    const struct
    {
        // Opacity falls evenly to 0 at 500 ms and rises evenly to 1 at 1000 ms. Times before the
        // start or after the end give full opacity, so an idle or finished flicker leaves the text
        // readable.
        double ms, opacity;
    } curve[] = {{-5, 1}, {0, 1}, {250, 0.5}, {500, 0}, {750, 0.5}, {1000, 1}, {1500, 1}};
    for (const auto &point : curve)
        EXPECT_DOUBLE_EQ(studyFlickerOpacityAt(point.ms), point.opacity) << point.ms;

    platform::FakeClock clock;
    // The fake clock is in place before the flicker is made, and being declared first it also
    // outlives it.
    platform::ScopedClock scoped(clock);
    StudyFlicker flicker;
    EXPECT_EQ(flicker.opacity(), 1);
    EXPECT_FALSE(flicker.running());
    flicker.restart();
    // At 496 ms the curve gives 1 - 496 / 500 = 0.008, which the tolerance of 0.05 takes as dark.
    clock.advance(platform::Millis(496));
    EXPECT_NEAR(flicker.opacity(), 0, 0.05);
    // A restart begins again from full opacity.
    flicker.restart();
    EXPECT_EQ(flicker.opacity(), 1);
    // Measured from the restart this is 1 - 256 / 500 = 0.488. Had the first run gone on, 752 ms
    // would give 0.504, so it is the check just after the restart that proves the new beginning.
    clock.advance(platform::Millis(256));
    EXPECT_NEAR(flicker.opacity(), 0.5, 0.05);
    clock.advance(platform::Millis(2000));
    EXPECT_EQ(flicker.opacity(), 1);
    EXPECT_FALSE(flicker.running());
    // A finished flicker must leave no timer behind, or it would keep waking the process with
    // nothing to draw.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(StudyViewRulesTest, StudyContentIsResolvedFromTheWordsMap)
{
    WordLearningStudyRules rules;
    const QVariantMap banana = movra::test::studySampleWord("banana");
    // An unknown name makes studySampleWord return an empty map, which holds no splits to resolve.
    ASSERT_FALSE(banana.isEmpty());
    QVariantMap plain = banana;
    // The phonics variants of the syllable data are cleared too, so that no split is left under
    // these five keys.
    for (const char *key : {"enSyllableSplitData", "syllableSplitData", "phonicsSplitData",
                            "enSyllableSplitPhonicsData", "syllableSplitPhonicsData"})
        plain.insert(QString::fromLatin1(key), QVariant());
    const struct
    {
        const char *name;
        // A plain QVariant lets a row pass something that is not a map, such as a string; that
        // must end in the whole word rather than an error.
        QVariant word;
        StudyMode mode;
        const char *kind;
        int pieces; // of the split; -1 none
    } rows[] = {
        {"automatic with syllables", banana, StudyMode::automatic, "syllable", 3},
        {"phonics chosen", banana, StudyMode::phonics, "phonics", 3},
        {"syllables chosen", banana, StudyMode::syllable, "syllable", 3},
        {"without splits", plain, StudyMode::automatic, "wholeWord", -1},
        {"not a word", QVariant(QStringLiteral("banana")), StudyMode::automatic, "wholeWord", -1},
        {"a key of the wrong type", QVariantMap{{"wordName", 3}, {"enSyllableSplitData", "x"}}, StudyMode::syllable,
         "wholeWord", -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QVariantMap content = rules.studyContent(row.word, int(row.mode), QStringLiteral("en"));
        EXPECT_EQ(content.value("kind").toString(), QString::fromLatin1(row.kind));
        // An absent key and a null value both read as null here, so either is accepted as no
        // split.
        const QVariant split = content.value("split");
        if (row.pieces < 0)
            EXPECT_TRUE(split.isNull());
        else
            EXPECT_EQ(split.toMap().value("letterSplitDataList").toList().size(), row.pieces);
    }
}

TEST(StudyViewRulesTest, SymbolsOfTheAccentFallBackToTheOtherList)
{
    WordLearningStudyRules rules;
    // The lists differ in length, so the count alone tells which one was returned.
    const QVariantList uk{QVariantMap{{"symbol", "ə"}}};
    const QVariantList us{QVariantMap{{"symbol", "ɑː"}}, QVariantMap{{"symbol", "n"}}};
    const struct
    {
        const char *name;
        // An invalid variant means the list is absent, which triggers the fallback. An empty list
        // is present and is kept: with accent "en" it gives 0 symbols although the American list
        // has 2.
        QVariant ukList, usList;
        const char *accent;
        int count;
    } rows[] = {
        {"British", uk, us, "en", 1},
        {"American", uk, us, "us", 2},
        {"only the British list, American accent", uk, QVariant(), "us", 1},
        {"only the American list, British accent", QVariant(), us, "en", 2},
        {"an empty list is kept", QVariantList{}, us, "en", 0},
        {"none", QVariant(), QVariant(), "en", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QVariantMap word{{"enIpaDataList", row.ukList}, {"ipaDataList", row.usList}};
        EXPECT_EQ(rules.symbolList(word, QString::fromLatin1(row.accent)).size(), row.count);
    }
}

} // namespace
} // namespace movra::features::wordbook
