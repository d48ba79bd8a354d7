/*
 * Checks that the course-word beans pass through JSON and back without loss. A default word shows
 * what is written when no field is set, and a partly filled one shows how a fraction, a null and a
 * missing key are read. The nested answer then does the same one level up, with units and a page
 * of words inside it.
 */
#include "features/wordbook/data/models/book_course_words_beans.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using platform::Json;

TEST(BookCourseWordsBeansTest, AWordWritesItsTenKeysInOrderAndReadsBack)
{
    const Json written = BookCourseWordsListBean{}.toJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) {
        keys.push_back(it.key());
        // An unset field is written as null and not left out, which is why a default bean still
        // shows all ten keys.
        EXPECT_TRUE(it.value().is_null()) << it.key();
    }
    const std::vector<std::string> expected{"autoId",    "collectStatus", "enLetterSplitDataList", "masterStatus",
                                            "reviewed",  "wordName",      "wordSymbolEn",          "wordTranslateList",
                                            "wordVoiceEn", "wordsBasicId"};
    EXPECT_EQ(keys, expected);

    const BookCourseWordsListBean word = BookCourseWordsListBean::fromJson(Json::parse(R"({
        "autoId": 7.9, "collectStatus": 1, "masterStatus": null, "wordName": "cake",
        "wordTranslateList": ["n. 蛋糕"], "enLetterSplitDataList": [{"wordsLetter": "ca"}], "wordsBasicId": 30})"));
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(word.autoId, 7);
    EXPECT_EQ(word.collectStatus, 1);
    // masterStatus was null and reviewed was missing from the text; both end up without a value.
    EXPECT_FALSE(word.masterStatus);
    EXPECT_FALSE(word.reviewed);
    ASSERT_TRUE(word.enLetterSplitDataList);
    EXPECT_EQ(word.enLetterSplitDataList->front().wordsLetter, QStringLiteral("ca"));
    EXPECT_EQ(BookCourseWordsListBean::fromJson(word.toJson()), word);
    // The given 0 has to replace the 1, so copyWith must tell a field set to 0 from one not given,
    // such as wordName on the next line.
    EXPECT_EQ(word.copyWith({.collectStatus = 0}).collectStatus, 0);
    EXPECT_EQ(word.copyWith({.collectStatus = 0}).wordName, word.wordName);
}

TEST(BookCourseWordsBeansTest, TheInitAnswerNestsItsUnitsAndFirstPage)
{
    const auto init = BookCourseIndexInitBean::fromJson(Json::parse(R"({
        "bookCourseDtoList": [{"courseId": 11, "courseName": "Unit 1"}, {"courseName": "Unit 2"}],
        "bookCourseWordsListPageDto": {"bookCourseWordsListDtoList": [{"autoId": 1}]}})"));
    ASSERT_TRUE(init.bookCourseDtoList);
    ASSERT_EQ(init.bookCourseDtoList->size(), 2u);
    EXPECT_FALSE(init.bookCourseDtoList->at(1).courseId);
    ASSERT_TRUE(init.bookCourseWordsListPageDto);
    EXPECT_FALSE(init.bookCourseWordsListPageDto->wordsTotal);
    ASSERT_TRUE(init.bookCourseWordsListPageDto->bookCourseWordsListDtoList);
    EXPECT_EQ(init.bookCourseWordsListPageDto->bookCourseWordsListDtoList->size(), 1u);
    EXPECT_EQ(BookCourseIndexInitBean::fromJson(init.toJson()), init);

    // A null list and a page whose key is missing are both read without an error and leave their
    // fields without a value.
    const auto bare = BookCourseIndexInitBean::fromJson(Json::parse(R"({"bookCourseDtoList": null})"));
    EXPECT_FALSE(bare.bookCourseDtoList);
    EXPECT_FALSE(bare.bookCourseWordsListPageDto);
}

} // namespace
} // namespace movra::features::wordbook
