// The walkman page in the application's router against the in-process
// stand-in, logged in, its sounds on the fake players and its pauses on the
// fake clock: the eye during the loop, the play control by mode, the
// sentence's words and body, a page pushed over it, the drawer, the
// settings sheet with the picture switch, the skeleton, the failure and
// bad parameters. Screenshots go to the build folder's screenshots/.

#include "features/wordbook/walkman/walkman_loader.h"
#include "features/wordbook/walkman/walkman_page.h"
#include "features/wordbook/walkman/walkman_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "shared/widgets/sentences/word_tap_handler.h"

#include <QQuickItem>

namespace movra::features::wordbook::walkman {
namespace {

class WalkmanWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    WalkmanWindowTest()
        : WordbookWindowTest({shared::wordTapHandlerProvider.overrideWithValue(
              shared::WordTapHandler::of([this](QObject *, QString word) -> QCoro::Task<void> {
                  // A tap on a word is recorded here instead of opening anything, so a test can
                  // see which words were asked for and how often. The lambda holds only the
                  // fixture's pointer and is handed to the base class before the list exists; the
                  // list is touched when a tap comes, long after construction.
                  meanings << word;
                  co_return;
              }))})
    {
    }
    void SetUp() override
    {
        // The stand-in's clips are loopback http addresses.
        showSignedIn([this](QQmlEngine &engine) { registerWalkmanQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
        // The unit used unless a test changes the parameters before it opens the page. They travel
        // as a route address, so each test also goes through the parsing of the route.
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 101;
        params.bookType = 1;
        params.courseId = 1016;
    }
    void TearDown() override
    {
        // The page is left while the fake clock is still in place, and only then is the clock
        // given up.
        returnHome(QStringLiteral("walkmanPage"));
        leaveFakeClock();
    }

    // Opens the page on the fake clock and waits until the list is loaded and a word is on show,
    // since the two are reported separately. On a timeout it records a failure and returns null,
    // so callers must assert the pointer before using it.
    WalkmanPage *open()
    {
        runOnFakeClock();
        WalkmanPage *page = openPage<WalkmanPage>(params.toLocation(router::WalkmanParams::path()),
                                                  QStringLiteral("walkmanPage"));
        if (!page || !movra::test::runUntil([&] { return page->hasData() && shown(page, "hasWord").toBool(); },
                                            10'000)) {
            ADD_FAILURE() << "no word";
            return nullptr;
        }
        return page;
    }
    // Reads one entry of the page's playback map. A key that is not there gives an invalid
    // variant, which turns into an empty text, false or 0 and does not fail by itself.
    static QVariant shown(WalkmanPage *page, const char *key) { return page->playback().value(QString::fromLatin1(key)); }
    static QString mode(WalkmanPage *page) { return shown(page, "mode").toString(); }
    bool visible(const QString &name) const { return !scene.findAll(name).empty(); }
    // Counts the log entries containing "stop" since the log began, so only the difference between
    // two readings tells something about a single step.
    int stops() const { return static_cast<int>(log->calls.filter(QStringLiteral("stop")).size()); }
    QString playAsset() const
    {
        // Without a button the asset is empty, so the endsWith checks fail cleanly and no null
        // pointer is followed.
        QQuickItem *button = scene.find(QStringLiteral("playToggleButton"));
        return button ? button->property("asset").toString() : QString();
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_WALKMAN_SCREENSHOT_DIR), name); }

    platform::FakeClock &clock = fakeClock();
    router::WalkmanParams params;
    QStringList meanings;
};

TEST_F(WalkmanWindowTest, TheEyeDuringTheLoopSwapsTheCardForTheMovingPictureWithoutACut)
{
    WalkmanPage *page = open();
    ASSERT_TRUE(page);
    shoot(QStringLiteral("walkman-card"));
    EXPECT_TRUE(playAsset().endsWith(QStringLiteral("3.png"))) << "play while idle";

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playToggleButton"), 0, [&] { return mode(page) == "automatic"; }));
    // The mode can change before the sound starts. The checks after the eye is tapped need a clip
    // that is already playing, or they would prove nothing.
    ASSERT_TRUE(movra::test::runUntil([&] { return !players.empty() && players.back()->isPlaying(); }));
    EXPECT_TRUE(playAsset().endsWith(QStringLiteral("7.png"))) << "pause while the loop runs";
    // Taken while the clip plays, so a stop caused by the change to the picture would show as a
    // higher count afterwards.
    const int stopsBefore = stops();

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playWordsButton"), 0, [&] { return visible(QStringLiteral("walkmanMovingPicture")); }));
    // Of the card, the moving picture and the still picture just one may be seen. While the loop
    // runs it is the moving one; after the pause below it is the still one.
    EXPECT_FALSE(visible(QStringLiteral("walkmanContent")));
    EXPECT_FALSE(visible(QStringLiteral("walkmanStillPicture")));
    EXPECT_EQ(mode(page), QStringLiteral("automatic"));
    EXPECT_TRUE(players.back()->isPlaying()) << "the clip sounds on";
    EXPECT_EQ(stops(), stopsBefore);
    shoot(QStringLiteral("walkman-picture"));

    // Paused: the still picture; the eye brings the card back.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playToggleButton"), 0, [&] { return mode(page) == "idle"; }));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("walkmanStillPicture")));
    EXPECT_FALSE(visible(QStringLiteral("walkmanMovingPicture")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playWordsButton"), 0, [&] { return visible(QStringLiteral("walkmanContent")); }));
}

TEST_F(WalkmanWindowTest, AManualPlayShowsPlayAndTheSentenceWordsOpenTheirMeaning)
{
    WalkmanPage *page = open();
    ASSERT_TRUE(page);
    // A tap on the phonetic line plays the word once: play stays shown.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("walkmanPhonetic"), 0, [&] { return mode(page) == "word"; }));
    EXPECT_TRUE(playAsset().endsWith(QStringLiteral("3.png")));

    // The test takes the sentence's last word, which must carry a colour, and reads its text from
    // the playback state. The tap below finds the item by that text, so the test does not fix a
    // particular word.
    const QVariantList words = shown(page, "sentence").toMap().value(QStringLiteral("words")).toList();
    ASSERT_FALSE(words.isEmpty());
    const QVariantMap coloured = words.back().toMap();
    ASSERT_FALSE(coloured.value(QStringLiteral("colorText")).toString().isEmpty());
    const QString word = coloured.value(QStringLiteral("text")).toString();

    // The loop runs; the coloured word stops it and asks for its meaning.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playToggleButton"), 0, [&] { return mode(page) == "automatic"; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("walkmanSentenceWord_") + word, 0, [&] { return !meanings.isEmpty(); }));
    // Comparing the whole list shows both that the right word was asked for and that it was asked
    // for once.
    EXPECT_EQ(meanings, QStringList{word});
    EXPECT_EQ(mode(page), QStringLiteral("idle"));

    // Elsewhere in the body: the sentence plays.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("walkmanSentenceSound"), 0, [&] { return mode(page) == "sentence"; }));
    // Still one entry: the tap in the body played the sentence without asking for a second
    // meaning.
    EXPECT_EQ(meanings.size(), 1);
}

TEST_F(WalkmanWindowTest, APagePushedOverTheWalkmanEndsItIdleAndComingBackDoesNotResume)
{
    WalkmanPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playToggleButton"), 0, [&] { return mode(page) == "automatic"; }));
    // A push leaves the walkman underneath, so the page pointer stays in use after the pop, and
    // the mode is read from the same page.
    router().push(QStringLiteral("/wordbook/series-index"));
    ASSERT_TRUE(movra::test::runUntil([&] { return mode(page) == "idle"; }, 10'000));
    router().pop();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("walkmanPage")));
    // A resume would not have to happen at once. Pending work is run first so that it has its
    // chance before the mode is checked.
    movra::test::processPending();
    EXPECT_EQ(mode(page), QStringLiteral("idle"));
}

TEST_F(WalkmanWindowTest, TheDrawerListsThePlaylistAndItsChoicePlaysThatWord)
{
    WalkmanPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("playListButton"), 0, [&] { return visible(QStringLiteral("leftListRow2")); }));
    EXPECT_EQ(scene.findAll(QStringLiteral("leftListPlayIcon")).size(), 1u) << "the current entry alone is marked";
    // Once it has slid in.
    const auto slidIn = [&] {
        // The drawer comes in from the left, so its left edge climbs from a negative x to 0. Half
        // a pixel is allowed for rounding: at -300 it is still moving, at -0.2 it counts as in.
        QQuickItem *drawer = scene.find(QStringLiteral("playWordsDrawer"));
        return drawer && drawer->mapToScene(QPointF(0, 0)).x() > -0.5;
    };
    ASSERT_TRUE(movra::test::runUntil(slidIn));
    // The last argument waits for the drawer to be fully in again, so that a picture taken at
    // another window size does not show it halfway.
    scene.screenshotEverySize(QStringLiteral(MOVRA_WALKMAN_SCREENSHOT_DIR), QStringLiteral("walkman-drawer"),
                              [&] { movra::test::runUntil(slidIn); });
    // Rows are counted from 0, and so is currentIndex, while the position text counts from 1. Row
    // 2 therefore gives index 2 and a text starting with "3/".
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("leftListRow2"), 0, [&] { return shown(page, "currentIndex").toInt() == 2; }));
    EXPECT_EQ(mode(page), QStringLiteral("automatic"));
    const int count = page->state().value.toMap().value(QStringLiteral("count")).toInt();
    EXPECT_EQ(page->positionText(), QStringLiteral("3/%1").arg(count));
}

TEST_F(WalkmanWindowTest, WithTheImgOptionOffThePictureIsAbsentAndTheSheetTurnsItBackOn)
{
    WalkmanOption option;
    option.img = false;
    option.times = 5; // none of the choices
    // Saved before the page is opened, so that the page starts with the picture switched off.
    WalkmanLoader::saveOption(option);
    WalkmanPage *page = open();
    ASSERT_TRUE(page);
    // The word must have a picture of its own; otherwise the missing image below could come from
    // the data and not from the option.
    ASSERT_FALSE(shown(page, "wordImg").toString().isEmpty());
    EXPECT_FALSE(visible(QStringLiteral("walkmanWordImage")));
    EXPECT_TRUE(visible(QStringLiteral("walkmanSentenceCard")));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("walkmanSettings"), 0, [&] { return visible(QStringLiteral("walkmanSettingsContent")); }));
    // Only the speed of 1.0 is ticked; the pause of 5 s ticks none.
    EXPECT_EQ(scene.findAll(QStringLiteral("walkmanChoiceChecked")).size(), 1u);
    EXPECT_TRUE(visible(QStringLiteral("walkmanChoice_interval_1")));
    shoot(QStringLiteral("walkman-settings"));

    // This waits for the page's own option to change; the next check reads the option back from
    // storage, so both places are covered.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("walkmanSwitch_img"), 0, [&] { return page->option().value(QStringLiteral("img")).toBool(); }));
    EXPECT_TRUE(WalkmanLoader::loadOption().img) << "stored at once";
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("walkmanChoice_times_2"), 0, [&] { return page->option().value(QStringLiteral("times")).toInt() == 2; }));
    // One tick for the speed, as before, and one for the newly chosen 2, which replaces the stored
    // 5 that matched no choice.
    EXPECT_EQ(scene.findAll(QStringLiteral("walkmanChoiceChecked")).size(), 2u) << "the sheet follows at once";
    EXPECT_EQ(mode(page), QStringLiteral("idle"));
    // The picture is back on the page behind the sheet, with no need to open the page again.
    EXPECT_TRUE(visible(QStringLiteral("walkmanWordImage")));
}

TEST_F(WalkmanWindowTest, TheSkeletonShowsOnTheFirstLoadAndTheErrorViewStaysThroughItsRetry)
{
    // The list's answer is held under a name until the test releases it, which keeps the page in
    // its first load for as long as the checks need. The rule must be in place before the page
    // asks for the list.
    rule(platform::Json{{"path", "bookV2/bookCourseWordsWalkmanList"}, {"hold", "list"}});
    runOnFakeClock();
    // The shared open() can't be used here: it waits for a word, and none can come while the
    // answer is held.
    router().open(params.toLocation(router::WalkmanParams::path()));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("walkmanSkeleton"), 10'000));
    EXPECT_FALSE(visible(QStringLiteral("walkmanPlayBar")));
    shoot(QStringLiteral("walkman-skeleton"));

    auto *page = pageModel<WalkmanPage>(QStringLiteral("walkmanPage"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->positionText(), QStringLiteral("--/--"));
    server->release("list");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("walkmanContent"), 10'000));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("walkmanSkeleton")));

    // A failed list: the error view without the bar.
    router().go(QStringLiteral("/wordbook"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("walkmanPage")));
    // Failing every try of the scope's retries, with parameters of a
    // controller of its own.
    params.reviewDay = QStringLiteral("1");
    rule(platform::Json{{"path", "bookV2/bookCourseWordsWalkmanList"}, {"code", 500}, {"msg", "服务器繁忙"}});
    router().open(params.toLocation(router::WalkmanParams::path()));
    // The retries wait on the fake clock, so time has to be moved by hand. Each pass fires the
    // next timer and looks for the error view, until the retries are used up and it appears.
    ASSERT_TRUE(movra::test::runUntil(
        [&] {
            clock.fireNext();
            return visible(QStringLiteral("appErrorState"));
        },
        10'000));
    // The first page was left above, so its pointer must not be used any longer; the model of the
    // newly opened page is fetched.
    page = pageModel<WalkmanPage>(QStringLiteral("walkmanPage"));
    ASSERT_TRUE(page);
    EXPECT_FALSE(visible(QStringLiteral("walkmanPlayBar")));
    EXPECT_EQ(page->positionText(), QStringLiteral("--/--"));
    shoot(QStringLiteral("walkman-error"));

    // The failing answer gives way to one that is held and carries no error code. The refresh can
    // thus be seen under way, and it succeeds once it is released.
    rule(platform::Json{{"path", "bookV2/bookCourseWordsWalkmanList"}, {"hold", "retry"}});
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("retryButton"), 0, [&] { return page->state().isRefreshing; }));
    // Gives the page time to redraw, so the two checks below would notice if the retry swapped the
    // error view for the skeleton.
    movra::test::processPending();
    EXPECT_TRUE(visible(QStringLiteral("appErrorState")));
    EXPECT_FALSE(visible(QStringLiteral("walkmanSkeleton")));
    server->release("retry");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("walkmanContent"), 10'000));
    EXPECT_TRUE(visible(QStringLiteral("walkmanPlayBar")));
}

TEST_F(WalkmanWindowTest, BadParametersShowTheInvalidRoutePage)
{
    // The first address has a select type that is no number, the second has no book id. Both must
    // be turned away before a walkman page is built.
    for (const char *location : {"/wordbook/walkman?selectType=x&bookId=101&bookType=1",
                                 "/wordbook/walkman?selectType=1&bookType=1"}) {
        SCOPED_TRACE(location);
        router().open(QString::fromLatin1(location));
        EXPECT_TRUE(scene.waitFor(QStringLiteral("invalidRouteMessage")));
        EXPECT_FALSE(visible(QStringLiteral("walkmanPage")));
        // Leaves the message page, so that the second address has to bring up a message of its
        // own.
        router().go(QStringLiteral("/wordbook"));
    }
}

} // namespace
} // namespace movra::features::wordbook::walkman
