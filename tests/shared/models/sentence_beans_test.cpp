/*
 * Checks how the sentence, textbook unit and article type models are read from JSON and written
 * back. Reading turns missing or null keys into absent values and rejects wrong kinds with an
 * error that names the path. Some fields exist only in memory: they count for equality, hash and
 * text but are left out of the JSON. Most tests read a bean, compare single fields and then
 * compare it with its own round trip.
 */
#include "shared/models/book_unit_info_bean.h"
#include "shared/models/course_test_article_type.h"
#include "shared/models/self_book_unit_info_bean.h"
#include "shared/models/unit_sentence_info_bean.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using platform::Json;
using platform::JsonTypeError;

TEST(SentenceBeans, ReadsASentenceAndWritesEveryKeyInOrder)
{
    // The fractional numbers show that integers are cut, not rounded: 12.9 becomes 12 and 90.7
    // becomes 90. The unknown key must be ignored.
    const Json json = Json::parse(R"({
        "imgUrl": "i.png", "sentenceId": 12.9, "nameEn": "Hello, Tom.",
        "textList": [{"words": "Hello", "phoneList": [{"phone": "h", "phoneScore": 90.7}]}],
        "sentenceWordsTimeData": [{"word": "hello", "beginTime": 0, "endTime": 400}],
        "grammarList": [{"text": "Hello", "backgroundColor": "#FFEE00", "textId": 3}],
        "digWordsList": ["Tom"], "unknown": true})");

    const UnitSentenceInfoBean sentence = UnitSentenceInfoBean::fromJson(json);

    EXPECT_EQ(sentence.sentenceId, 12);
    ASSERT_TRUE(sentence.textList.has_value());
    ASSERT_EQ(sentence.textList->size(), 1u);
    const SentenceTextWordBean &word = sentence.textList->front();
    EXPECT_EQ(word.words, QStringLiteral("Hello"));
    EXPECT_EQ(word.phoneList->front().phoneScore, 90);
    // Reading does not join sentenceWordsTimeData to the words: "Hello" has a timing in the JSON
    // above, yet its own begin and end stay absent.
    EXPECT_EQ(word.beginTime, std::nullopt);
    EXPECT_EQ(word.endTime, std::nullopt);
    EXPECT_EQ(word.grammarBackgroundColor, std::nullopt);
    EXPECT_EQ(sentence.wordList, std::nullopt) << "a missing list is absent, not empty";
    EXPECT_EQ(sentence.digWordsList, QStringList{"Tom"});

    // The text is compared literally, so a change in the order of keys fails here. Absent values
    // are written as null, "unknown" is gone, and the words in textList show no begin, end or
    // grammar colour.
    EXPECT_EQ(sentence.toJson().dump(),
              R"({"grammarList":[{"backgroundColor":"#FFEE00","tagName":null,"tagType":null,"text":"Hello","textId":3}],)"
              R"("nameCn":null,"nameEn":"Hello, Tom.","sentenceId":12,"sentenceWordsTime":null,)"
              R"("sentenceWordsTimeData":[{"beginTime":0,"endTime":400,"word":"hello"}],"showOrder":null,)"
              R"("startMillisecond":null,"startTime":null,"textList":[{"phoneList":[{"ipaId":null,"phone":"h",)"
              R"("phoneScore":90,"phoneSymbol":null,"wordsColor":null}],"underLine":null,"wordScore":null,)"
              R"("words":"Hello","wordsBackgroundColor":null,"wordsColor":null}],"wordList":null,)"
              R"("digWordsList":["Tom"],"voiceUsUrl":null,"imgUrl":"i.png"})");
    // Works only because the nulls written for absent values are read back as absent.
    EXPECT_EQ(UnitSentenceInfoBean::fromJson(sentence.toJson()), sentence);
}

// Wrong kinds are not converted, so the text "12" is no id. List positions count from zero: in the
// second case the first entry is fine and "b" fails as textList[1].
TEST(SentenceBeans, ValuesOfTheWrongKindAreTypeErrorsNamingTheirPath)
{
    const struct
    {
        const char *json;
        const char *path;
    } cases[] = {
        {R"({"sentenceId": "12"})", "sentenceId"},
        {R"({"textList": [{"words": "a"}, "b"]})", "textList[1]"},
        {R"({"textList": [{"words": 5}]})", "textList[0].words"},
        {R"({"digWordsList": [1]})", "digWordsList[0]"},
        {R"({"grammarList": {}})", "grammarList"},
    };
    for (const auto &c : cases) {
        try {
            UnitSentenceInfoBean::fromJson(Json::parse(c.json));
            ADD_FAILURE() << c.json << " was read";
        } catch (const JsonTypeError &error) {
            // The path must lead to the innermost wrong value, for example textList[0].words and
            // not just textList.
            EXPECT_EQ(error.path(), c.path) << c.json;
        }
    }
}

TEST(SentenceBeans, MergedFieldsTakePartInEqualityHashAndTextButNotInJson)
{
    SentenceTextWordBean plain{.words = QStringLiteral("Tom")};
    SentenceTextWordBean timed = plain;
    timed.beginTime = 500;
    timed.endTime = 900;

    // The times alone make the difference, since timed started as a copy of plain.
    EXPECT_NE(plain, timed);
    EXPECT_EQ(timed.toJson(), plain.toJson()) << "the merged times are not written";
    EXPECT_TRUE(toText(timed).contains(QStringLiteral("\"beginTime\":500")));
    // Equal beans need equal hashes; the copy checks that the hash depends on the values and not
    // on the object.
    EXPECT_EQ(qHash(timed), qHash(SentenceTextWordBean(timed)));

    // The JSON offers a score of 90, which must not reach the bean.
    UnitSentenceInfoBean read = UnitSentenceInfoBean::fromJson(Json{{"nameEn", "Tom."}, {"score", 90}});
    EXPECT_EQ(read.score, std::nullopt) << "a result is never read from JSON";
    UnitSentenceInfoBean scored = read;
    scored.score = 85;
    scored.rate = 4.3;
    scored.myAudio = QStringLiteral("/tmp/a.wav");
    EXPECT_NE(scored, read);
    EXPECT_EQ(scored.toJson(), read.toJson()) << "nor written";
    EXPECT_TRUE(toText(scored).contains(QStringLiteral("\"score\":85")));
    // Hashes may collide in general, but for these values the result fields have to change the
    // hash.
    EXPECT_NE(qHash(scored), qHash(read));

    const UnitInfoBean unit{.unitId = 3, .unitName = QStringLiteral("Unit 1")};
    // Most fields of this unit are absent, so absent values must hash the same after being written
    // and read again.
    EXPECT_EQ(qHash(unit), qHash(UnitInfoBean::fromJson(unit.toJson())));
}

TEST(TextbookUnitBeans, ReadNestedUnitAndPageLists)
{
    const BookUnitInfoBean book = BookUnitInfoBean::fromJson(Json::parse(
        R"({"bookName": "七年级", "collectStatus": 1, "unitList": [{"unitId": 7, "unitName": "Unit 1", "courseId": 2}]})"));
    // Fields not named in the expected unit are absent, and the comparison checks that reading
    // left them so.
    EXPECT_EQ(book.unitList, (std::vector<UnitInfoBean>{{.courseId = 2, .unitId = 7, .unitName = "Unit 1"}}));

    const SelfBookUnitInfoBean self = SelfBookUnitInfoBean::fromJson(
        Json::parse(R"({"unitList": [{"unitId": 1, "bookPageDtoList": [{"pageId": 4, "pageName": "P4"}]}]})"));
    ASSERT_TRUE(self.unitList);
    EXPECT_EQ(self.unitList->front().bookPageDtoList,
              (std::vector<BookPageBean>{{.pageId = 4, .pageName = "P4"}}));
    EXPECT_EQ(SelfBookUnitInfoBean::fromJson(self.toJson()), self);
}

// Any value other than 1 tried here, including a negative one, falls back to custom instead of
// failing. The wire value of custom is not fixed by this test; it only has to read back as custom.
TEST(CourseTestArticleTypeTest, OnlyOneIsASystemExample)
{
    EXPECT_EQ(courseTestArticleTypeFromWire(1), CourseTestArticleType::systemExample);
    for (qint64 other : {0, 2, -1})
        EXPECT_EQ(courseTestArticleTypeFromWire(other), CourseTestArticleType::custom) << other;
    EXPECT_EQ(courseTestArticleTypeFromWire(toWire(CourseTestArticleType::custom)), CourseTestArticleType::custom);
    EXPECT_EQ(toText(CourseTestArticleType::systemExample), QStringLiteral("CourseTestArticleType.systemExample"));
}

} // namespace
} // namespace movra::shared
