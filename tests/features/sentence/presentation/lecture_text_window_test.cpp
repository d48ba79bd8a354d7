// The text page in the application's router against the in-process
// stand-in, sounds on fake players: a unit tapped in the book contents plays
// its first sentence with the word under the player's position lit, each
// bubble opens over the bar and a pick applies on its close; an own book
// deletes its only page. Screenshots at the three window sizes go to
// $MOVRA_SCREENSHOT_DIR when it is set.

#include "features/sentence/presentation/lecture_text_details_page.h"
#include "features/sentence/presentation/sentence_qml.h"
#include "features/wordbook/book_contents/book_contents_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include <QQuickItem>

namespace movra::features::sentence {
namespace {

// Runs the real pages in the test window. A test works through item names in the scene and also
// reads the page's model, so a value can be checked both where it is kept and where it is drawn.
class LectureTextWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // Both QML modules are registered because the first test starts in the book contents and
        // moves from there to the text page. The sound mode supplies the fake players that the
        // test drives through `players`.
        showSignedIn(
            [this](QQmlEngine &engine) {
                wordbook::book_contents::registerBookContentsQml(engine, app);
                registerSentenceQml(engine, app);
            },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
    }
    void TearDown() override { returnHome(QStringLiteral("lectureTextDetailsPage")); }

    // `query` must bring its own leading question mark, as it is appended to the path unchanged.
    LectureTextDetailsPage *open(const QString &query)
    {
        return openPage<LectureTextDetailsPage>(QStringLiteral("/sentence/lecture-text-details") + query,
                                                QStringLiteral("lectureTextDetailsPage"));
    }
    // Several items may carry the same name, so one visible match is enough; looking at the first
    // match alone could hit a hidden one.
    bool shown(const QString &name) const
    {
        for (QQuickItem *item : scene.findAll(name))
            if (item->isVisible())
                return true;
        return false;
    }
    // Searches depth first below one item. Starting from a sentence keeps a word item of the same
    // name in another sentence out of the result. Returns null when nothing matches.
    static QQuickItem *descendant(QQuickItem *item, const QString &name)
    {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = descendant(child, name))
                return found;
        }
        return nullptr;
    }
    void shoot(const QString &name)
    {
        // An unset variable reads as empty, so an ordinary run takes no screenshots and the calls
        // cost nothing.
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(folder), name);
    }
};

TEST_F(LectureTextWindowTest, AUnitPlaysWithALitWordAndEachBubbleAppliesItsPickOnClose)
{
    router().open(QStringLiteral("/wordbook/lecture-text?bookId=101&name=Book"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitCard_0"), 10'000));
    scene.tap(QStringLiteral("unitCard_0"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("lectureTextDetailsPage"), 10'000));
    LectureTextDetailsPage *page = pageModel<LectureTextDetailsPage>(QStringLiteral("lectureTextDetailsPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("lectureSentence0")); }, 10'000));
    // The list of players is empty until the first sound, and `players.back()` below needs at
    // least one entry.
    ASSERT_TRUE(movra::test::runUntil([&] { return !players.empty() && page->player()->isPlaying(); }, 10'000));
    // The fake player moves on: "Good" (0-768 ms), then "morning" (768-1787 ms).
    const struct
    {
        qint64 position;
        int word;
    } lit[] = {{300, 0}, {1000, 1}};
    for (const auto &c : lit) {
        players.back()->emitPosition(c.position);
        // The position reaches the page through the event loop, so the word is awaited before the
        // drawn items are read.
        ASSERT_TRUE(movra::test::runUntil([&] { return page->cursorWord() == c.word; }, 5'000)) << c.position;
        QQuickItem *sentence = scene.find(QStringLiteral("lectureSentence0"));
        ASSERT_NE(sentence, nullptr);
        EXPECT_EQ(sentence->property("highlightWordIndex").toInt(), c.word);
        // Drawn lit: that word only.
        for (int word = 0; word < 3; ++word) {
            QQuickItem *item = descendant(sentence, QStringLiteral("sentenceWord%1").arg(word));
            ASSERT_NE(item, nullptr) << word;
            EXPECT_EQ(item->property("highlighted").toBool(), word == c.word) << c.position << " " << word;
        }
    }
    // Moving from word to word must not move the sentence cursor.
    EXPECT_EQ(page->cursorSentence(), 0);
    shoot(QStringLiteral("lecture-text-playing"));

    for (int menu = 0; menu < 5; ++menu) {
        scene.tap(QStringLiteral("lectureMenuCell%1").arg(menu));
        // Option 3 serves as the sign that a bubble is open for menus 0 to 3. Menu 4 names its
        // options by word size, so 30 is used there and the pick gives `wordSize` 30.
        const QString option = QStringLiteral("lectureMenuOption%1_%2").arg(menu).arg(menu == 4 ? 30 : 3);
        ASSERT_TRUE(movra::test::runUntil([&] { return shown(option); }, 5'000)) << menu;
        shoot(QStringLiteral("lecture-text-bubble-%1").arg(menu));
        if (menu == 2) {
            scene.tap(QStringLiteral("lectureMenuOption2_4"));
            // The pick takes effect only after the bubble has closed, so each result is awaited
            // and not read right after the tap.
            ASSERT_TRUE(movra::test::runUntil([&] { return page->player()->loopSelectId() == 4; }, 5'000));
        } else if (menu == 1) {
            scene.tap(QStringLiteral("lectureMenuOption1_2"));
            // `shown()` is tested first because it may have no state to point to.
            ASSERT_TRUE(movra::test::runUntil(
                [&] { return page->shown() && page->shown()->coverIndex == 2; }, 5'000));
            shoot(QStringLiteral("lecture-text-covered"));
        } else if (menu == 4) {
            scene.tap(QStringLiteral("lectureMenuOption4_30"));
            ASSERT_TRUE(movra::test::runUntil(
                [&] { return page->shown() && page->shown()->wordSize == 30.0; }, 5'000));
            shoot(QStringLiteral("lecture-text-big-words"));
        } else {
            // Menus 0 and 3 are only opened: no option is picked, and their own cell is tapped
            // again before the loop goes on.
            scene.tap(QStringLiteral("lectureMenuCell%1").arg(menu));
        }
    }
}

TEST_F(LectureTextWindowTest, AnOwnBookDeletesItsOnlyPageAfterTheConfirmationAndShowsTheEmptyUnit)
{
    // The stand-in's own book 5: unit 52 has one page with one sentence.
    LectureTextDetailsPage *page =
        open(QStringLiteral("?unitId=52&bookId=5&bookName=Unit%202&title=Book&dataType=scanthing"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("lectureSentence0")); }, 10'000));
    EXPECT_TRUE(shown(QStringLiteral("lectureTextEditMenu")));
    shoot(QStringLiteral("lecture-text-own-book"));

    // Called on the model, so the test does not depend on the edit menu's layout. The call only
    // brings up the question; the page goes after the confirm button is tapped.
    page->deletePage();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("confirmPopupDialog"), 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupMessage")), QStringLiteral("确定删除本页内容吗？"));
    scene.tap(QStringLiteral("confirmPopupConfirm"));
    // With its only page deleted, the unit has nothing to show but the empty view, and no sound
    // may be left running behind it.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("lectureTextEmpty")); }, 10'000));
    EXPECT_FALSE(page->player()->isPlaying());
    shoot(QStringLiteral("lecture-text-empty-unit"));
}

} // namespace
} // namespace movra::features::sentence
