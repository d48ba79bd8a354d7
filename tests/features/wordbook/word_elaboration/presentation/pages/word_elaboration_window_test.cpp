// The word detail page and the exam details page in a window over the
// stand-in's entries ("apple" with every section, "cake" with two, "tea"
// with none), sounds on the engine's fake players, the tab scroll on a
// FakeClock.

#include "features/wordbook/word_elaboration/presentation/pages/word_exam_details_page.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_page.h"
#include "features/wordbook/word_elaboration/presentation/pages/word_elaboration_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include "core/theme/app_colors.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace movra::features::wordbook::word_elaboration {
namespace {

using Page = WordElaborationPage;

// Adds to the shared window fixture the ids of the sample words, the ways to open both pages, and
// waits for their content. The call log that the sound checks read is cumulative, so a test that
// needs to know what one action caused remembers the log's size first.
class WordElaborationWindowTest : public test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // The meaning card reads its providers from the word-tap scope.
        shared::WordTapScope::setContainer(&app);
        // The QML types are registered in the callback that receives the engine, so that they
        // exist by the time the routes of this feature are opened.
        showSignedIn([this](QQmlEngine &engine) { registerWordElaborationQml(engine, app); },
                     test::WindowSound::fakePlayersOverLoopback);
        // Fills the name-to-id map from course 1015. The route takes an id, while the tests speak
        // of words by name.
        const auto words = movra::test::await(app.read(wordBookRepositoryProvider)->getWordsListByCourseId(1015)).data;
        for (const auto &word : words) {
            const auto json = word.toJson();
            ids[QString::fromStdString(json.value("wordName", std::string()))] = json.value("wordsBasicId", qint64(0));
        }
    }

    // The scope was given the address of app in SetUp; clearing it keeps that pointer from
    // outlasting the test.
    void TearDown() override { shared::WordTapScope::setContainer(nullptr); }

    // Screenshots once the skeleton has faded out.
    void screenshots(const QString &name)
    {
        EXPECT_TRUE(movra::test::runUntil(
            [this] { return scene.findAll(QStringLiteral("wordElaborationSkeleton")).empty(); }, 5'000));
        scene.screenshotEverySize(QStringLiteral(MOVRA_ELABORATION_SCREENSHOT_DIR), name);
    }

    // Opens the page and waits for its entry. On a timeout it records a failure but still returns
    // the page, and null means that the page itself did not open, so callers assert on the
    // pointer.
    Page *openWord(const QString &word)
    {
        Page *page = openPage<Page>(QStringLiteral("/wordbook/elaboration?bookWordId=%1").arg(ids[word]),
                                    QStringLiteral("wordElaborationPage"));
        if (page && !movra::test::runUntil([page] { return page->state().hasValue; }, 10'000))
            ADD_FAILURE() << "no entry for " << word.toStdString();
        return page;
    }

    // Works like openWord for the exam details. The type goes into the route exactly as given,
    // upper and lower case included, and one of the tests depends on that.
    WordExamDetailsPage *openDetails(const QString &word, const QString &type)
    {
        auto *page = openPage<WordExamDetailsPage>(
            QStringLiteral("/wordbook/elaboration-details?bookWordId=%1&type=%2").arg(ids[word]).arg(type),
            QStringLiteral("wordExamDetailsPage"));
        if (page && !movra::test::runUntil([page] { return page->state().hasValue; }, 10'000))
            ADD_FAILURE() << "no details for " << word.toStdString();
        return page;
    }

    // The first item named `name` under `root` (itself included).
    static QQuickItem *under(QQuickItem *root, const QString &name)
    {
        // Accepting null lets lookups be nested, as in under(scene.find(a), b): a missing outer
        // item gives null instead of a crash.
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        // Goes depth first through the visual children, so a match deep inside the first child
        // wins over a direct second child.
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = under(child, name))
                return found;
        }
        return nullptr;
    }

    // Tells whether an icon inside a given row shows the playing state. It is false as well when
    // the row or the icon is missing, so a negative check alone does not prove that the icon
    // exists; the tests pair it with positive ones.
    bool playingLook(const QString &item, const QString &icon) const
    {
        QQuickItem *shown = under(scene.find(item), icon);
        return shown && shown->property("isPlaying").toBool();
    }

    // Waits for the one content view (an earlier one fades out first) to
    // lay its sections out.
    bool laidOut(Page *page)
    {
        // Four conditions must hold together. Exactly one content view rules out the moment when
        // the old and new ones overlap, and comparing its list with sectionList() makes sure that
        // the page already refers to that view's list. The height and the section positions are
        // what tab scrolling relies on.
        return movra::test::runUntil(
            [this, page] {
                const auto shown = scene.findAll(QStringLiteral("wordElaborationContent"));
                return shown.size() == 1 && page->sectionList() &&
                       under(shown.front(), QStringLiteral("wordElaborationList")) == page->sectionList() &&
                       page->sectionList()->height() > 0 && !page->sectionPositions().empty();
            },
            10'000);
    }

    // Whether a player stopped after the first `calls` calls of the log.
    bool stoppedSince(qsizetype calls) const
    {
        // Looks only at entries from position `calls` on. With a remembered size of 12, a stop at
        // position 11 is ignored and one at position 12 counts.
        return log->calls.mid(calls).contains(QStringLiteral("stop"));
    }

    std::map<QString, qint64> ids;
};

TEST_F(WordElaborationWindowTest, TabTapsScrollAndOnlyTheNewestScrollEndsTheTabScroll)
{
    // Time moves only when the test advances it, so the state in the middle of a scroll can be
    // checked without racing the animation.
    platform::FakeClock &clock = runOnFakeClock();
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    ASSERT_EQ(page->tabCount(), 8);
    auto *tabs = page->tabs()->controller();
    ASSERT_TRUE(tabs);

    // Two taps with no time between them: the second scroll starts while the first is still
    // unfinished, which makes the first one outdated.
    page->tapTab(4);
    page->tapTab(6);
    EXPECT_TRUE(page->isTabScrolling()) << "the first scroll's end leaves the flag to the newest";
    // The controller is put on the target by hand, so that any section passed on the way would
    // show as a changed index.
    tabs->select(6);
    // 150 ms leaves the newest scroll under way; the further 400 ms below, 550 in all, take it
    // past its end.
    clock.advance(std::chrono::milliseconds(150));
    EXPECT_TRUE(page->isTabScrolling());
    EXPECT_EQ(tabs->index(), 6) << "while a tap scroll runs, positions leave the tab alone";
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(page->isTabScrolling());
    // Shows that the list really moved, not just that the flag was raised and lowered.
    EXPECT_GT(page->sectionList()->property("contentY").toDouble(), 0);

    // Afterwards the tab follows the list.
    page->sectionList()->setProperty("contentY", 0.0);
    // The index was 6, so reaching 0 can only come from the list's position, now that no tap
    // scroll holds it back.
    EXPECT_EQ(tabs->index(), 0);

    // A tap on the section already at the top does not scroll.
    page->tapTab(0);
    EXPECT_FALSE(page->isTabScrolling());
    // The count is still the 2 from the taps on tabs 4 and 6, which proves that the tap on tab 0
    // started no scroll, not merely a short one.
    EXPECT_EQ(page->scrollGeneration(), 2);
    screenshots(QStringLiteral("word-elaboration-apple"));
}

TEST_F(WordElaborationWindowTest, PlayingLooksFollowTypeAndIndex)
{
    platform::FakeClock &clock = runOnFakeClock();
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    // Tab positions count from 0 in the page's order 1, 8, 3, 7, 4, 2, 5, 6, so position 5 is the
    // tab with id 2.
    page->tapTab(5); // the sentences
    // Lets the tab scroll finish on the fake clock. Without it the list would stay where it was
    // and the rows to tap could be out of the window.
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(scene.waitForFrame());

    // Taps the second slow button and waits for both type and index, since neither alone tells
    // which control plays.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("slowHalf"), 1, [page] {
        return page->playingType() == Page::SentenceSlow && page->playingIndex() == 1;
    }));
    EXPECT_TRUE(playingLook(QStringLiteral("sentence1"), QStringLiteral("slowIcon")));
    // Both halves of the row share index 1, so this one would light up too if only the index were
    // compared; the phrase with index 1 below checks the same across sections.
    EXPECT_FALSE(playingLook(QStringLiteral("sentence1"), QStringLiteral("normalIcon")));
    EXPECT_FALSE(playingLook(QStringLiteral("phrase1"), QStringLiteral("chipIcon")));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 0.5")));

    // A second play without a stop in between: the mark has to move from slow sentence 1 to normal
    // sentence 0, leaving the old icon at rest.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("normalHalf"), 0, [page] {
        return page->playingType() == Page::SentenceNormal && page->playingIndex() == 0;
    }));
    EXPECT_TRUE(playingLook(QStringLiteral("sentence0"), QStringLiteral("normalIcon")));
    EXPECT_FALSE(playingLook(QStringLiteral("sentence1"), QStringLiteral("slowIcon")));

    // A pill plays its own accent and only it animates.
    page->tapTab(0);
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("soundmarkAmerican"), 0,
                               [page] { return page->playingType() == Page::WordAmerican; }));
    EXPECT_TRUE(playingLook(QStringLiteral("soundmarkAmerican"), QStringLiteral("soundmarkIcon")));
    // Both pills play index 0, so here only the type keeps the British one still.
    EXPECT_FALSE(playingLook(QStringLiteral("soundmarkBritish"), QStringLiteral("soundmarkIcon")));
}

// A play reaches the rows of its own section only: every other section
// sees nothing playing, so that a play leaves their rows untouched.
TEST_F(WordElaborationWindowTest, APlayReachesOnlyTheSectionOfItsType)
{
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    // The audio types each tab type shows.
    const std::map<int, std::vector<int>> owned = {
        {1, {Page::WordBritish, Page::WordAmerican}}, {2, {Page::SentenceNormal, Page::SentenceSlow}},
        {3, {Page::TenseWord}}, {6, {Page::DerivativeWord}}, {7, {Page::Phrase}}, {8, {Page::ExamExample}},
    };
    // One play for each of four sections, with index 1 used where possible, so that an index
    // passed to the wrong section can't be mistaken for a default 0.
    const struct
    {
        int type;
        int index;
    } plays[] = {{Page::WordBritish, 0}, {Page::SentenceSlow, 1}, {Page::Phrase, 1}, {Page::ExamExample, 0}};
    for (const auto &play : plays) {
        SCOPED_TRACE(play.type);
        // Calls the page directly instead of tapping, so no section has to be scrolled into view
        // first.
        page->playItem(play.type, play.index);
        ASSERT_TRUE(movra::test::runUntil([&] { return page->playingType() == play.type; }));
        int reached = 0;
        for (int i = 0; i < page->tabCount(); ++i) {
            QQuickItem *frame = scene.find(QStringLiteral("section%1").arg(i));
            ASSERT_TRUE(frame);
            // The frame carries the section's view in its "item" property; the playing properties
            // are read from that view, not from the frame.
            const auto *view = frame->property("item").value<QQuickItem *>();
            ASSERT_TRUE(view);
            const int tabType = frame->property("tab").toMap().value(QStringLiteral("type")).toInt();
            const auto types = owned.find(tabType);
            // The tabs with ids 4 and 5 have no entry in the table because they own no audio type;
            // for them this is false for every play.
            const bool mine = types != owned.end() &&
                              std::count(types->second.begin(), types->second.end(), play.type) > 0;
            SCOPED_TRACE(tabType);
            // A view without this property counts as showing 0. For phrase 1, the section with id
            // 7 must show the phrase type and index 1, while the others show 0 and, where they
            // have an index, -1.
            const QVariant shownType = view->property("playingType");
            const QVariant shownIndex = view->property("playingIndex");
            EXPECT_EQ(shownType.isValid() ? shownType.toInt() : 0, mine ? play.type : 0);
            if (shownIndex.isValid()) {
                EXPECT_EQ(shownIndex.toInt(), mine ? play.index : -1);
            }
            reached += mine;
        }
        // Makes sure that the play was matched with a section at all. If no tab owned the type,
        // the checks in the loop would pass with everything expected to be silent.
        EXPECT_EQ(reached, 1);
    }
}

// A tap reaches the player before the playing mark changes the views: the
// mark's bindings do not delay the sound.
TEST_F(WordElaborationWindowTest, APlayReachesThePlayerBeforeTheMarkChanges)
{
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    // Covers a first play and two that replace a running one, as the order must hold in both
    // situations.
    const struct
    {
        int type;
        int index;
    } plays[] = {{Page::WordBritish, 0}, {Page::WordAmerican, 0}, {Page::SentenceNormal, 2}};
    for (const auto &play : plays) {
        SCOPED_TRACE(play.type);
        // Clips loaded by an earlier play stay in the log, so the search below starts here;
        // otherwise an old load would satisfy the check.
        const qsizetype before = log->calls.size();
        // Stays empty until the mark for this play changes and then keeps the first answer, so a
        // later signal can't turn a late load into a pass.
        std::optional<bool> loadedAtMark;
        // The slot runs inside the signal's emission, as sender and receiver share a thread, so it
        // sees the log exactly as it stands when the mark changes. Polling afterwards would lose
        // that order.
        const auto watch = QObject::connect(page, &Page::playingChanged, page, [&] {
            if (page->playingType() == play.type && !loadedAtMark)
                loadedAtMark = std::any_of(log->calls.begin() + before, log->calls.end(),
                                           [](const QString &call) { return call.startsWith(QStringLiteral("load ")); });
        });
        page->playItem(play.type, play.index);
        EXPECT_TRUE(movra::test::runUntil([&] { return loadedAtMark.has_value(); }));
        // The lambda holds references to variables of this loop pass, so it has to be disconnected
        // before they go out of scope.
        QObject::disconnect(watch);
        // An empty optional also differs from true, so a mark that never came fails here as well
        // as a mark that came too early.
        EXPECT_EQ(loadedAtMark, std::optional<bool>(true)) << "the mark changed before the player had the clip";
    }
}

// An exam item plays the clip of its own index in the exam tab shown.
TEST_F(WordElaborationWindowTest, ExamItemsPlayTheClipOfTheTabShown)
{
    platform::FakeClock &clock = runOnFakeClock();
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    page->tapTab(1); // the exam section
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(scene.waitForFrame());
    // Consecutive rows switch to another exam tab, and the last two use the same index: 1 is exam
    // clip 2 in tab 0 but passage clip 2 in tab 2. A clip chosen from a tab left earlier would
    // carry the wrong name.
    const struct
    {
        int examTab;
        const char *item;
        int index;
        const char *clip;
    } cases[] = {
        {1, "examSense0", 0, "elab_apple_exam_4.mp3"},
        {0, "examSense1", 1, "elab_apple_exam_2.mp3"},
        {2, "examBook1", 1, "elab_apple_book_2.mp3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        // The exam bar's tabs come after the page bar's.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab%1").arg(c.examTab), 1, [&] {
            // Waits until the content has the tapped tab and the wanted row exists; tapping only
            // changes the bar at first, and invoking a row too soon could reach the old content.
            QQuickItem *content = scene.find(QStringLiteral("examContent"));
            return content && content->property("tabIndex").toInt() == c.examTab && scene.find(item);
        }));
        const qsizetype before = log->calls.size();
        // Emits the row's own signal, so the test covers the path from the row to the player
        // without depending on where the row lies in the window.
        QMetaObject::invokeMethod(scene.find(item), "played");
        ASSERT_TRUE(movra::test::runUntil([&] {
            // Type and index may already match from the row before, as both of the last two use
            // index 1. The fresh load entry is what proves that this play happened.
            return page->playingType() == Page::ExamExample && page->playingIndex() == c.index
                   && !log->calls.mid(before).filter(QStringLiteral("load ")).isEmpty();
        }));
        const QString loaded = log->calls.mid(before).filter(QStringLiteral("load ")).front();
        EXPECT_TRUE(loaded.contains(QLatin1String(c.clip))) << loaded.toStdString();
    }
}

TEST_F(WordElaborationWindowTest, PhrasesAndDerivativesAreNumberedInOrder)
{
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    for (const QString &row : {QStringLiteral("phrase"), QStringLiteral("derivative")}) {
        for (int i = 0; i < 2; ++i) {
            // Searches inside the given row only, because the same "rowNumber" name is used in
            // both sections.
            QQuickItem *number = under(scene.find(row + QString::number(i)), QStringLiteral("rowNumber"));
            ASSERT_TRUE(number) << row.toStdString() << i;
            // The rows are named from 0 but numbered from 1: "phrase0" shows 1 and "phrase1" shows
            // 2. The derivatives start again at 1.
            EXPECT_EQ(number->property("number").toInt(), i + 1) << row.toStdString() << i;
        }
    }
}

TEST_F(WordElaborationWindowTest, ANewSectionCountResetsTheTabsAndExamTabTapsStopTheSound)
{
    platform::FakeClock &clock = runOnFakeClock();
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    // Kept in a QPointer because the page may delete this controller when it makes a new one; the
    // pointer then turns null instead of dangling.
    QPointer<shared::TabController> first = page->tabs()->controller();
    // Moves off tab 0 so that the reset to 0 below is visible. Index 3 would also lie outside the
    // two tabs of "cake".
    first->select(3);

    page->setBookWordId(ids[QStringLiteral("cake")]);
    // The tab count is part of the wait because hasValue alone could still be true for the entry
    // of the previous word.
    ASSERT_TRUE(movra::test::runUntil([page] { return page->state().hasValue && page->tabCount() == 2; }));
    ASSERT_NE(page->tabs()->controller(), first.data());
    EXPECT_EQ(page->tabs()->controller()->index(), 0);

    page->setBookWordId(ids[QStringLiteral("apple")]);
    ASSERT_TRUE(movra::test::runUntil([page] { return page->state().hasValue && page->tabCount() == 8; }));
    ASSERT_TRUE(laidOut(page));
    page->tapTab(1); // the exam section
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(scene.waitForFrame());
    // Starts the sound by address, without a row, so that only the tap on the exam bar can be what
    // stops it.
    page->play(QStringLiteral("%1static/audio/elab_apple_exam_1.mp3").arg(QString::fromStdString(server->baseUrl())),
               Page::ExamExample, 0);
    ASSERT_TRUE(movra::test::runUntil([page] { return page->playingType() == Page::ExamExample; }));
    // The exam bar's second tab ("tab1" after the page bar's).
    const qsizetype before = log->calls.size();
    // Repeats the tap until a stop is logged after `before`, so stops from opening or switching
    // words don't count.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab1"), 1, [this, before] { return stoppedSince(before); }));
    EXPECT_TRUE(movra::test::runUntil([page] { return page->playingType() == Page::None; }));
    EXPECT_FALSE(scene.findAll(QStringLiteral("examStatCard")).empty()) << "the second tab has statistics";
}

TEST_F(WordElaborationWindowTest, NoSectionsShowNoTabBarAndATappedRunOpensTheCard)
{
    Page *tea = openWord(QStringLiteral("tea"));
    ASSERT_TRUE(tea);
    EXPECT_EQ(tea->tabCount(), 0);
    // With no tabs there is no controller either, so code that uses it must expect null.
    EXPECT_EQ(tea->tabs()->controller(), nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordElaborationContent")));
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordElaborationTabs")).empty());
    EXPECT_TRUE(scene.findAll(QStringLiteral("section0")).empty());
    // The first page is closed before the next word opens, so the lookups by name below can't find
    // items of "tea".
    returnHome(QStringLiteral("wordElaborationPage"));

    Page *cake = openWord(QStringLiteral("cake"));
    ASSERT_TRUE(cake);
    ASSERT_TRUE(laidOut(cake));
    // "cake" has the ids 1 and 2, so position 1 is its sentences, which hold the coloured runs to
    // tap.
    cake->tapTab(1);
    // This test leaves the clock real, so it waits for the scroll to end instead of advancing
    // time.
    ASSERT_TRUE(movra::test::runUntil([cake] { return !cake->isTabScrolling(); }, 5'000));
    // The card reads its providers from the container set in SetUp; the tap is repeated until the
    // card is found.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("colorRun1"), 0,
                               [this] { return scene.find(QStringLiteral("wordMeaningCard")) != nullptr; }));
    screenshots(QStringLiteral("word-elaboration-cake-card"));
}

TEST_F(WordElaborationWindowTest, AFailedEntryShowsTheErrorViewWhoseRetryShowsThePage)
{
    // Counts the requests for an entry that reached the server so far. It reads a new copy of the
    // call list on each use, so two results can be compared.
    const auto entryCalls = [this] {
        const auto calls = server->calls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const auto &call) { return call.path == "bookV2/wordDictionaryDetail"; });
    };
    // The rule has to be in place before the page opens, as the entry is requested on opening.
    rule({{"path", "bookV2/wordDictionaryDetail"}, {"code", 500}, {"msg", "服务器开小差了"}});
    // Does not use openWord, which would wait for a value and record its absence as a failure.
    Page *cake = openPage<Page>(QStringLiteral("/wordbook/elaboration?bookWordId=%1").arg(ids[QStringLiteral("cake")]),
                                QStringLiteral("wordElaborationPage"));
    ASSERT_TRUE(cake);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("retryButton"), 10'000));
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordElaborationContent")).empty());
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordElaborationTabs")).empty());
    screenshots(QStringLiteral("word-elaboration-error"));
    const auto failed = entryCalls();
    // At least one, not exactly one: the test leaves open how many attempts are made before the
    // error view shows.
    EXPECT_GE(failed, 1);

    // The rule goes before the tap; in the other order the retry could meet the same error again.
    server->clearRules();
    scene.tap(QStringLiteral("retryButton"));
    ASSERT_TRUE(laidOut(cake));
    // A higher count proves that the retry asked the server again and did not just redraw the
    // page.
    EXPECT_GT(entryCalls(), failed);
    EXPECT_EQ(cake->tabCount(), 2);
    EXPECT_TRUE(scene.waitGone(QStringLiteral("appErrorState")));
}

// Tabs and the media row in the page's own sizes: labels no larger than a
// section's title, from the cards' edge, the underline under the label; the
// video cover and the picture as on the phone, the picture filling its box.
TEST_F(WordElaborationWindowTest, TabsAndMediaKeepThePagesSizesAtEverySize)
{
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    // Turns an item's own rectangle into scene coordinates, so that items with different parents
    // can be compared.
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const auto pixelSize = [](QQuickItem *text) { return text->property("font").value<QFont>().pixelSize(); };
    // Filled in the first pass only, so the first window size is the measure for the later ones
    // and must stay the phone's.
    std::optional<QSizeF> phoneCover;
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        // Everything is looked up again after the resize, since a layout for another width may
        // replace its items. The nested lookups pass null along, and the one assertion below
        // catches whichever is missing.
        QQuickItem *bar = scene.find(QStringLiteral("elaborationTabBar"));
        QQuickItem *firstTab = under(bar, QStringLiteral("tab0"));
        QQuickItem *label = under(firstTab, QStringLiteral("tabLabel"));
        QQuickItem *line = under(firstTab, QStringLiteral("underlineBar"));
        QQuickItem *title = scene.find(QStringLiteral("sectionTitleText"));
        QQuickItem *cover = scene.find(QStringLiteral("wordMediaCover"));
        QQuickItem *box = scene.find(QStringLiteral("wordMediaImage"));
        QQuickItem *picture = scene.find(QStringLiteral("wordMediaPicture"));
        ASSERT_TRUE(label && line && title && cover && box && picture);
        const auto cards = page->sectionList()->property("contentItem").value<QQuickItem *>()->childItems();
        ASSERT_FALSE(cards.isEmpty());

        EXPECT_LE(pixelSize(label), pixelSize(title));
        // Compares the label itself, not the tab around it, with the card's left edge, allowing
        // two pixels for rounding and glyph spacing.
        EXPECT_NEAR(sceneRect(label).left(), cards.front()->mapToScene(QPointF()).x(), 2.0);
        // Scene y grows downwards, so the underline's top must be at or below the label's bottom.
        EXPECT_GE(sceneRect(line).top(), sceneRect(label).bottom()) << "the underline crosses the label";
        // Remembers the first cover. If it were 200 high, the covers at the other sizes could
        // reach 220 but no more.
        if (!phoneCover)
            phoneCover = cover->size();
        // Within the spread of the phone's own card widths.
        EXPECT_LE(cover->height(), phoneCover->height() * 1.1);
        EXPECT_EQ(picture->size(), box->size()) << "the picture beside the cover fills its box";
    }
    // Puts the window back to the first size, the one it is measured against above.
    scene.resize(movra::test::kSceneWindowSizes[0].size);
}

// What a tap opens over the page and how it goes away again.
TEST_F(WordElaborationWindowTest, BackFromWhatATapOpenedTheListKeepsItsPlace)
{
    // Each row names what to tap, what must appear and how it is closed, so another way out of the
    // page needs only a new row. Closing differs: the details are a route to pop, the video goes
    // away on Escape.
    const struct
    {
        const char *name;
        // The first of these shown is tapped.
        QStringList targets;
        const char *opened;
        std::function<void()> close;
    } cases[] = {
        {"the exam details", {"examBookMore", "examStudyMore"}, "wordExamDetailsPage", [this] { router().pop(); }},
        {"the video with its speed panel", {"wordMediaCover"}, "videoSpeedSelector",
         [this] { QTest::keyClick(&scene.window, Qt::Key_Escape); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Page *page = openWord(QStringLiteral("apple"));
        ASSERT_TRUE(page);
        ASSERT_TRUE(laidOut(page));
        QQuickItem *list = page->sectionList();
        QQuickItem *target = nullptr;
        QString name;
        // Keeps the first candidate that exists; once a target is set, the rest of the list is
        // skipped. The name is kept too, as scene.tap needs it.
        for (const QString &candidate : c.targets) {
            if (!target && (target = scene.find(candidate)))
                name = candidate;
        }
        ASSERT_TRUE(list && target);
        // The target in the middle of the list, at least a little way down.
        const double most = list->property("contentHeight").toDouble() - list->height();
        // The contentY that brings the target's centre to the middle of the view. With a centre at
        // 1000 and a list 600 high it is 700; a centre at 250 gives -50, which the clamp raises to
        // 40. The upper limit keeps the list from going past its end.
        const double middle = target->mapToItem(list->property("contentItem").value<QQuickItem *>(),
                                                QPointF(0, target->height() / 2)).y()
                              - list->height() / 2;
        list->setProperty("contentY", std::clamp(middle, 40.0, most));
        // Read back from the list rather than taken from the computed value, so the later
        // comparison is with the position it really had.
        const double place = list->property("contentY").toDouble();
        // A list at 0 would prove nothing, because a list that was rebuilt also starts there.
        ASSERT_GT(place, 0);
        scene.tap(name);
        ASSERT_TRUE(scene.waitFor(QString::fromLatin1(c.opened), 10'000));

        c.close();
        ASSERT_TRUE(scene.waitGone(QString::fromLatin1(c.opened), 10'000));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordElaborationList")));
        // Waits a few frames so that a reset of the position that comes late would still be seen.
        for (int frame = 0; frame < 3; ++frame)
            scene.waitForFrame();
        QQuickItem *shown = scene.find(QStringLiteral("wordElaborationList"));
        ASSERT_TRUE(shown);
        // Compares the objects themselves: a new list scrolled to the same place would pass the
        // position check but not this one.
        EXPECT_EQ(shown, list) << "the list was made again";
        EXPECT_NEAR(shown->property("contentY").toDouble(), place, 0.5);
        returnHome(QStringLiteral("wordElaborationPage"));
    }
}

TEST_F(WordElaborationWindowTest, EverySentenceOfTheDetailsIsDividedAtEverySize)
{
    // "Book" with a capital is not the passage type, so this page lists the exam groups, whose
    // sentences have the dividers.
    ASSERT_TRUE(openDetails(QStringLiteral("apple"), QStringLiteral("Book")));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("examGroup0")));
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        const auto dividers = scene.findAll(QStringLiteral("senseDivider"));
        ASSERT_FALSE(dividers.empty());
        // The picture is in device pixels while item positions are logical, so each coordinate is
        // multiplied by the ratio.
        const QImage picture = scene.window.grabWindow();
        const qreal ratio = picture.devicePixelRatio();
        const QColor background = core::AppColors::light().pageBackground;
        for (QQuickItem *divider : dividers) {
            const QRectF shown = divider->mapRectToScene(QRectF(0, 0, divider->width(), divider->height()));
            // Dividers that end below the window are not in the picture and are left out.
            if (shown.bottom() > size.size.height())
                continue;
            // Samples one column ten logical pixels in from the divider's left end: with a left of
            // 16 and a ratio of 2 that is x = 52.
            const int x = static_cast<int>((shown.left() + 10) * ratio);
            bool drawn = false;
            // Checks every pixel row the divider touches. A top of 100.5 and a bottom of 101 at
            // ratio 2 give rows 201 up to but not including 202; at ratio 1 rounding outwards
            // still leaves row 100. A single pixel unlike the page background is enough.
            for (int y = static_cast<int>(std::floor(shown.top() * ratio));
                 y < static_cast<int>(std::ceil(shown.bottom() * ratio)) && y < picture.height(); ++y)
                drawn = drawn || picture.pixelColor(x, y).rgb() != background.rgb();
            EXPECT_TRUE(drawn) << "the rule at " << shown.top() << " is not drawn";
        }
        scene.screenshot(QStringLiteral(MOVRA_ELABORATION_SCREENSHOT_DIR),
                         QStringLiteral("word-exam-details-rules-%1").arg(QString::fromLatin1(size.name)));
    }
    scene.resize(movra::test::kSceneWindowSizes[0].size);
}

TEST_F(WordElaborationWindowTest, DetailsListPassagesOnlyForBookExactly)
{
    auto *book = openDetails(QStringLiteral("apple"), QStringLiteral("book"));
    ASSERT_TRUE(book);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("examPassage0")));
    EXPECT_EQ(scene.find(QStringLiteral("examGroup0")), nullptr);
    // The playing passage has its own index, so the wait ends only when the first passage is
    // marked.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("bookPlayArea"), 0, [book] { return book->playingPassage() == 0; }));
    EXPECT_TRUE(playingLook(QStringLiteral("examPassage0"), QStringLiteral("bookPlayIcon")));
    returnHome(QStringLiteral("wordExamDetailsPage"));

    auto *groups = openDetails(QStringLiteral("apple"), QStringLiteral("Book"));
    ASSERT_TRUE(groups);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("examGroup0")));
    EXPECT_EQ(scene.find(QStringLiteral("examPassage0")), nullptr);
    // A sentence is identified by its group and its place in that group, so both are awaited.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sensePlayArea"), 0, [groups] {
        return groups->playingGroup() == 0 && groups->playingSentence() == 0;
    }));
    // -1 means that no passage plays; the sentence must not mark one, though its indices are 0
    // too.
    EXPECT_EQ(groups->playingPassage(), -1);
    screenshots(QStringLiteral("word-exam-details"));
    returnHome(QStringLiteral("wordExamDetailsPage"));

    auto *empty = openDetails(QStringLiteral("cake"), QStringLiteral("book"));
    ASSERT_TRUE(empty);
    // With nothing to list, the page still shows its list, empty. Waiting for it first makes the
    // two checks below meaningful, since before loading they would hold anyway.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordExamDetailsList")));
    EXPECT_EQ(scene.find(QStringLiteral("examPassage0")), nullptr);
    EXPECT_EQ(scene.find(QStringLiteral("examGroup0")), nullptr);
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
