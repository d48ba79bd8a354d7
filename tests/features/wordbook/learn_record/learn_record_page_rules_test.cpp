// The learning record page's rows and the word source of its exercise
// picker: absent marks show as unset tiles, the reviewed badge, and the
// selected tab's raw type for the picker while study gets only the record's
// known types.

#include "features/wordbook/learn_record/learn_record_page.h"
#include "features/wordbook/learn_record/learn_record_loader.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::learn_record {
namespace {

// The bare word leaves its marks unset, and the row turns them into 0, so the view needs no third
// state. Rows keep the order of the word list.
TEST(LearnRecordPageRulesTest, RowsShowAbsentMarksAsUnsetTiles)
{
    LearnRecordState state;
    state.showCurrentIndex = 2;
    BookCourseWordsListBean bare;
    bare.wordsBasicId = 41;
    BookCourseWordsListBean marked;
    marked.wordsBasicId = 42;
    marked.collectStatus = 1;
    marked.masterStatus = 1;
    marked.reviewed = 1;
    state.wordList = {bare, marked};

    const auto rows = learnRecordRowsOf(state);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].wordId, 41);
    EXPECT_EQ(rows[0].collectStatus, 0);
    EXPECT_EQ(rows[0].masterStatus, 0);
    EXPECT_EQ(rows[0].badge, WordBadgeType::none);
    EXPECT_EQ(rows[1].collectStatus, 1);
    EXPECT_EQ(rows[1].masterStatus, 1);
    EXPECT_EQ(rows[1].badge, WordBadgeType::reviewed);
    // The cover mode comes from the state's showCurrentIndex, not from the word, so it is the same
    // for both rows.
    EXPECT_EQ(rows[1].coverIndex, 2);
}

// Both functions read the same selected tab but treat an unknown type differently: 7 reaches the
// picker as 7 and study as 0. Type 4 passes through to both, and a missing type is 0 for both.
TEST(LearnRecordPageRulesTest, ThePickerTakesTheTabsRawTypeAndStudyOnlyKnownOnes)
{
    struct Case
    {
        std::optional<qint64> tabType;
        qint64 picker;
        qint64 study;
    };
    const std::vector<Case> cases{{7, 7, 0}, {4, 4, 4}, {std::nullopt, 0, 0}};
    for (const Case &c : cases) {
        LearnRecordState state;
        state.bookId = 101;
        state.tabsList = {TabBean1Bean{}, TabBean1Bean{}};
        state.tabsList[1].type = c.tabType;
        // The typed tab is the second one, so reading the first tab by mistake would give no type
        // and fail the cases 7 and 4.
        state.tabCurrentIndex = 1;
        BookCourseWordsListBean word;
        word.wordsBasicId = 5;
        state.wordList = {word};

        const auto source = learnRecordTrainingSourceOf(101, state);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->selectType, 11);
        EXPECT_EQ(source->selfBookId, 101);
        EXPECT_EQ(source->bookType, 0);
        // The printed -1 marks the case without a type.
        EXPECT_EQ(source->wordsType, c.picker) << c.tabType.value_or(-1);
        EXPECT_EQ(LearnRecordLoader::wordsTypeOf(state), c.study) << c.tabType.value_or(-1);
    }
    // A state with neither tabs nor words gives no source, so a caller has to check before using
    // it.
    EXPECT_FALSE(learnRecordTrainingSourceOf(101, LearnRecordState{}));
}

// Book, index, word and type are carried over unchanged; the select type and the frequency type 0
// are not part of the arguments and are set by the conversion.
TEST(LearnRecordPageRulesTest, FastLearningOpensTheRecordsWordsAtTheGivenWord)
{
    const auto params = learnRecordFastLearningParams({.bookId = 101, .index = 3, .wordsBasicId = 77, .wordsType = 2});
    EXPECT_EQ(params.selectType, router::FastSelectType::bookStudy);
    EXPECT_EQ(params.bookId, 101);
    EXPECT_EQ(params.index, 3);
    EXPECT_EQ(params.initWordsBasicId, 77);
    EXPECT_EQ(params.wordsType, 2);
    EXPECT_EQ(params.frequencyType, 0);
}

} // namespace
} // namespace movra::features::wordbook::learn_record
