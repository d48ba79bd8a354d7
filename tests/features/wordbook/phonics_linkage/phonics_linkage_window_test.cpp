// The phonics linkage page in the application's router, signed in against
// the in-process stand-in, sounds on the engine's fake players: the board
// of "cake" with its bracket, the two lists with one selected card between
// them, the load-more button, a piece whose clip never sounds, a split
// without pieces, and the loading and error views. With
// MOVRA_SCREENSHOT_DIR set, screenshots go there.

#include "features/wordbook/phonics_linkage/phonics_linkage_page.h"
#include "features/wordbook/phonics_linkage/phonics_linkage_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include "core/theme/qml_theme.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QQuickItem>

#include <algorithm>

namespace movra::features::wordbook::phonics_linkage {
namespace {

using platform::Json;

constexpr qint64 kCakeBook = 102;
constexpr const char *kBookList = "superPhonics/detailBookWordList";
constexpr const char *kOtherList = "superPhonics/detailNotBookWordList";

class PhonicsLinkageWindowTest : public test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerPhonicsLinkageQml(engine, app); },
                     test::WindowSound::fakePlayersOverLoopback);
    }
    void TearDown() override
    {
        server->clearRules();
        returnHome(QStringLiteral("phonicsLinkagePage"));
    }

    // "cake" as the learn step opens it: the stand-in's split of the word.
    router::PhonicsLinkageArgs cake()
    {
        auto repository = app.read(wordBookRepositoryProvider);
        qint64 id = 0;
        for (const auto &word : movra::test::await(repository->getWordsListByCourseId(1025)).data) {
            const Json json = word.toJson();
            if (json.value("wordName", std::string()) == "cake")
                id = json.value("wordsBasicId", qint64(0));
        }
        const auto detail = movra::test::await(repository->wordsSearchDetail(id)).data;
        router::PhonicsLinkageArgs args;
        args.phonicsSplitData = detail.exercisePhonicsSplitData.value_or(core::BookUnitWordsPhonicsDataBean{});
        args.wordName = QStringLiteral("cake");
        args.bookId = kCakeBook;
        args.type = router::WordLearningType::unit;
        return args;
    }

    PhonicsLinkagePage *open(const router::PhonicsLinkageArgs &args, bool waitForData = true)
    {
        PhonicsLinkagePage *page =
            openPage<PhonicsLinkagePage>(args.toLocation(router::PhonicsLinkageArgs::path()),
                                         QStringLiteral("phonicsLinkagePage"));
        if (page && waitForData && !scene.waitFor(QStringLiteral("phonicsLinkageContent"), 10'000))
            ADD_FAILURE() << "no content";
        return page;
    }

    static PhonicsLinkageState shown(PhonicsLinkagePage *page) { return page->shownState().value_or(PhonicsLinkageState{}); }

    int calls(const char *path) const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    void shoot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR");
        // Once the cross-fade has left one view of the three.
        EXPECT_TRUE(movra::test::runUntil([this] {
            std::size_t views = 0;
            for (const char *view : {"pageLoading", "appErrorState", "phonicsLinkageContent"})
                views += scene.findAll(QString::fromLatin1(view)).size();
            return views == 1;
        }));
        if (!dir.isEmpty()) {
            EXPECT_TRUE(scene.screenshotEverySize(dir, name));
        }
    }
    // Scrolls the page's lazy list from its top, half a view at a time,
    // until a built item of that name passes `pick`; that item, or null
    // once the list's end is in view without one.
    QQuickItem *reveal(const QString &name, const std::function<bool(QQuickItem *)> &pick = {})
    {
        auto *list = qobject_cast<QQuickItem *>(scene.find(QStringLiteral("phonicsLinkageContent")));
        if (!list)
            return nullptr;
        for (double y = list->property("originY").toDouble();; y += list->height() / 2) {
            // A list view's origin and height move as its rows are built.
            const double top = list->property("originY").toDouble();
            const double most = std::max(top, top + list->property("contentHeight").toDouble() - list->height());
            list->setProperty("contentY", std::clamp(y, top, most));
            scene.window.update();
            EXPECT_TRUE(scene.waitForFrame());
            for (QQuickItem *item : scene.findAll(name)) {
                if (!pick || pick(item))
                    return item;
            }
            if (y >= most)
                return nullptr;
        }
    }
    // Brings that item a third down the view, then taps it until `done`.
    void tapUntil(const QString &name, const std::function<bool(QQuickItem *)> &pick, const std::function<bool()> &done)
    {
        QQuickItem *item = reveal(name, pick);
        ASSERT_TRUE(item) << name.toStdString();
        auto *list = qobject_cast<QQuickItem *>(scene.find(QStringLiteral("phonicsLinkageContent")));
        const double y = item->mapToItem(list->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        const double top = list->property("originY").toDouble();
        const double most = std::max(top, top + list->property("contentHeight").toDouble() - list->height());
        list->setProperty("contentY", std::clamp(y - list->height() / 3, top, most));
        scene.window.update();
        EXPECT_TRUE(scene.waitForFrame());
        const auto items = scene.findAll(name);
        const auto at = std::find(items.begin(), items.end(), item);
        ASSERT_NE(at, items.end()) << name.toStdString() << " left the view";
        EXPECT_TRUE(scene.tapUntil(name, std::size_t(at - items.begin()), done)) << name.toStdString();
    }
    void tapUntil(const QString &name, const std::function<bool()> &done) { tapUntil(name, {}, done); }
    // The card of `index` in list 1 (the book's) or 2.
    static std::function<bool(QQuickItem *)> card(int list, int index)
    {
        return [list, index](QQuickItem *item) {
            return item->property("list").toInt() == list && item->property("at").toInt() == index;
        };
    }
};

TEST_F(PhonicsLinkageWindowTest, CakeShowsItsBracketAndOneSelectedCardAcrossBothLists)
{
    PhonicsLinkagePage *page = open(cake());
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("phonicsLinkageBracket0")));
    EXPECT_FALSE(scene.find(QStringLiteral("phonicsLinkageBracket1")));

    // The split vowel: from the centre of "a" to the centre of "e".
    QQuickItem *a = scene.find(QStringLiteral("phonicsLinkageTile1"));
    QQuickItem *e = scene.find(QStringLiteral("phonicsLinkageTile3"));
    QQuickItem *bracket = scene.find(QStringLiteral("phonicsLinkageBracket0"));
    ASSERT_TRUE(a && e && bracket);
    EXPECT_NEAR(bracket->x(), a->x() + a->width() / 2, 0.01);
    EXPECT_NEAR(bracket->x() + bracket->width(), e->x() + e->width() / 2, 0.01);
    EXPECT_TRUE(scene.find(QStringLiteral("phonicsLinkageTile0"))->property("highlighted").toBool());
    // The lesson video's picture opens the book list's video.
    QString opened;
    page->setVideoOpener([&opened](QString url) { opened = std::move(url); });
    tapUntil(QStringLiteral("phonicsLessonPicture"), [&] { return !opened.isEmpty(); });
    EXPECT_EQ(opened, shown(page).videoUrl);

    const PhonicsLinkageState first = shown(page);
    ASSERT_FALSE(first.bookWords.empty());
    ASSERT_FALSE(first.otherWords.empty());
    EXPECT_EQ(scene.textOf(QStringLiteral("phonicsTipPhonics")), first.configTextPhonics);
    EXPECT_EQ(scene.textOf(QStringLiteral("phonicsOtherSectionTitle")),
              QStringLiteral("其他词书同类词(%1)").arg(first.totalSize));
    shoot(QStringLiteral("phonics-board"));

    // A card of the book list, then one of the other list: one selected
    // card, and each card's word sounds with the header's icon lit.
    const struct
    {
        int list;
        int card;
        int book;
        int other;
        QString voice;
    } taps[] = {
        {1, 0, 0, -1, first.bookWords[0].wordVoiceEn.value_or(QString())},
        {2, 0, -1, 0, first.otherWords[0].wordVoiceEn.value_or(QString())},
        {1, 1, 1, -1, first.bookWords.size() > 1 ? first.bookWords[1].wordVoiceEn.value_or(QString()) : QString()},
    };
    for (const auto &tap : taps) {
        SCOPED_TRACE(tap.list * 100 + tap.card);
        if (tap.voice.isEmpty())
            continue;
        const qsizetype heard = log->calls.size();
        tapUntil(QStringLiteral("phonicsWordCard"), card(tap.list, tap.card), [&] {
            return shown(page).bookSelectIndex == tap.book && shown(page).otherSelectIndex == tap.other;
        });
        ASSERT_TRUE(movra::test::runUntil([&] {
            return log->calls.mid(heard).filter(QStringLiteral("load ")).size() == 1 && page->wordPlaying();
        }));
        EXPECT_TRUE(log->calls.mid(heard).filter(QStringLiteral("load ")).front().contains(
            QUrl(tap.voice).path().section(QLatin1Char('/'), -1)));
        const auto cards = scene.findAll(QStringLiteral("phonicsWordCard"));
        int selected = 0;
        for (QQuickItem *card : cards)
            selected += card->property("selected").toBool() ? 1 : 0;
        EXPECT_EQ(selected, 1);
        EXPECT_TRUE(scene.find(QStringLiteral("phonicsHeaderSound"))->property("isPlaying").toBool());
    }
    shoot(QStringLiteral("phonics-selected"));
    players.back()->finish();
    EXPECT_TRUE(movra::test::runUntil([&] { return !page->wordPlaying(); }));

    // Big words: tiles of 164 rpx, 5 rpx apart (half a pixel per rpx); the
    // taller header keeps the list at its top.
    QQuickItem *list = scene.find(QStringLiteral("phonicsLinkageContent"));
    list->setProperty("contentY", list->property("originY"));
    const double headerWas = list->property("originY").toDouble();
    core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, true);
    ASSERT_TRUE(movra::test::runUntil([&] { return a->width() == 82; }));
    EXPECT_DOUBLE_EQ(e->x() - a->x(), 2 * (82 + 2.5));
    EXPECT_TRUE(movra::test::runUntil([&] {
        scene.window.update();
        return list->property("originY").toDouble() < headerWas &&
               list->property("contentY").toDouble() == list->property("originY").toDouble();
    }));
    shoot(QStringLiteral("phonics-big-words"));
}

TEST_F(PhonicsLinkageWindowTest, APieceReloadsBothListsAndTheButtonFollowsTheHaveNextFlag)
{
    PhonicsLinkagePage *page = open(cake());
    ASSERT_TRUE(page);
    // "c" has one page in its book: no button there.
    ASSERT_EQ(shown(page).bookHaveNextPage, 0);
    const QString bookMore = QStringLiteral("phonicsBookSectionMore");
    EXPECT_TRUE(reveal(QStringLiteral("phonicsBookSection")));
    EXPECT_TRUE(reveal(QStringLiteral("phonicsOtherSection")));
    EXPECT_FALSE(reveal(bookMore));

    // "a" sounds its clip and reloads both lists, with further pages.
    const int book = calls(kBookList);
    const int other = calls(kOtherList);
    const qsizetype heard = log->calls.size();
    tapUntil(QStringLiteral("phonicsLinkageTile1"),
             [&] { return shown(page).playLetterSplitIndex == 1 && shown(page).bookHaveNextPage == 1
                          && shown(page).bookPageNo == 2 && shown(page).otherPageNo == 2; });
    EXPECT_EQ(calls(kBookList), book + 1);
    EXPECT_EQ(calls(kOtherList), other + 1);
    EXPECT_TRUE(log->calls.mid(heard).filter(QStringLiteral("load ")).value(0).contains(QStringLiteral("assets/man/")));
    EXPECT_TRUE(scene.find(QStringLiteral("phonicsLinkageTile1"))->property("highlighted").toBool());
    EXPECT_TRUE(scene.find(QStringLiteral("phonicsLinkageTile3"))->property("highlighted").toBool())
        << "the bracket's group";
    // The selected piece again: its clip once more, no reload.
    const qsizetype again = log->calls.size();
    tapUntil(QStringLiteral("phonicsLinkageTile1"),
             [&] { return !log->calls.mid(again).filter(QStringLiteral("load ")).isEmpty(); });
    movra::test::processPending();
    EXPECT_EQ(calls(kBookList), book + 1);
    EXPECT_EQ(calls(kOtherList), other + 1);

    // A held book page: the button reads "加载中..." until it arrives.
    rule(Json{{"path", kBookList}, {"hold", "more"}, {"times", 1}});
    ASSERT_TRUE(reveal(bookMore));
    const std::size_t before = shown(page).bookWords.size();
    tapUntil(bookMore, [&] { return scene.textOf(bookMore) == QStringLiteral("加载中..."); });
    shoot(QStringLiteral("phonics-loading-more"));
    server->release("more");
    EXPECT_TRUE(movra::test::runUntil([&] { return shown(page).bookWords.size() > before; }, 10'000));
    // The further page's first card follows the first page's.
    EXPECT_TRUE(reveal(QStringLiteral("phonicsWordCard"), card(1, int(before))));
    EXPECT_FALSE(shown(page).bookLoading);

    // The other list's button loads its next page.
    ASSERT_TRUE(reveal(QStringLiteral("phonicsOtherSectionMore")));
    const std::size_t others = shown(page).otherWords.size();
    tapUntil(QStringLiteral("phonicsOtherSectionMore"), [&] { return shown(page).otherWords.size() > others; });
}

TEST_F(PhonicsLinkageWindowTest, ASplitWithoutPiecesShowsTheHeaderAlone)
{
    router::PhonicsLinkageArgs args;
    args.wordName = QStringLiteral("tea");
    args.bookId = kCakeBook;
    const int book = calls(kBookList);
    PhonicsLinkagePage *page = open(args);
    ASSERT_TRUE(page);
    EXPECT_EQ(scene.textOf(QStringLiteral("phonicsHeadword")), QStringLiteral("tea"));
    EXPECT_EQ(scene.textOf(QStringLiteral("phonicsPhonetic")), QStringLiteral("//"));
    EXPECT_FALSE(scene.find(QStringLiteral("phonicsLinkageTile0")));
    EXPECT_EQ(scene.find(QStringLiteral("phonicsBoard"))->height(), 0);
    EXPECT_EQ(scene.textOf(QStringLiteral("phonicsTipText")), QString());
    EXPECT_FALSE(scene.find(QStringLiteral("phonicsBookSection")));
    EXPECT_FALSE(scene.find(QStringLiteral("phonicsOtherSection")));
    EXPECT_EQ(calls(kBookList), book);
    // The header without a sound plays nothing.
    const qsizetype heard = log->calls.size();
    page->playHeadWord();
    movra::test::processPending();
    EXPECT_EQ(log->calls.size(), heard);
}

TEST_F(PhonicsLinkageWindowTest, APieceWhoseClipNameLeavesTheFolderSelects)
{
    router::PhonicsLinkageArgs args = cake();
    auto pieces = args.phonicsSplitData.letterSplitDataList.value();
    pieces[2].letterSymbolFile = QStringLiteral("../../x");
    args.phonicsSplitData.letterSplitDataList = pieces;
    PhonicsLinkagePage *page = open(args);
    ASSERT_TRUE(page);
    const qsizetype heard = log->calls.size();
    tapUntil(QStringLiteral("phonicsLinkageTile2"), [&] { return shown(page).playLetterSplitIndex == 2; });
    EXPECT_TRUE(scene.find(QStringLiteral("phonicsLinkageTile2"))->property("highlighted").toBool());
    // The name reaches the engine as it came, whose asset rule refuses it
    // (the real engine's clip test); the selection came all the same.
    EXPECT_EQ(log->calls.mid(heard).filter(QStringLiteral("load ")),
              QStringList{QStringLiteral("load assets/man/../../x.mp3 at 0")});
}

TEST_F(PhonicsLinkageWindowTest, APieceWhoseClipDoesNotSoundIsSelectedAfterTheWaitOnTheProcessClock)
{
    PhonicsLinkagePage *page = open(cake());
    ASSERT_TRUE(page);
    // A first piece makes the page's player; from then on clips never load.
    page->tapLetter(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(page).playLetterSplitIndex == 1; }, 10'000));
    ASSERT_FALSE(players.empty());
    for (auto *player : players)
        player->holdLoads = true;
    platform::FakeClock &clock = runOnFakeClock(QDateTime::currentMSecsSinceEpoch());
    const qsizetype heard = log->calls.size();
    page->tapLetter(0);
    ASSERT_TRUE(
        movra::test::runUntil([&] { return !log->calls.mid(heard).filter(QStringLiteral("load ")).isEmpty(); }));
    movra::test::processPending();
    clock.advance(PhonicsLinkagePage::kSelectionWait - std::chrono::milliseconds(1));
    movra::test::processPending();
    EXPECT_EQ(shown(page).playLetterSplitIndex, 1) << "selected before its clip or its wait";
    clock.advance(std::chrono::milliseconds(1));
    movra::test::processPending();
    EXPECT_EQ(shown(page).playLetterSplitIndex, 0);
    for (auto *player : players)
        player->releaseLoad();
    leaveFakeClock();
}

TEST_F(PhonicsLinkageWindowTest, TheLoadingViewStaysUntilTheFirstPagesArrive)
{
    rule(Json{{"path", kBookList}, {"hold", "first"}, {"times", 1}});
    PhonicsLinkagePage *page = open(cake(), false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return server->waitingAtHolds()["first"] == 1; }, 10'000));
    EXPECT_TRUE(page->state().isLoading);
    EXPECT_FALSE(scene.find(QStringLiteral("phonicsLinkageContent")));
    shoot(QStringLiteral("phonics-loading"));
    server->release("first");
    EXPECT_TRUE(scene.waitFor(QStringLiteral("phonicsLinkageContent"), 10'000));
}

TEST_F(PhonicsLinkageWindowTest, AFailedFirstLoadShowsTheErrorViewAndItsRetryLoads)
{
    rule(Json{{"path", kOtherList}, {"code", 500}, {"msg", "服务繁忙"}});
    PhonicsLinkagePage *page = open(cake(), false);
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->state().hasError; }, 10'000));
    EXPECT_FALSE(scene.find(QStringLiteral("phonicsLinkageContent")));
    shoot(QStringLiteral("phonics-error"));
    server->clearRules();
    page->retry();
    EXPECT_TRUE(scene.waitFor(QStringLiteral("phonicsLinkageContent"), 10'000));
    EXPECT_TRUE(page->shownState().has_value());
}

} // namespace
} // namespace movra::features::wordbook::phonics_linkage
