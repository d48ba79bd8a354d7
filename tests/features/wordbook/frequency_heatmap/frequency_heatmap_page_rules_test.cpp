// Where the heat map's study actions start and what they carry: the
// selected word's place (0 without one or when it is not loaded), the
// filter as frequencyType, frequencyNumType and wordsType, and nothing
// without words; the filter menus' fields; and the word model keeping its
// rows when a page is appended.

#include "features/wordbook/frequency_heatmap/frequency_heatmap_page.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <utility>
#include <vector>

namespace movra::features::wordbook::frequency_heatmap {
namespace {

constexpr qint64 kBook = 901;

// The autoIds follow firstAutoId while the wordsBasicIds start at 7000 each time. The ranges lie
// far apart, so using one id for the other shows up in the expected values.
std::vector<BookWordExamListBean> examWords(int count, qint64 firstAutoId = 500)
{
    std::vector<BookWordExamListBean> words;
    for (int i = 0; i < count; ++i) {
        BookWordExamListBean word;
        word.autoId = firstAutoId + i;
        word.wordsBasicId = 7000 + i;
        word.wordName = QStringLiteral("word%1").arg(i);
        words.push_back(word);
    }
    return words;
}

// What is not set here keeps its default, so the jump functions are tested without a controller or
// repository.
FrequencyHeatmapState stateOf(int count, FrequencyHeatmapFilter filter = {})
{
    FrequencyHeatmapState state;
    state.wordList = examWords(count);
    state.filter = filter;
    return state;
}

TEST(FrequencyHeatmapJumpTest, TheStudyActionsStartAtTheSelectedWordWithTheFilter)
{
    struct Case
    {
        const char *name;
        // The autoId of the selected word, not its position; index below is the position it should
        // lead to.
        std::optional<qint64> selected;
        FrequencyHeatmapFilter filter;
        int index;
    };
    // Six words carry autoIds 500 to 505. Id 504 is therefore index 4 and leads to wordsBasicId
    // 7004, while 999 matches none and falls back to index 0.
    const std::vector<Case> cases{
        {"no selection", std::nullopt, {}, 0},
        {"the fifth word", 504, {}, 4},
        {"a selection no longer loaded", 999, {}, 0},
        {"a new filter with its selection cleared", std::nullopt, {.wordStageId = 2, .wordRangeId = 1, .wordStatusId = 5},
         0},
    };
    for (const Case &c : cases) {
        const FrequencyHeatmapState state = stateOf(6, c.filter);
        const auto fast = fastLearningParamsOf(kBook, state, c.selected);
        // A missing result stops the test here, because the lines below dereference it.
        ASSERT_TRUE(fast) << c.name;
        EXPECT_EQ(fast->selectType, router::FastSelectType::exam) << c.name;
        EXPECT_EQ(fast->bookId, kBook) << c.name;
        EXPECT_EQ(fast->index, c.index) << c.name;
        EXPECT_EQ(fast->initWordsBasicId, 7000 + c.index) << c.name;
        // The stage goes out as frequencyType and the range as frequencyNumType; swapping them
        // would still compile, since both are plain numbers.
        EXPECT_EQ(fast->frequencyType, c.filter.wordStageId) << c.name;
        EXPECT_EQ(fast->frequencyNumType, c.filter.wordRangeId) << c.name;
        EXPECT_EQ(fast->wordsType, c.filter.wordStatusId) << c.name;
        EXPECT_EQ(fast->courseId, 0) << c.name;
        // The self book id is 0 here, unlike in the special practice source, which carries the
        // book's id in that field.
        EXPECT_EQ(fast->selfBookId, 0) << c.name;

        const auto study = studyStartOf(kBook, state, c.selected);
        ASSERT_TRUE(study) << c.name;
        // exam() takes the range before the stage, the reverse of the field order in
        // FrequencyHeatmapFilter.
        EXPECT_EQ(study->params, WordLearningParamsFactory::exam(kBook, c.filter.wordRangeId, c.filter.wordStageId,
                                                                 7000 + c.index, c.filter.wordStatusId))
            << c.name;
        ASSERT_TRUE(study->prefill) << c.name;
        EXPECT_EQ(study->prefill->tabsIndex, c.index) << c.name;
        // The prefill holds all loaded words, not just those from the starting one onward.
        EXPECT_EQ(study->prefill->tabsList.size(), 6u) << c.name;
    }
}

TEST(FrequencyHeatmapJumpTest, WithoutWordsNothingStarts)
{
    const FrequencyHeatmapState empty;
    EXPECT_FALSE(fastLearningParamsOf(kBook, empty, std::nullopt));
    // Even with a selected id nothing starts: the fallback to index 0 must not be applied to an
    // empty list, which has no word there.
    EXPECT_FALSE(studyStartOf(kBook, empty, 3));
    EXPECT_FALSE(unitTrainingSourceOf(kBook, empty));
}

TEST(FrequencyHeatmapJumpTest, SpecialPracticeTakesTheExamSourceAndTheFilter)
{
    // The three filter values all differ, so a mix-up between the fields would be noticed.
    const auto source = unitTrainingSourceOf(kBook, stateOf(3, {.wordStageId = 3, .wordRangeId = 2, .wordStatusId = 1}));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->selectType, 10);
    EXPECT_EQ(source->bookId, kBook);
    EXPECT_EQ(source->bookType, 0);
    // Both book fields carry the same id in this source.
    EXPECT_EQ(source->selfBookId, kBook);
    EXPECT_EQ(source->frequencyType, 3);
    EXPECT_EQ(source->frequencyNumType, 2);
    EXPECT_EQ(source->wordsType, 1);
}

TEST(FrequencyHeatmapFilterTest, APickReplacesOnlyItsSectionsField)
{
    const QVariantList sections = frequencyFilterSections();
    ASSERT_EQ(sections.size(), 3);
    const FrequencyHeatmapFilter start{.wordStageId = 2, .wordRangeId = 3, .wordStatusId = 1};
    // One pick for each section, in the order the sections are listed: stage, range, status. The
    // value 5 appears twice, so the field name has to decide where it goes, not the number.
    const std::vector<std::pair<qint64, FrequencyHeatmapFilter>> picks{
        {5, {.wordStageId = 5, .wordRangeId = 3, .wordStatusId = 1}},
        {4, {.wordStageId = 2, .wordRangeId = 4, .wordStatusId = 1}},
        {5, {.wordStageId = 2, .wordRangeId = 3, .wordStatusId = 5}},
    };
    for (int i = 0; i < 3; ++i) {
        // The name is read from the section itself, which proves that each menu sends a field
        // newFilter() recognizes.
        const QString field = sections[i].toMap().value(QStringLiteral("field")).toString();
        EXPECT_EQ(newFilter(start, field, picks[std::size_t(i)].first), picks[std::size_t(i)].second) << i;
    }
    // An unknown field leaves the filter unchanged instead of falling into one of the three.
    EXPECT_EQ(newFilter(start, QStringLiteral("other"), 9), start);
}

TEST(FrequencyHeatmapFilterTest, TheStatusMenuSendsTheUnitListsStatusValues)
{
    const QVariantMap status = frequencyFilterSections().value(2).toMap();
    EXPECT_EQ(status.value(QStringLiteral("field")).toString(), QStringLiteral("wordStatusId"));
    // The ids are not the row numbers: they jump from 3 to 5, so the last option sits at index 4
    // but sends 5.
    const std::vector<std::pair<qint64, QString>> expected{{0, QStringLiteral("全部")}, {1, QStringLiteral("未学")},
                                                           {2, QStringLiteral("已学")}, {3, QStringLiteral("掌握")},
                                                           {5, QStringLiteral("收藏")}};
    const QVariantList options = status.value(QStringLiteral("options")).toList();
    // Stops on a different length, which keeps the indexing in the loop within the options.
    ASSERT_EQ(options.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QVariantMap option = options[static_cast<qsizetype>(i)].toMap();
        EXPECT_EQ(option.value(QStringLiteral("id")).toLongLong(), expected[i].first) << i;
        EXPECT_EQ(option.value(QStringLiteral("name")).toString(), expected[i].second) << i;
    }
}

TEST(FrequencyWordModelTest, AnAppendedPageKeepsTheRowsShownAndAnotherListResets)
{
    FrequencyWordModel model;
    model.setWords(examWords(3));
    // The spies are attached after the first setWords, so its signals are not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    // The first three words have the same autoIds as the rows shown, 500 to 502, so this counts as
    // the same list with two more words.
    auto more = examWords(5);
    // A mark changed on an old row while the list grows must be announced by dataChanged, since
    // that row is not inserted again.
    more[1].collectStatus = 1;
    model.setWords(more);
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(inserts.size(), 1);
    // rowsInserted carries the parent, the first and the last row: going from 3 to 5 words adds
    // rows 3 to 4, both ends included.
    EXPECT_EQ(inserts[0][1].toInt(), 3);
    EXPECT_EQ(inserts[0][2].toInt(), 4);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(model.data(model.index(1), FrequencyWordModel::CollectStatusRole).toInt(), 1);
    // A mark the server left out shows as unset.
    EXPECT_EQ(model.data(model.index(0), FrequencyWordModel::MasterStatusRole).toInt(), 0);

    // Ids 800 and 801 do not continue the rows shown, so the model resets once and drops from five
    // rows to two.
    model.setWords(examWords(2, 800));
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.count(), 2);
}

} // namespace
} // namespace movra::features::wordbook::frequency_heatmap
