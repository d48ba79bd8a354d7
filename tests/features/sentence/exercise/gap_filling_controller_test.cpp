// The gap fill's controller over a repository answering from a table: the
// two sources, exact comparison at the current blank, the colours of right
// and wrong answers, the chip highlight, the move of the cursor, the moves
// that never wrap, and when a sentence counts as done.

#include "features/sentence/exercise/gap_filling_controller.h"
#include "features/sentence/exercise/gap_fill_page.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/network/response_error.h"
#include "core/toast/app_toast.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::exercise {
namespace {

using router::GapFillingDictionShortParams;
using shared::SentenceTextWordBean;
using shared::UnitSentenceInfoBean;
using Result = GapFillingAnswerResult;

// Runs the gap fill controller inside a provider container whose repository is replaced by an
// in-memory table. A test fills the table, opens the provider through the fixture, sends picks or
// moves to the controller and reads the state again after each step. The fixture's subscription
// keeps the loaded provider alive; clearing it is what makes the next opening load again, so tests
// that open more than once clear it first. The last test needs no container and calls the word
// splitting and card functions directly.
class DigWordsRepository final : public TextbookRepository
{
public:
    // The base class wants a client, so it gets the one of a temporary scripted client; the two
    // loads overridden below answer without it.
    DigWordsRepository() : TextbookRepository(movra::test::ScriptedClient().client) {}

    // Copied into the answer at load time, so it has to be filled before the provider is opened; a
    // later change reaches only the next load.
    std::vector<UnitSentenceInfoBean> sentences;
    bool fail = false;
    QStringList calls;

    QCoro::Task<Data<UnitSentenceDigWordsResultBean>> getUnitSentenceDigWords(qint64 pageId) override
    {
        calls << QStringLiteral("unit %1").arg(pageId);
        co_return reply();
    }
    QCoro::Task<Data<UnitSentenceDigWordsResultBean>> getBookPageSentenceDigWords(qint64 pageId) override
    {
        calls << QStringLiteral("own %1").arg(pageId);
        co_return reply();
    }

private:
    // Runs inside the two coroutines, so its throw is stored in the task and surfaces where the
    // task is awaited, as a failed request would.
    Data<UnitSentenceDigWordsResultBean> reply() const
    {
        if (fail)
            throw core::ResponseError(core::ResponseBase{500, QStringLiteral("挖词失败")});
        Data<UnitSentenceDigWordsResultBean> data;
        data.data.data = sentences;
        return data;
    }
};

// Words as "text" or "_text" for a blank.
UnitSentenceInfoBean gapSentence(const QStringList &words, const QStringList &options)
{
    UnitSentenceInfoBean sentence;
    std::vector<SentenceTextWordBean> list;
    for (const QString &word : words) {
        SentenceTextWordBean bean;
        // The underscore is a marker and is cut off: "_apples." becomes the text "apples." with
        // underLine 1, while "like" keeps its text and gets 0. Punctuation stays part of the word.
        const bool blank = word.startsWith(QLatin1Char('_'));
        bean.words = blank ? word.mid(1) : word;
        bean.underLine = blank ? 1 : 0;
        list.push_back(bean);
    }
    sentence.wordList = list;
    sentence.digWordsList = options;
    sentence.nameCn = QStringLiteral("译文");
    // The raw words are joined, underscores included, so sentences with different words get
    // different clips.
    sentence.voiceUsUrl = QStringLiteral("https://a/%1.mp3").arg(words.join(QLatin1Char('-')));
    return sentence;
}

// Reads the waiting toasts without removing them, so a later check sees the earlier texts as well
// and must list them all.
QStringList gapToasts()
{
    QStringList texts;
    for (const auto &request : core::AppToast::pending())
        texts << request.message;
    return texts;
}

class GapFillingControllerTest : public ::testing::Test
{
protected:
    GapFillingControllerTest()
    {
        // The toast queue is static and outlives a test; without this a toast left by another test
        // would turn up in gapToasts.
        core::AppToast::resetForTests();
        // The three ids differ so that a mix-up shows: the page id is the one the repository must
        // receive, logged as "unit 31" or "own 31".
        params.unitId = 3;
        params.bookId = 4;
        params.pageId = 31;
    }
    ~GapFillingControllerTest() override
    {
        // The provider is let go before the queue is emptied, so a toast raised on the way out
        // would be wiped too.
        subscriptions.clear();
        core::AppToast::resetForTests();
    }

    // Built from params as they are now. After a change to params the helpers below address
    // another provider, which has to be opened before its state is read.
    const auto &provider() const { return gapFillingDictionShortControllerProvider(params); }
    // Subscribes before waiting for the load, so the provider has a listener during the load and
    // keeps its state for the calls that follow.
    platform::AsyncValue<GapFillingDictionShortState> opened()
    {
        subscriptions.push_back(
            container.listen(provider(), [](const platform::AsyncValue<GapFillingDictionShortState> &) {}));
        // A failed load throws here and is swallowed on purpose: the value read afterwards carries
        // the error, and the caller checks hasValue or hasError.
        try {
            movra::test::await(container.readFuture(provider()));
        } catch (...) {
        }
        return container.read(provider());
    }
    // Needs a loaded state, which is why tests assert hasValue first. The result is a copy and
    // does not follow later answers.
    GapFillingDictionShortState shown() { return container.read(provider()).value(); }
    GapFillingDictionShortController &controller() { return container.read(provider().notifier()); }
    // Takes a fresh copy of the state at each call, so it shows the word as the last answer left
    // it. The sentence must have a word list.
    SentenceTextWordBean word(int sentence, int index)
    {
        const GapFillingDictionShortState state = shown();
        return state.sentences[std::size_t(sentence)].wordList->at(std::size_t(index));
    }

    // Has to stay above the container, whose initializer reads it; members are initialized in the
    // order they are declared.
    std::shared_ptr<DigWordsRepository> repository = std::make_shared<DigWordsRepository>();
    GapFillingDictionShortParams params;
    platform::Container container{{.overrides = {textbookRepositoryProvider.overrideWithValue(
                                       std::static_pointer_cast<TextbookRepository>(repository))}}};
    // Declared after the container, so subscriptions are destroyed before the container they
    // belong to.
    std::vector<platform::ProviderSubscription> subscriptions;
};

TEST_F(GapFillingControllerTest, EachSourceAsksItsOwnPathAndOpensOnTheFirstBlank)
{
    // The first sentence has its blank at word 2, which is where the cursor must open; the second
    // has none and must still be kept in the list.
    repository->sentences = {gapSentence({"I", "like", "_apples."}, {"apples"}),
                             gapSentence({"No", "blanks", "here."}, {})};
    for (const auto source : {router::SentenceContentSource::textbook, router::SentenceContentSource::selfCreated}) {
        subscriptions.clear();
        repository->calls.clear();
        params.dataType = source;
        ASSERT_TRUE(opened().hasValue());
        EXPECT_EQ(repository->calls, QStringList{source == router::SentenceContentSource::textbook
                                                     ? QStringLiteral("unit 31")
                                                     : QStringLiteral("own 31")});
        const GapFillingDictionShortState state = shown();
        EXPECT_EQ(state.sentences.size(), 2u);
        EXPECT_EQ(state.cursorIndex, 2);
        EXPECT_EQ(state.selectWordIndex, -1);
        EXPECT_TRUE(state.sentenceCnShow);
        EXPECT_EQ(controller().selection().index(), 0);
        EXPECT_EQ(controller().selection().length(), 2);
    }
    // Params are still those of the last loop pass. With the subscription gone the provider loads
    // afresh and meets the failure instead of showing its old value.
    subscriptions.clear();
    repository->fail = true;
    EXPECT_TRUE(opened().hasError());
}

TEST_F(GapFillingControllerTest, OnlyTheExactTextOfTheCurrentBlankIsRight)
{
    // The pick is an index into options, and both the text and that index go to the controller.
    // Case and punctuation count: "Apple" fails for "apple", and "apple" fails for "apple,". In
    // the fourth row "apple" would fit the second blank, but the cursor is on "red".
    const struct
    {
        const char *name;
        QStringList words;
        QStringList options;
        int pick;
        Result result;
    } cases[] = {
        {"apple for apple", {"an", "_apple"}, {"Apple", "apple"}, 1, Result::completed},
        {"Apple for apple", {"an", "_apple"}, {"Apple", "apple"}, 0, Result::wrong},
        {"apple for \"apple,\"", {"an", "_apple,"}, {"apple"}, 0, Result::wrong},
        {"a later blank's word", {"_red", "_apple"}, {"apple", "red"}, 0, Result::wrong},
        {"a sentence without blanks", {"no", "blank"}, {"no"}, 0, Result::ignored},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share the same params, so a provider kept alive would still hold the sentence
        // of the row before.
        subscriptions.clear();
        repository->sentences = {gapSentence(c.words, c.options)};
        ASSERT_TRUE(opened().hasValue());
        EXPECT_EQ(controller().selectOptions(c.options[c.pick], c.pick), c.result);
    }
}

TEST_F(GapFillingControllerTest, ColoursTheHighlightAndTheCursorFollowTheAnswers)
{
    // Blanks are words 0 and 2. The chips start as two 0, Tom 1, cat 2, and "cat" fits neither
    // blank.
    repository->sentences = {gapSentence({"_Tom", "has", "_two", "cats."}, {"two", "Tom", "cat"})};
    ASSERT_TRUE(opened().hasValue());
    auto &owner = controller();

    // A wrong pick colours the blank and highlights its chip; a re-tap only clears the highlight.
    EXPECT_EQ(owner.selectOptions(QStringLiteral("two"), 0), Result::wrong);
    EXPECT_EQ(word(0, 0).wordsColor, kWrongColor);
    // An open blank keeps underLine 1 even after a wrong try; it drops to 0 once the right word is
    // in.
    EXPECT_EQ(word(0, 0).underLine, 1);
    EXPECT_EQ(shown().selectWordIndex, 0);
    EXPECT_EQ(owner.selectOptions(QStringLiteral("two"), 0), Result::ignored);
    EXPECT_EQ(shown().selectWordIndex, -1);
    EXPECT_EQ(word(0, 0).wordsColor, kWrongColor);
    // Another wrong chip moves the highlight.
    EXPECT_EQ(owner.selectOptions(QStringLiteral("cat"), 2), Result::wrong);
    EXPECT_EQ(shown().selectWordIndex, 2);

    // Right after a wrong try stays red; the cursor moves to the next blank.
    EXPECT_EQ(owner.selectOptions(QStringLiteral("Tom"), 1), Result::correctPart);
    EXPECT_EQ(word(0, 0).wordsColor, kWrongColor);
    EXPECT_EQ(word(0, 0).underLine, 0);
    EXPECT_EQ(shown().cursorIndex, 2);
    EXPECT_EQ(shown().selectWordIndex, -1);
    // The used chip is taken out and the rest move up, so "cat" goes from index 2 to 1, and to 0
    // after the next right answer.
    EXPECT_EQ(shown().sentences[0].digWordsList, (QStringList{QStringLiteral("two"), QStringLiteral("cat")}));

    // Right at the first try is green; a distractor left over does not hold the sentence open.
    EXPECT_EQ(owner.selectOptions(QStringLiteral("two"), 0), Result::completed);
    EXPECT_EQ(word(0, 2).wordsColor, kRightColor);
    EXPECT_EQ(shown().cursorIndex, -1);
    EXPECT_EQ(shown().sentences[0].digWordsList, QStringList{QStringLiteral("cat")});
    // With the cursor at -1 there is no blank to compare with, so a chip that is still shown does
    // nothing.
    EXPECT_EQ(owner.selectOptions(QStringLiteral("cat"), 0), Result::ignored);
}

TEST_F(GapFillingControllerTest, TooFewOptionsNeverCompleteASentenceWithAnOpenBlank)
{
    // Completion follows the open blanks, not the chips left: "one" uses up the last chip, yet the
    // result is correctPart and the cursor goes on to word 2.
    repository->sentences = {gapSentence({"_one", "and", "_two"}, {"one"})};
    ASSERT_TRUE(opened().hasValue());
    EXPECT_EQ(controller().selectOptions(QStringLiteral("one"), 0), Result::correctPart);
    EXPECT_TRUE(shown().sentences[0].digWordsList->isEmpty());
    EXPECT_EQ(shown().cursorIndex, 2);
}

TEST_F(GapFillingControllerTest, MovesNeverWrapAndASwipeOpensTheFirstOpenBlank)
{
    repository->sentences = {gapSentence({"_a", "_b"}, {"a", "b", "c"}), gapSentence({"x", "_y"}, {"y"}),
                             gapSentence({"z"}, {})};
    ASSERT_TRUE(opened().hasValue());
    auto &owner = controller();
    owner.previous();
    EXPECT_EQ(gapToasts(), QStringList{kNoPreviousSentence});
    EXPECT_EQ(owner.selectOptions(QStringLiteral("a"), 0), Result::correctPart);
    // With "a" used up the chips are b, c, so "c" is now index 1. It is wrong for "_b" and leaves
    // a highlight and a red blank behind for the checks after the swipe back.
    EXPECT_EQ(owner.selectOptions(QStringLiteral("c"), 1), Result::wrong);
    EXPECT_EQ(shown().selectWordIndex, 1);
    owner.swiperSentenceChange(2);
    EXPECT_EQ(owner.selection().index(), 2);
    EXPECT_EQ(shown().cursorIndex, -1);
    owner.next();
    EXPECT_EQ(gapToasts(), (QStringList{kNoPreviousSentence, kNoNextSentence}));
    // With three sentences the valid indexes are 0 to 2; the nearest index on either side is
    // ignored, and the selection stays at 2.
    for (int outside : {-1, 3})
        owner.swiperSentenceChange(outside);
    EXPECT_EQ(owner.selection().index(), 2);
    // Back on the first sentence: its one open blank, no highlight, the answers kept.
    owner.swiperSentenceChange(0);
    // Word 0 is already filled, so the cursor opens at word 1 and not at the start of the
    // sentence.
    EXPECT_EQ(shown().cursorIndex, 1);
    EXPECT_EQ(shown().selectWordIndex, -1);
    EXPECT_EQ(word(0, 0).wordsColor, kRightColor);
    EXPECT_EQ(word(0, 1).wordsColor, kWrongColor);
    owner.toggleSentenceCnShow();
    EXPECT_FALSE(shown().sentenceCnShow);
}

TEST(GapFillCardTest, WordsSplitIntoPunctuationAndCoreSoABlankKeepsItsWidthAndPunctuation)
{
    // The core runs from the first to the last letter or digit, so the apostrophe in "can't" stays
    // inside it while the closing !" of "Hello!" goes to the trail. Without any letter or digit
    // there is nothing to split and no value comes back.
    const struct
    {
        const char *word;
        bool matches;
        const char *lead;
        const char *core;
        const char *trail;
    } cases[] = {
        {"apple,", true, "", "apple", ","},
        {"\"Hello!\"", true, "\"", "Hello", "!\""},
        {"can't", true, "", "can't", ""},
        {"2nd.", true, "", "2nd", "."},
        {"...", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        const auto parts = gapWordParts(QString::fromUtf8(c.word));
        ASSERT_EQ(parts.has_value(), c.matches);
        if (!parts)
            continue;
        EXPECT_EQ(parts->lead, QString::fromUtf8(c.lead));
        EXPECT_EQ(parts->core, QString::fromUtf8(c.core));
        EXPECT_EQ(parts->trail, QString::fromUtf8(c.trail));
    }
    UnitSentenceInfoBean sentence = gapSentence({"_apple,", "...", "_!?"}, {"apple"});
    // An unreadable colour on a plain word must reach the card as an empty string, not as the text
    // given here.
    sentence.wordList->at(1).wordsColor = QStringLiteral("not a colour");
    const QVariantList words = gapFillCard(sentence).value(QStringLiteral("words")).toList();
    ASSERT_EQ(words.size(), 3);
    const QVariantMap blank = words[0].toMap();
    EXPECT_TRUE(blank.value(QStringLiteral("blank")).toBool());
    EXPECT_EQ(blank.value(QStringLiteral("core")).toString(), QStringLiteral("apple"));
    EXPECT_EQ(blank.value(QStringLiteral("trail")).toString(), QStringLiteral(","));
    EXPECT_FALSE(blank.value(QStringLiteral("tappable")).toBool());
    const QVariantMap dots = words[1].toMap();
    // The dots have no parts, so the card passes the whole word on as its core; otherwise they
    // would vanish from the sentence.
    EXPECT_EQ(dots.value(QStringLiteral("core")).toString(), QStringLiteral("..."));
    EXPECT_EQ(dots.value(QStringLiteral("color")).toString(), QString());
    EXPECT_FALSE(dots.value(QStringLiteral("tappable")).toBool());
    // A blank without a letter or digit is drawn whole.
    EXPECT_FALSE(words[2].toMap().value(QStringLiteral("blank")).toBool());
}

} // namespace
} // namespace movra::features::sentence::exercise
