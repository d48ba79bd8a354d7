// The word detail page and the exam details page in a window over the
// stand-in's entries ("apple" with every section, "cake" with two, "tea"
// with none), sounds on the engine's fake players, the tab scroll on a
// FakeClock.

#include "features/wordbook/word_elaboration/presentation/exam_details/word_exam_details_page.h"
#include "features/wordbook/word_elaboration/presentation/word_elaboration_page.h"
#include "features/wordbook/word_elaboration/presentation/word_elaboration_qml.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include "shared/widgets/sentences/word_tap_handler.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <map>

namespace movra::features::wordbook::word_elaboration {
namespace {

using Page = WordElaborationPage;

class WordElaborationWindowTest : public test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // The meaning card reads its providers from the word-tap scope.
        shared::WordTapScope::setContainer(&app);
        showSignedIn([](QQmlEngine &engine) { registerWordElaborationQml(engine); },
                     test::WindowSound::fakePlayersOverLoopback);
        // Ids are looked up through the repository instead of being written into the tests. An
        // entry without a name or id would be stored under an empty name or as 0.
        const auto words = movra::test::await(app.read(wordBookRepositoryProvider)->getWordsListByCourseId(1015)).data;
        for (const auto &word : words) {
            const auto json = word.toJson();
            ids[QString::fromStdString(json.value("wordName", std::string()))] = json.value("wordsBasicId", qint64(0));
        }
    }

    // The scope holds a pointer to the fixture's container and must let go of it before that
    // container is destroyed.
    void TearDown() override { shared::WordTapScope::setContainer(nullptr); }

    // Screenshots once the skeleton has faded out.
    void screenshots(const QString &name)
    {
        // A skeleton that stays is reported as a failure, but the pictures are still taken and
        // show what was on screen.
        EXPECT_TRUE(movra::test::runUntil(
            [this] { return scene.findAll(QStringLiteral("wordElaborationSkeleton")).empty(); }, 5'000));
        scene.screenshotEverySize(QStringLiteral(MOVRA_ELABORATION_SCREENSHOT_DIR), name);
    }

    // Returns null if the page did not open, so callers assert on it. A page whose entry doesn't
    // arrive within 10 s is recorded as a failure and still returned. The word must be one from
    // SetUp: for others the map yields id 0.
    Page *openWord(const QString &word)
    {
        Page *page = openPage<Page>(QStringLiteral("/wordbook/elaboration?bookWordId=%1").arg(ids[word]),
                                    QStringLiteral("wordElaborationPage"));
        if (page && !movra::test::runUntil([page] { return page->state().hasValue; }, 10'000))
            ADD_FAILURE() << "no entry for " << word.toStdString();
        return page;
    }

    // The type goes into the address as given, capitals included, because the page treats "book"
    // and "Book" differently.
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
        if (!root)
            return nullptr;
        if (root->objectName() == name)
            return root;
        // Searches depth first through the visual children, so the first match in that order wins.
        // It is limited to one subtree because names such as "slowIcon" occur in several rows.
        for (QQuickItem *child : root->childItems()) {
            if (QQuickItem *found = under(child, name))
                return found;
        }
        return nullptr;
    }

    // Reads the icon inside the named row. The answer is also false when the row or the icon is
    // not there.
    bool playingLook(const QString &item, const QString &icon) const
    {
        QQuickItem *shown = under(scene.find(item), icon);
        return shown && shown->property("isPlaying").toBool();
    }

    // Waits for the one content view (an earlier one fades out first) to
    // lay its sections out.
    bool laidOut(Page *page)
    {
        return movra::test::runUntil(
            [this, page] {
                // During a cross-fade two content views exist at once. Exactly one must be left,
                // its list must be the one the page reports, and that list must have a height and
                // measured sections; otherwise a tab tap would work from old or empty positions.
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
        // `calls` is the length of the log noted earlier, so a stop from before that moment is not
        // counted.
        return log->calls.mid(calls).contains(QStringLiteral("stop"));
    }

    std::map<QString, qint64> ids;
};

TEST_F(WordElaborationWindowTest, TabTapsScrollAndOnlyTheNewestScrollEndsTheTabScroll)
{
    // The fake clock is put in place before the page opens, so scrolls move only when the test
    // advances time.
    platform::FakeClock &clock = runOnFakeClock();
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    ASSERT_EQ(page->tabCount(), 8);
    auto *tabs = page->tabs()->controller();
    ASSERT_TRUE(tabs);

    // The second tap ends the first scroll early. That ending must not clear the scrolling flag,
    // which now belongs to the second scroll.
    page->tapTab(4);
    page->tapTab(6);
    EXPECT_TRUE(page->isTabScrolling()) << "the first scroll's end leaves the flag to the newest";
    // Puts the controller on the tapped tab. The list is still on its way there, so if positions
    // were followed now, the index would be pulled back to a section passed on the way.
    tabs->select(6);
    clock.advance(std::chrono::milliseconds(150));
    EXPECT_TRUE(page->isTabScrolling());
    EXPECT_EQ(tabs->index(), 6) << "while a tap scroll runs, positions leave the tab alone";
    // With the earlier 150 ms this makes 550 ms, by which time the scroll has ended and the list
    // has left the top.
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(page->isTabScrolling());
    EXPECT_GT(page->sectionList()->property("contentY").toDouble(), 0);

    // Afterwards the tab follows the list.
    page->sectionList()->setProperty("contentY", 0.0);
    EXPECT_EQ(tabs->index(), 0);

    // A tap on the section already at the top does not scroll.
    page->tapTab(0);
    EXPECT_FALSE(page->isTabScrolling());
    // The generation counts started scrolls: one each for the taps on 4 and 6, and none for the
    // tap on 0.
    EXPECT_EQ(page->scrollGeneration(), 2);
    screenshots(QStringLiteral("word-elaboration-apple"));
}

TEST_F(WordElaborationWindowTest, PlayingLooksFollowTypeAndIndex)
{
    platform::FakeClock &clock = runOnFakeClock();
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    page->tapTab(5); // the sentences
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(scene.waitForFrame());

    // The number after the name picks among items of the same name, counted from 0, so this taps
    // the slow half of the second sentence.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("slowHalf"), 1, [page] {
        return page->playingType() == Page::SentenceSlow && page->playingIndex() == 1;
    }));
    // The type and the index must both match. The normal half shares the index but not the type,
    // and so does the phrase row with number 1; neither may animate.
    EXPECT_TRUE(playingLook(QStringLiteral("sentence1"), QStringLiteral("slowIcon")));
    EXPECT_FALSE(playingLook(QStringLiteral("sentence1"), QStringLiteral("normalIcon")));
    EXPECT_FALSE(playingLook(QStringLiteral("phrase1"), QStringLiteral("chipIcon")));
    // The slow half reaches the player as half speed.
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 0.5")));

    // Starting another sound moves the look: the first sentence lights up and the second goes
    // quiet without a separate stop.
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
    EXPECT_FALSE(playingLook(QStringLiteral("soundmarkBritish"), QStringLiteral("soundmarkIcon")));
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
    // The same index means a different clip in each tab: index 1 is exam clip 2 in tab 0 and book
    // clip 2 in tab 2. The order 1, 0, 2 also makes the display go backwards once, so an item
    // still bound to an earlier tab would load the wrong clip.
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
            // The new tab index and the row must both be there, because the row is looked up again
            // right after this.
            QQuickItem *content = scene.find(QStringLiteral("examContent"));
            return content && content->property("tabIndex").toInt() == c.examTab && scene.find(item);
        }));
        // Notes the log's length so that loads from the earlier cases are not taken for this
        // one's.
        const qsizetype before = log->calls.size();
        // Triggers the row's `played` directly, so the row need not be scrolled into reach of a
        // tap.
        QMetaObject::invokeMethod(scene.find(item), "played");
        ASSERT_TRUE(movra::test::runUntil([&] {
            // The page's state and the player's load are both awaited, as the log is read
            // immediately afterwards.
            return page->playingType() == Page::ExamExample && page->playingIndex() == c.index
                   && !log->calls.mid(before).filter(QStringLiteral("load ")).isEmpty();
        }));
        const QString loaded = log->calls.mid(before).filter(QStringLiteral("load ")).front();
        EXPECT_TRUE(loaded.contains(QLatin1String(c.clip))) << loaded.toStdString();
    }
}

// Row names count from 0 while the number shown counts from 1, so "phrase0" must show 1.
TEST_F(WordElaborationWindowTest, PhrasesAndDerivativesAreNumberedInOrder)
{
    Page *page = openWord(QStringLiteral("apple"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(laidOut(page));
    for (const QString &row : {QStringLiteral("phrase"), QStringLiteral("derivative")}) {
        for (int i = 0; i < 2; ++i) {
            QQuickItem *number = under(scene.find(row + QString::number(i)), QStringLiteral("rowNumber"));
            ASSERT_TRUE(number) << row.toStdString() << i;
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
    QPointer<shared::TabController> first = page->tabs()->controller();
    // Moves away from tab 0, so that the later index 0 can only come from a new controller.
    first->select(3);

    page->setBookWordId(ids[QStringLiteral("cake")]);
    // The same page is given another word. An entry being present is not enough to wait for, since
    // the previous word had one too; the count of 2 shows that cake's has arrived.
    ASSERT_TRUE(movra::test::runUntil([page] { return page->state().hasValue && page->tabCount() == 2; }));
    ASSERT_NE(page->tabs()->controller(), first.data());
    EXPECT_EQ(page->tabs()->controller()->index(), 0);

    page->setBookWordId(ids[QStringLiteral("apple")]);
    ASSERT_TRUE(movra::test::runUntil([page] { return page->state().hasValue && page->tabCount() == 8; }));
    // The new content fades in over the old one, and a tab tap needs the new list's positions.
    ASSERT_TRUE(laidOut(page));
    page->tapTab(1); // the exam section
    clock.advance(std::chrono::milliseconds(400));
    ASSERT_TRUE(scene.waitForFrame());
    // Starts an exam clip straight through the page, using an address on the running server, so
    // there is a sound for the tab tap to stop.
    page->play(QStringLiteral("%1static/audio/elab_apple_exam_1.mp3").arg(QString::fromStdString(server->baseUrl())),
               Page::ExamExample, 0);
    ASSERT_TRUE(movra::test::runUntil([page] { return page->playingType() == Page::ExamExample; }));
    // The exam bar's second tab ("tab1" after the page bar's).
    const qsizetype before = log->calls.size();
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("tab1"), 1, [this, before] { return stoppedSince(before); }));
    // Besides the stopped player, the page must also forget what was playing, or a row would keep
    // its animated look.
    EXPECT_TRUE(movra::test::runUntil([page] { return page->playingType() == Page::None; }));
    EXPECT_FALSE(scene.findAll(QStringLiteral("examStatCard")).empty()) << "the second tab has statistics";
}

// A word without sections still gets its content view, but no tab controller, tab bar or section.
TEST_F(WordElaborationWindowTest, NoSectionsShowNoTabBarAndATappedRunOpensTheCard)
{
    Page *tea = openWord(QStringLiteral("tea"));
    ASSERT_TRUE(tea);
    EXPECT_EQ(tea->tabCount(), 0);
    EXPECT_EQ(tea->tabs()->controller(), nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordElaborationContent")));
    EXPECT_TRUE(scene.findAll(QStringLiteral("wordElaborationTabs")).empty());
    EXPECT_TRUE(scene.findAll(QStringLiteral("section0")).empty());
    // Leaves the first page so that the lookup by name afterwards can only find cake's page.
    returnHome(QStringLiteral("wordElaborationPage"));

    Page *cake = openWord(QStringLiteral("cake"));
    ASSERT_TRUE(cake);
    ASSERT_TRUE(laidOut(cake));
    cake->tapTab(1);
    // This test runs without the fake clock, so the scroll takes real time and has to be waited
    // for before anything is tapped.
    ASSERT_TRUE(movra::test::runUntil([cake] { return !cake->isTabScrolling(); }, 5'000));
    // The card finds its providers through the tap scope set in SetUp, so this covers the way from
    // a tapped run of text to the meaning card.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("colorRun1"), 0,
                               [this] { return scene.find(QStringLiteral("wordMeaningCard")) != nullptr; }));
    screenshots(QStringLiteral("word-elaboration-cake-card"));
}

// The type is compared with its capitals: "book" lists passages, while "Book" gets the grouped
// senses like any other exam type.
TEST_F(WordElaborationWindowTest, DetailsListPassagesOnlyForBookExactly)
{
    auto *book = openDetails(QStringLiteral("apple"), QStringLiteral("book"));
    ASSERT_TRUE(book);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("examPassage0")));
    // The passage has been awaited by now, so the missing group means it was left out and not
    // merely late.
    EXPECT_EQ(scene.find(QStringLiteral("examGroup0")), nullptr);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("bookPlayArea"), 0, [book] { return book->playingPassage() == 0; }));
    EXPECT_TRUE(playingLook(QStringLiteral("examPassage0"), QStringLiteral("bookPlayIcon")));
    returnHome(QStringLiteral("wordExamDetailsPage"));

    auto *groups = openDetails(QStringLiteral("apple"), QStringLiteral("Book"));
    ASSERT_TRUE(groups);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("examGroup0")));
    EXPECT_EQ(scene.find(QStringLiteral("examPassage0")), nullptr);
    // A grouped sentence is identified by two indices, its group and its place in it. The passage
    // index stays at -1, which stands for none.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("sensePlayArea"), 0, [groups] {
        return groups->playingGroup() == 0 && groups->playingSentence() == 0;
    }));
    EXPECT_EQ(groups->playingPassage(), -1);
    screenshots(QStringLiteral("word-exam-details"));
    returnHome(QStringLiteral("wordExamDetailsPage"));

    auto *empty = openDetails(QStringLiteral("cake"), QStringLiteral("book"));
    ASSERT_TRUE(empty);
    // The list itself is awaited first; without that, the two checks for missing rows would pass
    // on a page that has not been built yet.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordExamDetailsList")));
    EXPECT_EQ(scene.find(QStringLiteral("examPassage0")), nullptr);
    EXPECT_EQ(scene.find(QStringLiteral("examGroup0")), nullptr);
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
