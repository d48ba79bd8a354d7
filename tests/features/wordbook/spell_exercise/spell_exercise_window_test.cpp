// The spelling page in the application's router against the in-process
// stand-in, logged in, its sounds on the fake player: the three modes drawn
// and answered, the collect star kept by the stand-in, the settings sheet
// acting on the page, the drawer hiding the bar, a failed load's error view
// with its retry, and the skeleton. Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/spell_exercise/spell_exercise_page.h"
#include "features/wordbook/spell_exercise/spell_exercise_qml.h"

#include "tests/features/wordbook/dialog_text_sizes.h"
#include "tests/features/wordbook/skeleton_bones.h"
#include "tests/features/wordbook/wordbook_window_test.h"

#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::spell_exercise {
namespace {

using platform::Json;

// Drives the page as the pupil sees it: scene finds and taps drawn items by object name, while the
// page object is read for the state behind them. Most steps need a wait, because loading,
// animation and drawing go on in the event loop after the call that started them.
class SpellExerciseWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // Registers the exercise's QML types through the callback that receives the engine, before
        // a test opens the page.
        showSignedIn([this](QQmlEngine &engine) { registerSpellExerciseQml(engine, app); });
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    void TearDown() override { returnHome(QStringLiteral("spellExercisePage")); }

    SpellExercisePage *open()
    {
        // Opens the page through its route text, so the parameters are written into a location and
        // read back as in the application.
        return openPage<SpellExercisePage>(params.toLocation(router::SpellExerciseParams::path()), QStringLiteral("spellExercisePage"));
    }
    SpellExercisePage *model() const
    {
        return pageModel<SpellExercisePage>(QStringLiteral("spellExercisePage"));
    }
    bool shown(SpellExercisePage *page) const
    {
        // Watches body() instead of sleeping for a fixed time. The result is false when the
        // content does not come within the limit.
        return movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }, 10'000);
    }
    std::size_t asked(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_SPELL_SCREENSHOT_DIR), name); }

    router::SpellExerciseParams params;
};

TEST_F(SpellExerciseWindowTest, EachModeIsDrawnAndAnswered)
{
    SpellExercisePage *page = open();
    // The && keeps shown() from being called with a null page when opening failed.
    ASSERT_TRUE(page && shown(page));
    EXPECT_EQ(page->view().value(QStringLiteral("wordName")).toString(), QStringLiteral("banana"));
    // banana splits into ba, na, na, so its boxes are numbered 0 to 2 and this is the last one.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellBox2")));
    EXPECT_FALSE(scene.findAll(QStringLiteral("spellOption0")).empty());
    EXPECT_FALSE(scene.findAll(QStringLiteral("spellSoundmark")).empty());
    shoot(QStringLiteral("spell-syllable"));

    // The chips tapped in word order make the word right; it is shown whole
    // once revealed.
    const auto placedBoxes = [&] {
        const auto boxes = page->shownState()->selectedList;
        return std::count_if(boxes.begin(), boxes.end(), [](const auto &box) { return !box.selectValue.isEmpty(); });
    };
    // The options are shuffled and na occurs twice. selectIndex is -1 only while a chip is unused,
    // so the second na skips the chip taken by the first one; a search by letters alone would tap
    // that chip again.
    for (const char *piece : {"ba", "na", "na"}) {
        const auto options = page->shownState()->selectOptions;
        int free = -1;
        for (std::size_t i = 0; i < options.size() && free < 0; ++i)
            if (options[i].wordsLetter == QLatin1String(piece) && options[i].selectIndex == -1)
                free = static_cast<int>(i);
        ASSERT_GE(free, 0) << piece;
        // The number is taken before the tap, so success means one more filled box and not just
        // any filled box.
        const auto placed = placedBoxes();
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellOption") + QString::number(free), 0,
                                   [&] { return placedBoxes() > placed; }));
    }
    EXPECT_EQ(page->shownState()->spellCorrectly, 1);

    page->changeSubsection(1);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellPhonicsContent")));
    shoot(QStringLiteral("spell-phonics"));

    page->changeSubsection(2);
    // The field belongs to the letter mode, so it is waited for before find() fetches it.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellInputField")));
    QQuickItem *field = scene.find(QStringLiteral("spellInputField"));
    // Focus arrives some time after the field is drawn. Typing before it could lose the first
    // letters.
    ASSERT_TRUE(movra::test::runUntil([&] { return field->hasActiveFocus(); }, 10'000)) << "focused for the word";
    // Differs from banana only in the last letter, so the answer has the right length and is still
    // wrong.
    scene.type(QStringLiteral("spellInputField"), QStringLiteral("bananx"));
    EXPECT_EQ(page->shownState()->inputValue, QStringLiteral("bananx"));
    page->confirmInput();
    EXPECT_EQ(page->shownState()->inputCorrectly, 2);
    shoot(QStringLiteral("spell-letters-wrong"));
}

TEST_F(SpellExerciseWindowTest, TheCollectMarkTheSheetAndTheDrawer)
{
    SpellExercisePage *page = open();
    ASSERT_TRUE(page && shown(page));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellCollect"), 0,
                               [&] { return page->view().value(QStringLiteral("collected")).toBool(); }));
    EXPECT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("已收藏")); }));
    // Exactly one request: a tap that fired twice would have collected the word and taken it back.
    EXPECT_EQ(asked("userCollectWordV2/addCollectWord"), 1u);

    // The stand-in keeps the mark: the page opened again shows it.
    router().go(QStringLiteral("/wordbook"));
    // Waits for the old page to go, so open() makes a new one whose mark can come only from the
    // server. The old page pointer must not be used after this, hence the new assignment.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellExercisePage"), 10'000));
    page = open();
    ASSERT_TRUE(page && shown(page));
    EXPECT_TRUE(page->view().value(QStringLiteral("collected")).toBool());

    // The sheet shows the form and changes the page behind it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellSettings"), 0,
                               [&] { return scene.find(QStringLiteral("spellExerciseSettingsSheet")) != nullptr; }));
    shoot(QStringLiteral("spell-settings"));
    wordbook::test::expectDialogTextFromTheme(scene, QStringLiteral("spellSettingsPanel"));
    EXPECT_TRUE(page->form().value(QStringLiteral("phonetic")).toBool());
    // The choice has to reach the page's form while the sheet is still open; there is no button to
    // confirm it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("spellName_中文"), 0, [&] {
        return page->form().value(QStringLiteral("name")).toString() == QStringLiteral("中文");
    }));
    QQuickItem *phonetic = scene.find(QStringLiteral("spellSetting_phonetic"));
    ASSERT_TRUE(phonetic);
    // Emits the switch's signal directly instead of tapping it, which tests the way from the
    // signal to the form and then to the soundmark disappearing.
    QMetaObject::invokeMethod(phonetic, "toggled", Q_ARG(bool, false));
    EXPECT_FALSE(page->form().value(QStringLiteral("phonetic")).toBool());
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellSoundmark")));
    QTest::keyClick(&scene.window, Qt::Key_Escape);
    // The sheet lies over the page, so it has to be gone before the bar and the drawer are tried.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellExerciseSettingsSheet"), 10'000));

    // An open drawer hides the bar; a row opens its word.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellBottomBar")));
    // Calls the QML function of the page item by its name; the page object learns of the open
    // drawer afterwards, hence the wait.
    QMetaObject::invokeMethod(scene.find(QStringLiteral("spellExercisePage")), "openDrawer");
    ASSERT_TRUE(movra::test::runUntil([&] { return page->drawerOpen(); }, 10'000));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellBottomBar")));
    shoot(QStringLiteral("spell-drawer"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("leftListRow1"), 0,
                               [&] { return page->shownState()->currentIndex == 1; }));
    // Choosing a row closes the drawer without a further tap, and the bar comes back after that.
    ASSERT_TRUE(movra::test::runUntil([&] { return !page->drawerOpen(); }, 10'000));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("spellBottomBar")));
}

TEST_F(SpellExerciseWindowTest, AFailedLoadShowsTheErrorViewUntilItsRetry)
{
    // Set before the page opens, so it meets the first request. It answers once only, which lets
    // the retry get the normal words.
    rule(Json{{"path", "bookV2/getBookCourseWordExerciseList"}, {"status", 500}, {"times", 1}});
    SpellExercisePage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->body() == QLatin1String("error"); }, 10'000));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellExerciseError")));
    shoot(QStringLiteral("spell-error"));
    page->retry();
    EXPECT_TRUE(shown(page));
}

TEST_F(SpellExerciseWindowTest, TheSkeletonShowsWhileTheWordsLoadWhereThePageWillBeAndTakesNoTaps)
{
    // The path * matches every request, and hold keeps the answers back until words is released.
    // The skeleton therefore stays as long as the test needs it, without a race against the load.
    rule(Json{{"path", "*"}, {"hold", "words"}});
    SpellExercisePage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("spellExerciseSkeleton")));
    ASSERT_TRUE(scene.waitForFrame());
    // Each pair names a skeleton part and the real item that will take its place.
    const std::vector<test::SkeletonBone> bones{
        {"spellSkeletonTabs", "spellTabs"},
        {"spellSkeletonBar", "spellBottomBar"},
    };
    // Measured after a drawn frame, when the layout is settled, and kept, because the skeleton is
    // gone by the time the real items can be compared with it.
    const std::vector<QRectF> rects = test::boneRects(scene, bones);
    shoot(QStringLiteral("spell-skeleton"));
    test::expectBonesTakeNoInput(scene, bones);
    // Checked after the taps on the skeleton: they must not have moved the page on.
    EXPECT_EQ(page->body(), QStringLiteral("loading"));

    // Releases the held answers under the name given in the rule.
    server->release("words");
    ASSERT_TRUE(shown(page));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("spellExerciseSkeleton")));
    // The real items need a frame of their own before their positions are compared with the saved
    // ones.
    ASSERT_TRUE(scene.waitForFrame());
    test::expectContentOnBones(scene, bones, rects);
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
