// The textbook-text beans read strictly without defaults and write every
// key back; the blank rules of dictation.

#include "features/sentence/data/models/dictation_space_word.h"
#include "features/sentence/data/models/textbook_beans.h"

#include "platform/json/json_type_error.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using platform::Json;
using shared::SentenceTextWordBean;

// Feeds small JSON texts to the beans and compares what comes out as fields, as dumped text or as
// an error path. Writing a bean and reading it back must give an equal bean, which guards both
// directions at once. The dictation tests build words by hand and check which of them count as
// blanks, then how a whole sentence is judged from the answers to its blanks.
TEST(TextbookBeansTest, NumbersAreCutAndOtherKindsFail)
{
    EXPECT_EQ(UnitPageInfoBean::fromJson(Json{{"pageId", 7.9}}).pageId, 7);
    // Cutting goes toward zero: -7.9 becomes -7, where rounding down would give -8.
    EXPECT_EQ(UnitPageInfoBean::fromJson(Json{{"pageId", -7.9}}).pageId, -7);
    // The path must lead to the exact value at fault, with list positions counted from 0, even
    // when it lies inside a nested bean.
    const struct
    {
        const char *json;
        const char *path;
    } failing[] = {
        {R"({"pageId": "7"})", "pageId"},
        {R"({"sentenceList": [{"nameEn": 3}]})", "sentenceList[0].nameEn"},
        {R"({"sentenceDigWordsList": ["a"]})", "sentenceDigWordsList[0]"},
    };
    for (const auto &c : failing) {
        SCOPED_TRACE(c.json);
        // Written as try and catch because the path inside the error is checked too; reaching the
        // line after the read is itself a failure.
        try {
            UnitPageAllInfoBean::fromJson(Json::parse(c.json));
            ADD_FAILURE() << "was read";
        } catch (const platform::JsonTypeError &error) {
            EXPECT_EQ(error.path(), c.path);
        }
    }
    // Containers are not interchangeable either: an object where a list belongs fails, and so does
    // a list where an object belongs.
    EXPECT_THROW(UnitSentenceDigWordsResultBean::fromJson(Json{{"data", Json::object()}}), platform::JsonTypeError);
    EXPECT_THROW(WordWritingArticleBean::fromJson(Json{{"article", Json::array()}}), platform::JsonTypeError);
}

TEST(TextbookBeansTest, AbsentStaysAbsentAndIsWrittenAsNull)
{
    // One key is given as null and others are left out. Both read as unset and both are written
    // back as null, so the difference does not survive a round trip.
    const auto page = UnitPageAllInfoBean::fromJson(Json{{"pageId", 3}, {"pageName", nullptr}});
    EXPECT_EQ(page.sentenceList, std::nullopt) << "not an empty list";
    EXPECT_EQ(page.toJson().dump(),
              R"({"emptyToast":null,"pageId":3,"pageName":null,"sentenceDigWordsList":null,"sentenceList":null})");
    EXPECT_EQ(UnitPageAllInfoBean::fromJson(page.toJson()), page);

    // 2.5 is cut to 2 on reading, so the written text already holds the integer.
    const auto added = BookAddDataBean::fromJson(Json{{"unitIndex", 2.5}, {"successMessage", "ok"}});
    EXPECT_EQ(added.toJson().dump(),
              R"({"bookId":null,"pageId":null,"pageIndex":null,"successMessage":"ok","unitId":null,"unitIndex":2})");
}

TEST(TextbookBeansTest, AnArticleKeepsItsSentencesBeforeItsTitle)
{
    // The title stands before the section here but is written after it: the output does not follow
    // the input's key order. The unknown key "extra" is ignored.
    const auto article = WordWritingArticleBean::fromJson(Json::parse(R"({
        "writingId": 9, "articleStatus": 1, "extra": true,
        "article": {"title": {"en": "A Day", "cn": "一天"},
                    "section": [{"en": "I run.", "cn": "我跑。", "enVoice": "https://a/1.mp3",
                                 "newEnList": [{"text": "I", "change": 1, "changeColor": "#FF7000"}]}]}})"));
    // Both optionals must be checked before the lines below dereference them.
    ASSERT_TRUE(article.article && article.article->section);
    EXPECT_EQ(article.article->section->front().newEnList->front().text, QStringLiteral("I"));
    EXPECT_EQ(article.article->toJson().dump(),
              R"({"section":[{"cn":"我跑。","en":"I run.","enVoice":"https://a/1.mp3","newEnList":)"
              R"([{"change":1,"changeColor":"#FF7000","text":"I"}]}],"title":{"cn":"一天","en":"A Day"}})");
    EXPECT_EQ(WordWritingArticleBean::fromJson(article.toJson()), article);
    EXPECT_EQ(article.courseTestArticle, std::nullopt);
}

SentenceTextWordBean blankWord(std::optional<qint64> underLine, std::optional<QString> text)
{
    SentenceTextWordBean word;
    word.underLine = underLine;
    word.words = std::move(text);
    return word;
}

// A blank needs underLine to be exactly 1; 0, 2 and unset do not count. One digit anywhere in the
// text rules it out, so "2nd" is no blank although it is marked. A marked word with null or
// missing text has no digit and therefore is one.
TEST(DictationSpaceWordTest, MarkedWordsWithoutDigitsAreBlanks)
{
    const struct
    {
        std::optional<qint64> underLine;
        std::optional<QString> text;
        bool blank;
    } cases[] = {
        {1, QStringLiteral("apple"), true},   {1, QStringLiteral("2nd"), false}, {1, QString(), true},
        {1, std::nullopt, true},              {1, QStringLiteral("10"), false},  {2, QStringLiteral("apple"), false},
        {std::nullopt, QStringLiteral("a"), false}, {0, QStringLiteral("a"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(isSpaceWord(blankWord(c.underLine, c.text)), c.blank);
    }
}

TEST(DictationSpaceWordTest, AllBlanksRightAsksEachBlankInOrderUntilOneIsWrong)
{
    const auto plain = blankWord(std::nullopt, QStringLiteral("the"));
    const auto blank = blankWord(1, QStringLiteral("cat"));
    const std::vector<SentenceTextWordBean> none{plain, plain};
    // Blanks sit at 1 and 4. Index 3 is marked but contains a digit, so it must be skipped.
    const std::vector<SentenceTextWordBean> two{plain, blank, plain, blankWord(1, QStringLiteral("2nd")), blank};

    std::vector<int> asked;
    EXPECT_FALSE(sentenceHasSpace(none));
    // Without a blank the answer is false, not true for want of a wrong one, and the callback is
    // not called. The comma in the lambda notes the index first and then returns the answer.
    EXPECT_FALSE(sentenceAllSpacesRight(none, [&](int i) { return asked.push_back(i), true; }));
    EXPECT_TRUE(asked.empty());

    EXPECT_TRUE(sentenceHasSpace(two));
    EXPECT_TRUE(sentenceAllSpacesRight(two, [&](int i) { return asked.push_back(i), true; }));
    // The callback gets positions in the full word list, not a running number among the blanks.
    EXPECT_EQ(asked, (std::vector<int>{1, 4}));

    asked.clear();
    // The first wrong answer settles it: index 1 is asked and index 4 is not.
    EXPECT_FALSE(sentenceAllSpacesRight(two, [&](int i) { return asked.push_back(i), false; }));
    EXPECT_EQ(asked, (std::vector<int>{1}));
}

} // namespace
} // namespace movra::features::sentence
