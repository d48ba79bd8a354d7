/*
 * Pins down how the word-learning page is opened: a parameter record is built by a factory,
 * written out as router query pairs and read back on the page's side. Alongside the record a
 * prefill may travel, a word the caller already holds, which goes through the route's extra value
 * instead of the query. The first tests work on plain values; the last ones push through a started
 * router whose page builder stores every state it is given. The toast queue is shared by the whole
 * process, so that fixture clears it before and after each test.
 */
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "router/route_format_error.h"

#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::wordbook {
namespace {

using Factory = WordLearningParamsFactory;
using T = WordLearningType;

// Copies the pairs into the router's own container, because fromQuery takes the type that a
// RouterState hands to a page.
platform::QueryParameters queryOf(const WordLearningParams &params)
{
    platform::QueryParameters query;
    for (const auto &[key, value] : params.toQuery())
        query.insert(key, value);
    return query;
}

TEST(WordLearningParamsTest, EachFactoryFillsItsSourceAndSurvivesTheQuery)
{
    // The columns are positional and the factories order their arguments differently.
    // planReview(8, 2, 5, 21) must give bookId 8, bookType 2 and studyDay 5, while review(8, 3,
    // 21) gives studyDay 3 and leaves bookType at 0. The zeros are checked too, so a value landing
    // in the wrong field fails twice.
    const struct
    {
        const char *name;
        WordLearningParams made;
        T type;
        qint64 bookId, courseId, wordsType, studyDay, bookType, unitId;
        const char *title;
    } cases[] = {
        {"unit", Factory::unit(8, 1011, QStringLiteral("Unit 1"), 21, 2), T::unit, 8, 1011, 2, 0, 0, 0, "Unit 1"},
        {"review", Factory::review(8, 3, 21), T::review, 8, 0, 0, 3, 0, 0, "单元复习"},
        {"plan", Factory::plan(8, 2, 21), T::plan, 8, 0, 0, 0, 2, 0, "计划学习"},
        {"plan review", Factory::planReview(8, 2, 5, 21), T::planReview, 8, 0, 0, 5, 2, 0, "计划复习"},
        {"study record", Factory::studyRecord(8, QStringLiteral("学习记录"), 21, 3), T::studyRecord, 8, 0, 3, 0, 0,
         0, "学习记录"},
        {"exam", Factory::exam(8, 2, 1, 21, 0), T::exam, 8, 0, 0, 0, 0, 0, "考频列表"},
        {"custom book", Factory::selfBook(8, QStringLiteral("我的词书"), 44, 21), T::selfBook, 8, 0, 1, 0, 0, 44,
         "我的词书"},
        {"single word", Factory::singleWord(QStringLiteral("banana"), 21), T::singleWord, 0, 0, 1, 0, 0, 0, "banana"},
        {"single word of a book", Factory::singleWord(QString(), 21, 8), T::singleWord, 8, 0, 1, 0, 0, 0, ""},
        {"collected", Factory::filteredList(QStringLiteral("收藏"), T::collect, 21, 1), T::collect, 0, 0, 1, 0, 0, 0,
         "收藏"},
        {"wrong", Factory::filteredList(QString(), T::wrong, 21, 2), T::wrong, 0, 0, 2, 0, 0, 0, ""},
        {"mastered", Factory::filteredList(QString(), T::master, 21, 0), T::master, 0, 0, 0, 0, 0, 0, ""},
        {"studied", Factory::filteredList(QString(), T::study, 21, 1), T::study, 0, 0, 1, 0, 0, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WordLearningParams &p = c.made;
        EXPECT_EQ(p.type, c.type);
        // Each row passes 21 as its word id, at whatever position its factory expects it, so one
        // literal serves the whole table.
        EXPECT_EQ(p.wordsBasicId, 21);
        EXPECT_EQ(p.bookId, c.bookId);
        EXPECT_EQ(p.courseId, c.courseId);
        EXPECT_EQ(p.wordsType, c.wordsType);
        EXPECT_EQ(p.studyDay, c.studyDay);
        EXPECT_EQ(p.bookType, c.bookType);
        EXPECT_EQ(p.unitId, c.unitId);
        // Qt compares a null string equal to an empty one, so the rows made with QString() match
        // the title "".
        EXPECT_EQ(p.unitTitle, QString::fromUtf8(c.title));
        EXPECT_FALSE(p.prefill);
        EXPECT_NO_THROW(p.validate());
        // No extra is passed here, so the record has to come back equal from the query pairs
        // alone. That can hold because none of these records carries a prefill.
        EXPECT_EQ(WordLearningParams::fromQuery(queryOf(p)), p);
    }
    // The table has no columns for the two frequency fields, so they are checked apart: the 2 and
    // the 1 after the book id arrive in that order.
    const auto exam = Factory::exam(8, 2, 1, 21, 0);
    EXPECT_EQ(exam.frequencyNumType, 2);
    EXPECT_EQ(exam.frequencyType, 1);
}

TEST(WordLearningParamsTest, OnlyFilteredListsComeFromTheFilteredFactory)
{
    // filteredList takes the type from its caller and therefore has to refuse the ones that are
    // not filters. These nine are refused; collect, wrong, master and study are accepted in the
    // test above.
    for (const T type : {T::textbook, T::unit, T::selfBook, T::singleWord, T::review, T::plan, T::planReview,
                         T::exam, T::studyRecord}) {
        SCOPED_TRACE(wordLearningTypeText(type).toStdString());
        try {
            Factory::filteredList(QString(), type, 21, 1);
            // Reached when nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining types are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument &error) {
            // what() holds UTF-8 bytes, which must be decoded before Chinese text can be searched
            // in them.
            const QString text = QString::fromUtf8(error.what());
            EXPECT_TRUE(text.contains(QStringLiteral("不是筛选词表来源"))) << error.what();
            EXPECT_TRUE(text.contains(wordLearningTypeText(type))) << error.what();
        }
    }
}

BookUnitWordBean wordNamed(qint64 id, const char *name)
{
    BookUnitWordBean word;
    word.autoId = id;
    word.wordName = QString::fromUtf8(name);
    return word;
}

TEST(WordLearningParamsTest, APrefillIsBuiltFromAListItemOrNotAtAll)
{
    // The first piece has sound, symbol and colour, the second just its letters, so the conversion
    // is tried on a full and on a sparse piece.
    std::vector<shared::WordsSyllableSplitDataBean> pieces(2);
    pieces[0].wordsLetter = QStringLiteral("ca");
    pieces[0].letterSymbol = QStringLiteral("keɪ");
    pieces[0].letterVoice = QStringLiteral("http://127.0.0.1/ca.mp3");
    pieces[0].wordsSymbolColor = QStringLiteral("#42A5F5");
    pieces[1].wordsLetter = QStringLiteral("ke");

    const auto made = WordLearningPrefill::of(pieces, 1, {}, QStringLiteral("cake"), QStringLiteral("/keɪk/"),
                                              QStringList{QStringLiteral("n. 蛋糕")}, QStringLiteral("http://a/c.mp3"),
                                              9, 1);
    ASSERT_TRUE(made);
    const BookUnitWordBean &word = made->word;
    EXPECT_EQ(word.autoId, 9);
    EXPECT_EQ(word.wordSymbolEn, QStringLiteral("/keɪk/"));
    EXPECT_EQ(word.wordVoiceEn, QStringLiteral("http://a/c.mp3"));
    EXPECT_EQ(word.collectStatus, 1);
    EXPECT_FALSE(word.masterStatus);
    // Stops the test before the dereference below if the syllable data was not built.
    ASSERT_TRUE(word.enSyllableSplitData);
    const auto &syllables = *word.enSyllableSplitData->letterSplitDataList;
    ASSERT_EQ(syllables.size(), 2u);
    EXPECT_EQ(syllables[0].letterSymbol, QStringLiteral("keɪ"));
    EXPECT_EQ(syllables[0].letterVoice, QStringLiteral("http://127.0.0.1/ca.mp3"));
    EXPECT_EQ(syllables[0].wordsSymbolColor, QStringLiteral("#42A5F5"));
    // No argument above supplies phonics, lines or a video, so these have to test as absent.
    EXPECT_FALSE(syllables[0].phonicsSplitDataList);
    EXPECT_FALSE(word.enSyllableSplitData->lineList);
    EXPECT_FALSE(word.wordsVideo);

    // The router carries it as maps; the feature reads it back unchanged.
    EXPECT_EQ(WordLearningPrefill::fromRoute(made->toRoute()), *made);

    // Each row breaks one condition and keeps the other: the id must be above zero and the name
    // must be present and not empty. The remaining arguments are left blank and do not matter for
    // the refusal.
    const struct
    {
        const char *name;
        std::optional<QString> wordName;
        qint64 wordId;
    } refused[] = {{"no id", QStringLiteral("cake"), 0}, {"a negative id", QStringLiteral("cake"), -3},
                   {"no name", std::nullopt, 9},         {"an empty name", QString(), 9}};
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WordLearningPrefill::of(pieces, 0, {}, c.wordName, {}, {}, {}, c.wordId));
    }
    // A word without syllable pieces is still accepted. Its syllable data stays unset instead of
    // becoming an empty list.
    const auto noPieces = WordLearningPrefill::of(std::vector<shared::WordsSyllableSplitDataBean>{}, 0, {},
                                                  QStringLiteral("cake"), {}, {}, {}, 9);
    ASSERT_TRUE(noPieces);
    EXPECT_FALSE(noPieces->word.enSyllableSplitData);
}

class WordLearningPushTest : public ::testing::Test
{
protected:
    WordLearningPushTest()
    {
        core::AppToast::resetForTests();
        platform::RouterConfig config;
        // One builder serves both routes and records the state it gets, which lets a test see
        // exactly what a pushed page would receive.
        const auto page = [this](const platform::RouterState &state) {
            seen.push_back(state);
            return platform::PageDescriptor{QUrl(QStringLiteral("test:page"))};
        };
        config.routes = {{QStringLiteral("/home"), page}, {WordLearningParams::path(), page}};
        config.initialLocation = QStringLiteral("/home");
        router = std::make_unique<platform::Router>(config);
        router->start();
        // Forgets whatever the start on /home recorded, so that a test counts its own pushes and
        // nothing else.
        seen.clear();
    }
    ~WordLearningPushTest() override { core::AppToast::resetForTests(); }

    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }

    // Declared before the router and so destroyed after it: the router's page builder writes into
    // this vector.
    std::vector<platform::RouterState> seen;
    std::unique_ptr<platform::Router> router;
};

TEST_F(WordLearningPushTest, AnInvalidRecordToastsAndStays)
{
    // The factory accepts a course id of 0 without complaint; it is the push that turns the record
    // down.
    auto pushing = WordLearningPage::push(*router, Factory::unit(8, 0, QString(), 21, 1));
    // The returned task still finishes, with an invalid value, so a caller awaiting the page's
    // result is not left hanging.
    EXPECT_FALSE(test::await(std::move(pushing)).isValid());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(router->currentMatchedLocation(), QStringLiteral("/home"));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("单词或教材信息异常，请刷新后重试")});
}

TEST_F(WordLearningPushTest, OnlyThePrefillOfTheOpenedWordRidesAlong)
{
    // The opened word below has id 21: the first prefill matches it, the second, with id 22,
    // belongs to another word.
    const WordLearningPrefill own{0, {}, wordNamed(21, "banana")};
    const WordLearningPrefill other{0, {}, wordNamed(22, "cake")};
    const struct
    {
        const char *name;
        std::optional<WordLearningPrefill> prefill;
        bool carried;
    } cases[] = {{"the opened word", own, true}, {"another word", other, false}, {"none", std::nullopt, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        WordLearningPage::push(*router, Factory::singleWord(QString(), 21), c.prefill);
        // Checked without awaiting the push, so the page builder must have run by the time push
        // returns.
        ASSERT_EQ(seen.size(), 1u);
        const auto rebuilt = WordLearningParams::fromQuery(seen.front().queryParameters, seen.front().extra);
        EXPECT_EQ(rebuilt.wordsBasicId, 21);
        // A prefill of another word is dropped without a toast, and the page opens as if none had
        // been given.
        EXPECT_EQ(rebuilt.prefill.has_value(), c.carried);
        EXPECT_EQ(wordLearningPrefillOf(rebuilt), c.carried ? c.prefill : std::nullopt);
        EXPECT_TRUE(toasts().isEmpty());
        // Returns to /home, so each case pushes from the same place.
        router->pop();
    }
}

} // namespace
} // namespace movra::features::wordbook
