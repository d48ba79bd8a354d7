// The phonics linkage controller over a held repository: the first load of
// both lists, the link groups, paging without pageNo or haveNextPage, the
// kept tip and total, a late reply of an earlier piece, and the argument
// codec in both Base64 alphabets.

#include "features/wordbook/phonics_linkage/phonics_linkage_controller.h"

#include "tests/features/wordbook/held_list_repository.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::phonics_linkage {
namespace {

using platform::Json;
using State = platform::AsyncValue<PhonicsLinkageState>;
// These two paths are the keys of the fake repository: scripts answer a path at once, held paths
// wait for answer(), and to() lists the calls made to one.
const std::string kBook = "superPhonics/detailBookWordList";
const std::string kOther = "superPhonics/detailNotBookWordList";

// Builds a wordBeans array whose entries carry a name and nothing else.
Json words(std::initializer_list<const char *> names)
{
    Json list = Json::array();
    for (const char *name : names)
        list.push_back({{"wordName", name}});
    return list;
}

// toQuery() gives a list of pairs while fromQuery() takes a map, so the round trip needs this
// step.
platform::QueryParameters queryOf(const platform::QueryItems &items)
{
    platform::QueryParameters query;
    for (const auto &[key, value] : items)
        query.insert(key, value);
    return query;
}

// A word without a name becomes an empty string instead of being skipped, so the list keeps its
// length and a lost name shows up in a comparison.
std::vector<QString> namesOf(const std::vector<PhonicsWordBean> &list)
{
    std::vector<QString> names;
    for (const auto &word : list)
        names.push_back(word.wordName.value_or(QString()));
    return names;
}

// Three pieces: "sh" (searched as "sh"), "i", "p"; one line joins 1 and 2.
core::BookUnitWordsPhonicsDataBean split()
{
    // The second piece has an empty search text and the third has none, which forces the fallback
    // to wordsLetter. Piece 2 stands in both lines, so the lookup has to choose, and piece 0 is
    // found only in the second line.
    return core::BookUnitWordsPhonicsDataBean::fromJson(Json::parse(R"({
        "letterSplitDataList": [
            {"letterSymbol": "ʃ", "searchWordsLetter": "sh", "wordsLetter": "sh"},
            {"letterSymbol": "ɪ", "searchWordsLetter": "", "wordsLetter": "i"},
            {"letterSymbol": "p", "wordsLetter": "p"}],
        "lineList": [{"lineIndex": [1, 2]}, {"lineIndex": [2, 0]}]})"));
}

// The controller runs in a real container with just the repository replaced. A test scripts or
// holds the two lists, opens the provider for args, calls the controller and reads the state anew
// after each step. Changing args before open() selects another instance of the provider.
class PhonicsLinkageControllerTest : public ::testing::Test
{
protected:
    PhonicsLinkageControllerTest()
    {
        args.phonicsSplitData = split();
        args.wordName = QStringLiteral("ship");
        args.bookId = 7;
        args.type = router::WordLearningType::unit;
        scriptFirstPages();
    }
    // Both lists offer a second page. The tip and video come with the book list alone and the
    // total with the other list alone, so later replies without them show whether they are kept.
    // Tests that replace a script call this to get the first pages back.
    void scriptFirstPages()
    {
        repository->scripts[kBook] = [](const Json &) {
            return Json{{"wordBeans", words({"shop", "she"})}, {"haveNextPage", 1}, {"configText", "读作"},
                        {"videoUrl", "https://v.example/sh.mp4"}};
        };
        repository->scripts[kOther] = [](const Json &) {
            return Json{{"wordBeans", words({"shell"})}, {"haveNextPage", 1}, {"totalSize", 40}};
        };
    }
    ~PhonicsLinkageControllerTest() override
    {
        // The subscription is released before the container it was made in.
        subscription = {};
        container.reset();
    }

    // Listening starts the load and keeps the provider in use. The wait ends on an error as well
    // as on a value, so callers check which one they got. The returned reference is good as long
    // as the container lives.
    PhonicsLinkageController &open()
    {
        subscription = container->listen(phonicsLinkageControllerProvider(args), [](const State &) {});
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a reference.
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    PhonicsLinkageController &controller()
    {
        return container->read(phonicsLinkageControllerProvider(args).notifier());
    }
    // Returns a copy of the state as it is now; a copy taken earlier does not follow later
    // changes.
    State state() { return container->read(phonicsLinkageControllerProvider(args)); }
    PhonicsLinkageState value() { return state().value(); }

    // Declared before the container, whose initializer passes it on as the override.
    std::shared_ptr<fake::HeldListRepository> repository = std::make_shared<fake::HeldListRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
    router::PhonicsLinkageArgs args;
};

TEST_F(PhonicsLinkageControllerTest, FirstLoadAsksBothListsForTheFirstPieceAtOnce)
{
    // With both lists held, two calls can show up only if the second request does not wait for the
    // first reply.
    repository->held = {kBook, kOther};
    subscription = container->listen(phonicsLinkageControllerProvider(args), [](const State &) {});
    ASSERT_TRUE(test::runUntil([&] { return repository->calls.size() == 2; }));
    // The unit type is sent as detailType 2, the search text "sh" as monogramName and the symbol
    // as phonicsName.
    const Json body{{"bookId", 7}, {"detailType", 2}, {"monogramName", "sh"}, {"pageNo", 1}, {"phonicsName", "ʃ"}};
    EXPECT_EQ(repository->to(kBook).at(0).body, body);
    EXPECT_EQ(repository->to(kOther).at(0).body, body);
    // The replies come in the opposite order to the names in held, and the state has its value
    // once both are in.
    repository->to(kOther).at(0).answer({{"wordBeans", words({"shell"})}, {"totalSize", 40}});
    repository->to(kBook).at(0).answer({{"wordBeans", words({"shop"})}, {"haveNextPage", 1}, {"configText", "读作"}});
    ASSERT_TRUE(test::runUntil([&] { return state().hasValue(); }));
    EXPECT_EQ(namesOf(value().bookWords), std::vector<QString>{QStringLiteral("shop")});
    // The reply has no pageNo, so the next page is counted from the one asked for: 1 + 1 = 2.
    EXPECT_EQ(value().bookPageNo, 2);
    EXPECT_EQ(value().bookHaveNextPage, 1);
    // The other list's reply leaves haveNextPage out, which counts as 0, no more pages.
    EXPECT_EQ(value().otherHaveNextPage, 0);
    EXPECT_EQ(value().totalSize, 40);
    EXPECT_EQ(value().configText, QStringLiteral("读作"));
    EXPECT_EQ(value().configTextColor, QString());
    // Piece 0 belongs to the line {2, 0}. The group is taken over in the line's own order, not
    // sorted.
    EXPECT_EQ(value().letterHighlightIndexArr, (std::vector<qint64>{2, 0}));
}

// The book list still answers well here, so one failed list is enough to turn the whole first load
// into an error.
TEST_F(PhonicsLinkageControllerTest, EitherFirstListFailingFailsTheLoad)
{
    repository->scripts[kOther] = [](const Json &) -> Json { throw fake::refused(); };
    open();
    EXPECT_TRUE(state().hasError());
}

TEST_F(PhonicsLinkageControllerTest, AnEmptySplitAsksNothing)
{
    // An empty text, one that is not Base64, and valid Base64 around a JSON null all end as a
    // split without pieces, not as an error.
    for (const char *query : {"", "not base64!", "bnVsbA=="}) { // the last one is "null"
        SCOPED_TRACE(query);
        args = router::PhonicsLinkageArgs::fromQuery(
            {{QStringLiteral("phonicsSplitData"), QString::fromUtf8(query)}, {QStringLiteral("bookId"), QStringLiteral("7")}});
        open();
        EXPECT_TRUE(value().bookWords.empty());
        // Nothing was loaded, so the page to ask for is still the first, and -1 means that no card
        // is selected.
        EXPECT_EQ(value().bookPageNo, 1);
        EXPECT_EQ(value().bookSelectIndex, -1);
    }
    EXPECT_TRUE(repository->calls.empty());
}

TEST_F(PhonicsLinkageControllerTest, LinkGroupsAndPatternNames)
{
    const auto pieces = split();
    EXPECT_EQ(PhonicsLinkageController::highlightFor(pieces, 1), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(PhonicsLinkageController::highlightFor(pieces, 2), (std::vector<qint64>{1, 2})); // first line wins
    // Index 5 is in no line and even beyond the three pieces; it still gives a group holding just
    // itself. The same holds for an empty split below.
    EXPECT_EQ(PhonicsLinkageController::highlightFor(pieces, 5), (std::vector<qint64>{5}));
    EXPECT_EQ(PhonicsLinkageController::highlightFor({}, 0), (std::vector<qint64>{0}));
    // The search text of this piece is empty, so its wordsLetter "i" is used. With no piece at all
    // the name is empty.
    EXPECT_EQ(PhonicsLinkageController::monogramName((*pieces.letterSplitDataList)[1]), QStringLiteral("i"));
    EXPECT_EQ(PhonicsLinkageController::monogramName(std::nullopt), QString());
}

TEST_F(PhonicsLinkageControllerTest, PagingFollowsTheRepliesAndKeepsWhatTheyLeaveOut)
{
    struct Case
    {
        const char *name;
        Json reply;
        qint64 nextPage;
        qint64 haveNext;
        std::vector<QString> list;
    };
    // After the first load page 2 is asked for. A reply without pageNo leads to 2 + 1 = 3, one
    // naming page 5 to 5 + 1 = 6. The last case has no words, yet its page still moves on to 3.
    const Case cases[] = {
        {"no pageNo: from the asked page", {{"wordBeans", words({"shut"})}, {"haveNextPage", 1}}, 3, 1,
         {"shop", "she", "shut"}},
        {"pageNo given", {{"wordBeans", words({"shut"})}, {"haveNextPage", 1}, {"pageNo", 5}}, 6, 1,
         {"shop", "she", "shut"}},
        {"no haveNextPage ends paging", {{"wordBeans", words({"shut"})}}, 3, 0, {"shop", "she", "shut"}},
        {"no words keeps the list", {{"haveNextPage", 1}}, 3, 1, {"shop", "she"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scriptFirstPages();
        // A new container gives each case a new controller at page 2 with "shop" and "she";
        // otherwise the words and pages of the case before would carry over.
        container = std::make_unique<platform::Container>(
            platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
        auto &linkage = open();
        const Json reply = c.reply;
        // The reply is captured by value, since the script stays in the repository after this
        // round is over.
        repository->scripts[kBook] = [reply](const Json &) { return reply; };
        repository->scripts[kOther] = [reply](const Json &) { return reply; };
        test::await(linkage.loadMoreBook());
        test::await(linkage.loadMoreOther());
        EXPECT_EQ(repository->calls.back().body["pageNo"], 2);
        EXPECT_EQ(value().bookPageNo, c.nextPage);
        EXPECT_EQ(value().bookHaveNextPage, c.haveNext);
        EXPECT_EQ(namesOf(value().bookWords), c.list);
        EXPECT_EQ(value().otherPageNo, c.nextPage);
        EXPECT_EQ(value().otherHaveNextPage, c.haveNext);
        // Neither reply names the tip or the total: both stay.
        EXPECT_EQ(value().configText, QStringLiteral("读作"));
        EXPECT_EQ(value().videoUrl, QStringLiteral("https://v.example/sh.mp4"));
        EXPECT_EQ(value().totalSize, 40);
        repository->calls.clear();
        // Asks once more to show that haveNextPage decides: 1 sends another request, 0 sends none.
        test::await(linkage.loadMoreBook());
        EXPECT_EQ(repository->calls.size(), c.haveNext == 1 ? 1u : 0u);
        // Dropped before the next round replaces the container it belongs to.
        subscription = {};
    }
}

TEST_F(PhonicsLinkageControllerTest, ALoadMoreWaitsForTheListsOwnLoad)
{
    auto &linkage = open();
    repository->calls.clear();
    repository->held = {kBook, kOther};
    // The call runs as far as the held request before it returns, so the loading flag can be
    // checked right away.
    auto book = linkage.loadMoreBook();
    auto other = linkage.loadMoreOther();
    EXPECT_TRUE(value().bookLoading);
    // These second calls have to return without waiting: the first replies are still held, so a
    // call that joined them would hang here. Two requests in all, one per list, show that nothing
    // was asked twice.
    test::await(linkage.loadMoreBook());
    test::await(linkage.loadMoreOther());
    EXPECT_EQ(repository->calls.size(), 2u);
    repository->to(kBook).at(0).answer({{"wordBeans", words({"shut"})}, {"haveNextPage", 1}});
    repository->to(kOther).at(0).answer({{"wordBeans", words({"shed"})}, {"haveNextPage", 1}});
    test::await(std::move(book));
    test::await(std::move(other));
    EXPECT_EQ(namesOf(value().otherWords), (std::vector<QString>{"shell", "shed"}));
    EXPECT_FALSE(value().bookLoading);
}

TEST_F(PhonicsLinkageControllerTest, APieceChangeDropsTheLateRepliesOfTheEarlierPiece)
{
    auto &linkage = open();
    // Selects a card beforehand, to see when a change of piece clears the selection.
    linkage.selectBookWord(1);
    repository->calls.clear();
    repository->held = {kBook, kOther};
    // Both ask for page 2 of the first piece and stay unanswered while the piece changes.
    auto earlierBook = linkage.loadMoreBook();
    auto earlierOther = linkage.loadMoreOther();
    // The index, the link group and the page change at once, before any reply. A running load of
    // the old piece does not block the new piece's requests, unlike a second load of the same
    // list.
    auto selecting = linkage.selectLetter(1);
    EXPECT_EQ(value().playLetterSplitIndex, 1);
    EXPECT_EQ(value().letterHighlightIndexArr, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(value().bookPageNo, 1);
    EXPECT_EQ(value().otherHaveNextPage, 1);
    EXPECT_EQ(value().bookSelectIndex, 1); // kept until the reply
    // In each list call 0 belongs to the earlier piece and call 1 to the new one.
    const auto books = repository->to(kBook);
    const auto others = repository->to(kOther);
    ASSERT_EQ(books.size(), 2u);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(books[1].body["monogramName"], "i");
    EXPECT_EQ(books[1].body["pageNo"], 1);
    // The new piece's replies come first, the earlier piece's after them.
    books[1].answer({{"wordBeans", words({"it"})}, {"haveNextPage", 1}, {"pageNo", 1}});
    others[1].answer({{"wordBeans", words({"in"})}});
    test::await(std::move(selecting));
    // Taken over, these would add "shut" and "shed" to the new piece's lists, replace the tip and
    // set the total to 1. The checks below find none of that.
    books[0].answer({{"wordBeans", words({"shut"})}, {"configText", "旧"}});
    others[0].answer({{"wordBeans", words({"shed"})}, {"totalSize", 1}});
    // The dropped loads are awaited too, so their replies have been dealt with before the state is
    // checked.
    test::await(std::move(earlierBook));
    test::await(std::move(earlierOther));
    EXPECT_EQ(namesOf(value().bookWords), std::vector<QString>{QStringLiteral("it")});
    EXPECT_EQ(namesOf(value().otherWords), std::vector<QString>{QStringLiteral("in")});
    // The new piece's reply names page 1, so the next one is 2; the late reply does not move it.
    EXPECT_EQ(value().bookPageNo, 2);
    EXPECT_EQ(value().bookSelectIndex, -1);
    EXPECT_EQ(value().configText, QStringLiteral("读作"));
    EXPECT_EQ(value().totalSize, 40);
    EXPECT_FALSE(value().bookLoading);
    // The same piece again asks nothing.
    repository->calls.clear();
    // Guards against a reload when the piece already chosen is tapped again.
    test::await(linkage.selectLetter(1));
    EXPECT_TRUE(repository->calls.empty());
}

TEST_F(PhonicsLinkageControllerTest, ALaterFailureKeepsTheListsAndClearsTheBookFlag)
{
    auto &linkage = open();
    repository->scripts[kBook] = [](const Json &) -> Json { throw fake::refused(); };
    repository->scripts[kOther] = repository->scripts[kBook];
    // The refusal does not come out of the awaited call. The words stay, and so does page 2, so a
    // later try asks for the page that failed.
    test::await(linkage.loadMoreBook());
    test::await(linkage.loadMoreOther());
    EXPECT_EQ(namesOf(value().bookWords), (std::vector<QString>{"shop", "she"}));
    EXPECT_EQ(value().bookPageNo, 2);
    EXPECT_FALSE(value().bookLoading);
    // Unlike a failed first load, a failed later page leaves the state a value and the page
    // usable.
    EXPECT_TRUE(state().hasValue());
}

TEST_F(PhonicsLinkageControllerTest, OneCardIsSelectedOverBothLists)
{
    auto &linkage = open();
    // Book card 1 is selected first, then other card 0: the second choice sets the book index back
    // to -1.
    linkage.selectBookWord(1);
    linkage.selectOtherWord(0);
    EXPECT_EQ(value().bookSelectIndex, -1);
    EXPECT_EQ(value().otherSelectIndex, 0);
}

TEST(PhonicsLinkageArgsTest, TheQueryRoundTripsAndTakesEitherAlphabet)
{
    router::PhonicsLinkageArgs args;
    // "?>" and "~" give '/' and '+' in the standard alphabet.
    args.phonicsSplitData = core::BookUnitWordsPhonicsDataBean::fromJson(
        Json{{"letterSplitDataList", Json::array({{{"wordsLetter", "?>?>~~"}, {"letterSymbol", "ʃ"}}})}});
    args.wordName = QStringLiteral("ship");
    args.bookId = 7;
    args.type = router::WordLearningType::exam;
    // The type and all other arguments must survive the way into the query and back, compared as a
    // whole.
    const auto query = queryOf(args.toQuery());
    EXPECT_EQ(router::PhonicsLinkageArgs::fromQuery(query), args);

    const QByteArray json = QByteArray::fromStdString(args.phonicsSplitData.toJson().dump());
    const QString standard = QString::fromLatin1(json.toBase64());
    // Makes sure the sample tells the alphabets apart. The low six bits of "?" are 63 and those of
    // ">" and "~" are 62, so whichever lands on the third byte of a group gives '/' or '+'.
    // Without such a character both encodings could look alike and the check below would prove
    // nothing.
    ASSERT_TRUE(standard.contains(QLatin1Char('/')) || standard.contains(QLatin1Char('+')));
    auto standardQuery = query;
    standardQuery[QStringLiteral("phonicsSplitData")] = standard;
    EXPECT_EQ(router::PhonicsLinkageArgs::fromQuery(standardQuery).phonicsSplitData, args.phonicsSplitData);

    auto badType = query;
    badType[QStringLiteral("type")] = QStringLiteral("x");
    // A type that cannot be read becomes textbook; the exam type set above is not kept.
    EXPECT_EQ(router::PhonicsLinkageArgs::fromQuery(badType).type, router::WordLearningType::textbook);
}

} // namespace
} // namespace movra::features::wordbook::phonics_linkage
