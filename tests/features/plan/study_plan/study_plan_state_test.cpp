// The derived texts of the plan state, the report day number and the two
// word-learning prefills of the plan area's entry points.

#include "features/plan/study_plan/study_plan_state.h"

#include "features/plan/plan_entry.h"

#include <gtest/gtest.h>

namespace movra::features::plan::study_plan {
namespace {

// A null pointer becomes an absent value, while "" becomes a present but empty string. The tables
// below rely on this to keep "no name" apart from "empty name".
std::optional<QString> text(const char *value)
{
    return value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
}

TEST(StudyPlanStateTest, DisplayBookNameAndDesc)
{
    struct Case
    {
        const char *name;
        bool hasBook;
        const char *bookName;
        std::optional<qint64> stageType;
        const char *bookDesc;
        const char *shownName;
        const char *shownDesc;
    };
    // With stageType 1 the name is cut at its dashes: 人教版-三年级上册-英语 shows the second piece, 三年级上册,
    // as the name and the first, 人教版, as the description, so the bookDesc 简介 goes unused. With
    // stageType 2 the dash stays in the name and the description comes from bookDesc, or is empty
    // without one.
    const std::vector<Case> cases{
        {"three pieces: the middle one", true, "人教版-三年级上册-英语", 1, "简介", "三年级上册", "人教版"},
        {"two pieces", true, "人教版-三年级上册", 1, nullptr, "三年级上册", "人教版"},
        {"no dash: whole", true, "高频词汇", 1, "简介", "高频词汇", "高频词汇"},
        {"stageType 2: whole name and bookDesc", true, "我的-词书", 2, "自建词书", "我的-词书", "自建词书"},
        {"stageType 2 without desc", true, "我的-词书", 2, nullptr, "我的-词书", ""},
        {"no name", true, nullptr, 1, "简介", "", ""},
        {"empty name", true, "", 1, nullptr, "", ""},
        {"no book", false, nullptr, std::nullopt, nullptr, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StudyPlanState state;
        // Without a book, selectBook stays unset, which is a different case from a book whose name
        // is absent.
        if (c.hasBook) {
            PlanTextbookEnglishBean book;
            book.bookName = text(c.bookName);
            book.stageType = c.stageType;
            book.bookDesc = text(c.bookDesc);
            state.selectBook = book;
        }
        EXPECT_EQ(state.displayBookName(), QString::fromUtf8(c.shownName));
        EXPECT_EQ(state.displayBookDesc(), QString::fromUtf8(c.shownDesc));
    }
}

TEST(StudyPlanStateTest, ExtractPlanDay)
{
    // The day is the number between 月 and 日, so 12月5日 gives 5 and not 12. A text lacking either
    // sign, such as 12日 or 3月, gives an empty string.
    const std::vector<std::pair<const char *, const char *>> cases{
        {nullptr, ""}, {"", ""}, {"12日", ""}, {"3月12日", "12"}, {"12月5日", "5"}, {"3月", ""}, {"2024年3月1日", "1"},
    };
    for (const auto &[given, day] : cases) {
        SCOPED_TRACE(given ? given : "(absent)");
        EXPECT_EQ(extractPlanDay(text(given)), QString::fromUtf8(day));
    }
}

// Works for both plan beans because they share these field names. The id and name are parameters
// because they decide whether a word can be opened.
template <class Word>
Word planWord(std::optional<qint64> id, const char *name)
{
    Word word;
    word.wordsBasicId = id;
    word.wordName = text(name);
    word.wordSymbolEn = QStringLiteral("kæt");
    word.wordTranslateList = QStringList{QStringLiteral("猫")};
    word.wordVoiceEn = QStringLiteral("https://media.test/cat.mp3");
    word.collectStatus = 1;
    word.masterStatus = 0;
    return word;
}

template <class Word>
void checkPrefills()
{
    const std::vector<Word> words{planWord<Word>(7, "cat"), planWord<Word>(std::nullopt, "dog"),
                                  planWord<Word>(9, ""), planWord<Word>(10, "egg")};
    // -1 and 4 lie just outside the four words, index 1 has no id and index 2 has an empty name.
    for (const qint64 index : {qint64(-1), qint64(words.size()), qint64(1), qint64(2)}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(toWordLearningPrefill(words, index));
    }
    EXPECT_FALSE(toWordLearningPrefill(std::vector<Word>{}, 0));

    const auto prefill = toWordLearningPrefill(words, 3);
    ASSERT_TRUE(prefill);
    EXPECT_EQ(prefill->tabsIndex, 3);
    // The unusable words stay in the list, so index 3 still points at "egg" after the conversion.
    ASSERT_EQ(prefill->tabsList.size(), words.size());
    EXPECT_EQ(prefill->tabsList[1].wordName, QStringLiteral("dog"));
    EXPECT_FALSE(prefill->tabsList[1].wordsBasicId);
    EXPECT_FALSE(prefill->tabsList[1].bookWordId);
    EXPECT_EQ(prefill->tabsList[3].wordsBasicId, 10);
    EXPECT_EQ(prefill->word.wordName, QStringLiteral("egg"));
    EXPECT_EQ(prefill->word.collectStatus, 1);
    EXPECT_EQ(prefill->word.masterStatus, 0);
}

TEST(StudyPlanStateTest, PrefillsOfBothPlanLists)
{
    {
        SCOPED_TRACE("planned words");
        // A failed ASSERT leaves just the helper it stands in, so the second bean type is still
        // checked.
        checkPrefills<PlanUserBookPlanBean>();
    }
    {
        SCOPED_TRACE("plan review words");
        checkPrefills<PlanReviewWordBean>();
    }
}

} // namespace
} // namespace movra::features::plan::study_plan
