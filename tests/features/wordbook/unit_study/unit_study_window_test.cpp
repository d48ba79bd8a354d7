// The unit study page in the application's router, signed in against the
// in-process stand-in, its words from a scripted repository: the start index
// of "开始学习" and "快速刷词" with their pushes, the toasts of a book
// without units, the title, the filter menu's rows at every window size,
// and the placeholder's cards. Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/unit_study/unit_study_page.h"
#include "features/wordbook/unit_study/unit_study_qml.h"
#include "features/wordbook/unit_study/unit_study_controller.h"

#include "tests/features/wordbook/unit_study/scripted_unit_study_repository.h"
#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/toast/app_toast.h"
#include "router/wordbook_params.h"

#include <QQuickItem>
#include <QUrlQuery>

namespace movra::features::wordbook::unit_study {
namespace {

using fake::ScriptedUnitStudyRepository;

// Built anew for each test, so a test may change units or words without affecting the next. Unit
// 11 needs a second page for its 21 words; unit 12 fits in one.
std::shared_ptr<ScriptedUnitStudyRepository> unitBook()
{
    auto repository = std::make_shared<ScriptedUnitStudyRepository>();
    repository->courses = {fake::unitCourse(11, QStringLiteral(" Unit 1 ")), fake::unitCourse(12)};
    repository->words[11] = fake::unitWords(1, 21);
    repository->words[12] = fake::unitWords(101, 3);
    return repository;
}

// The scripted book, made before the window fixture that takes it.
struct UnitStudyScriptedBook
{
    std::shared_ptr<ScriptedUnitStudyRepository> repository = unitBook();
};

// Bases are constructed in the order listed, so the book must stay in front: the window fixture's
// constructor already receives the repository in its overrides. The using declaration makes the
// privately inherited member usable in the tests.
class UnitStudyWindowTest : private UnitStudyScriptedBook, public wordbook::test::WordbookWindowTest
{
protected:
    UnitStudyWindowTest() : WordbookWindowTest({wordBookRepositoryProvider.overrideWithValue(repository)}) {}

    using UnitStudyScriptedBook::repository;

    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerUnitStudyQml(engine, app); });
        // Reset after signing in, so that the toasts a test counts are those raised from here on.
        core::AppToast::resetForTests();
    }
    void TearDown() override
    {
        // The page is left first, so a toast raised on the way out is cleared as well.
        returnHome(QStringLiteral("unitStudyPage"));
        core::AppToast::resetForTests();
    }

    // Waits for the content as well as the page. Missing content is reported as a failure but the
    // page is still returned, so a caller's check for null catches only a page that did not open.
    // The book id must equal the one controller() uses.
    UnitStudyPage *open(const QString &title = QStringLiteral("三年级上册"))
    {
        router::UnitStudyParams params;
        params.bookId = 101;
        params.bookType = 2;
        params.title = title;
        UnitStudyPage *page = openPage<UnitStudyPage>(params.toLocation(router::UnitStudyParams::path()),
                                                      QStringLiteral("unitStudyPage"));
        if (page && !scene.waitFor(QStringLiteral("unitStudyContent"), 10'000))
            ADD_FAILURE() << "no content";
        return page;
    }
    // A push takes effect later, so this waits for the address. On a timeout it records a failure
    // and returns an empty query, which lets the test go on to its back() and clean-up.
    QUrlQuery pushedQuery(const QString &path)
    {
        if (!movra::test::runUntil([&] { return router().currentUri().startsWith(path); }, 10'000)) {
            ADD_FAILURE() << "at " << router().currentUri().toStdString();
            return {};
        }
        return QUrlQuery(QUrl(router().currentUri()).query());
    }
    void back(const QString &path)
    {
        router().pop();
        // Waits until the pushed page's address is gone; a following step that looks at the route
        // could otherwise still see the page being closed.
        EXPECT_TRUE(movra::test::runUntil([&] { return !router().currentUri().startsWith(path); }, 10'000));
    }
    QStringList toasts() const
    {
        QStringList messages;
        for (const auto &request : core::AppToast::pending())
            messages << request.message;
        return messages;
    }
    // Reads the provider by the same book id as the opened page, so the tests see and change the
    // state that the page shows.
    UnitStudyController &controller() { return app.read(unitStudyControllerProvider(101).notifier()); }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_UNIT_STUDY_SCREENSHOT_DIR), name);
    }
};

TEST_F(UnitStudyWindowTest, TheStartIndexFollowsTheSelectedCard)
{
    UnitStudyPage *page = open();
    ASSERT_TRUE(page);
    // The content item can be there before the word model is filled, and the start actions below
    // need a first word.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->words()->count() > 0; }, 10'000));
    shoot(QStringLiteral("unit-study"));

    // No card selected: word learning from the first word. A push completes
    // when its page closes, so the test does not wait for it.
    page->startStudy();
    QUrlQuery study = pushedQuery(QStringLiteral("/wordbook/detail"));
    EXPECT_EQ(study.queryItemValue(QStringLiteral("wordsBasicId")), QStringLiteral("1001"));
    back(QStringLiteral("/wordbook/detail"));

    // The fifth word selected: fast learning from index 4.
    page->selectWord(4);
    page->quickStudy();
    const QUrlQuery quick = pushedQuery(router::FastLearningParams::path());
    EXPECT_EQ(quick.queryItemValue(QStringLiteral("index")), QStringLiteral("4"));
    EXPECT_EQ(quick.queryItemValue(QStringLiteral("initWordsBasicId")), QStringLiteral("1005"));
    EXPECT_EQ(quick.queryItemValue(QStringLiteral("courseId")), QStringLiteral("11"));
    EXPECT_EQ(quick.queryItemValue(QStringLiteral("selectType")), QStringLiteral("2"));
    back(router::FastLearningParams::path());

    // Back on the page nothing reloaded, and the selection stays.
    EXPECT_EQ(repository->count(ScriptedUnitStudyRepository::kInit), 1u);
    EXPECT_EQ(controller().cards().selectedId(), 5);

    // A start word without wordsBasicId: no word learning, fast learning still.
    repository->words[12][0].wordsBasicId.reset();
    movra::test::await(controller().selectCourse(1));
    // The awaitable form fits here because no page is pushed; with a push it would wait until that
    // page closed.
    movra::test::await(page->startStudyNow());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("暂无单词！")});
    page->quickStudy();
    EXPECT_EQ(pushedQuery(router::FastLearningParams::path()).queryItemValue(QStringLiteral("initWordsBasicId")),
              QString());
    back(router::FastLearningParams::path());
}

TEST_F(UnitStudyWindowTest, ABookWithoutUnitsAnswersEveryActionWithItsToast)
{
    // Done before the page opens, since the units are read when the init call is answered.
    repository->courses.clear();
    UnitStudyPage *page = open(QString());
    ASSERT_TRUE(page);
    EXPECT_TRUE(scene.waitFor(QStringLiteral("unitStudyEmpty"), 10'000));
    QQuickItem *header = scene.find(QStringLiteral("unitStudyHeader"));
    ASSERT_TRUE(header);
    // The page was opened with an empty title, so the header has to fall back to its own text.
    EXPECT_EQ(header->property("title").toString(), QStringLiteral("单元学习"));
    shoot(QStringLiteral("unit-study-empty"));

    // The address is kept to show that none of the actions below opened a page; awaiting them
    // would otherwise block until that page was closed.
    const QString at = router().currentUri();
    movra::test::await(page->startStudyNow());
    movra::test::await(page->quickStudyNow());
    movra::test::await(page->openUnitTrainingNow());
    movra::test::await(page->openArticlesNow());
    EXPECT_EQ(toasts(), (QStringList{QStringLiteral("暂无单词！"), QStringLiteral("暂无数据"),
                                     QStringLiteral("暂无单词！")}));
    EXPECT_EQ(router().currentUri(), at);
}

TEST_F(UnitStudyWindowTest, ThePlaceholderShowsEachCardsWordAndMeaningAsBonesOfTheirOwn)
{
    // Holding the init answer keeps the page loading, so the placeholder stays up for as long as
    // the test inspects it. The page is opened by hand for the same reason: open() would wait for
    // content that cannot come yet.
    repository->answers[ScriptedUnitStudyRepository::kInit] = {ScriptedUnitStudyRepository::Answer::hold};
    router::UnitStudyParams params;
    params.bookId = 101;
    params.bookType = 2;
    params.title = QStringLiteral("三年级上册");
    ASSERT_TRUE(openPage<UnitStudyPage>(params.toLocation(router::UnitStudyParams::path()),
                                        QStringLiteral("unitStudyPage")));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("unitStudySkeleton"), 10'000));
    QQuickItem *skeleton = scene.find(QStringLiteral("contentSkeleton"));
    ASSERT_TRUE(skeleton);
    const std::vector<QQuickItem *> cards = scene.findAll(QStringLiteral("unitStudySkeletonCard"));
    ASSERT_EQ(cards.size(), 6u);
    // The bones are filled in after the skeleton item exists, so finding the item is not enough.
    ASSERT_TRUE(movra::test::runUntil([&] { return !skeleton->property("bones").toList().isEmpty(); }, 10'000));
    shoot(QStringLiteral("unit-study-skeleton"));

    // Each card visible in the window holds two bones, each narrower than
    // its half of the card and lower than the card: no bone hides them.
    const QVariantList bones = skeleton->property("bones").toList();
    int shown = 0;
    for (QQuickItem *card : cards) {
        // The bones' positions are relative to the skeleton, so the card is mapped into the same
        // coordinates before the two are compared.
        const QRectF area(card->mapToItem(skeleton, QPointF(0, 0)), card->size());
        // A card that reaches below the skeleton's lower edge is left out, even when part of it
        // can be seen.
        if (area.bottom() > skeleton->height())
            continue;
        ++shown;
        int inside = 0;
        for (const QVariant &value : bones) {
            const QVariantMap bone = value.toMap();
            const QRectF shape(bone[QStringLiteral("x")].toReal(), bone[QStringLiteral("y")].toReal(),
                               bone[QStringLiteral("width")].toReal(), bone[QStringLiteral("height")].toReal());
            if (!area.intersects(shape))
                continue;
            ++inside;
            // A single bone over the whole card, or one spanning both word and meaning, would be
            // at least half as wide as the card and fail here.
            EXPECT_LT(shape.width(), area.width() / 2);
            EXPECT_LT(shape.height(), area.height());
        }
        EXPECT_EQ(inside, 2);
    }
    // Without this the loop could skip all the cards and the test would pass having checked
    // nothing.
    EXPECT_GT(shown, 0);

    repository->release();
    EXPECT_TRUE(scene.waitFor(QStringLiteral("unitStudyContent"), 10'000));
}

TEST_F(UnitStudyWindowTest, TheFilterMenuShowsEveryStatusAtEverySize)
{
    UnitStudyPage *page = open();
    ASSERT_TRUE(page);
    // Looks the items up afresh on each call and also asks for the last row, so the menu counts as
    // open only when its rows have been created.
    const auto menuOpen = [&] {
        QQuickItem *menu = scene.find(QStringLiteral("wordSelectMenu"));
        return menu && menu->property("menuOpen").toBool() && scene.find(QStringLiteral("menuRow4"));
    };
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        scene.resize(size.size);
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0, menuOpen));
        // The rows are measured below, so a frame has to pass for the layout to reach its place at
        // the new size.
        scene.waitForFrame();
        // Every row lies inside the menu's shown area (its list clips) and
        // the window.
        const QRectF window(QPointF(0, 0), scene.window.size());
        // Climbs three parents from the first row to the list that clips the rows. This depends on
        // how the menu's QML is nested: an item added or removed in between makes it measure the
        // wrong area.
        QQuickItem *list = scene.find(QStringLiteral("menuRow0"))->parentItem()->parentItem()->parentItem();
        const QRectF shown(list->mapToScene(QPointF(0, 0)), list->size());
        for (int row = 0; row < 5; ++row) {
            QQuickItem *item = scene.find(QStringLiteral("menuRow%1").arg(row));
            ASSERT_TRUE(item) << row;
            // Mapped to the scene like the list and the window, so the three rectangles can be
            // compared directly.
            const QRectF area(item->mapToScene(QPointF(0, 0)), item->size());
            EXPECT_TRUE(shown.contains(area)) << row;
            EXPECT_TRUE(window.contains(area)) << row;
        }
        scene.screenshot(QStringLiteral(MOVRA_UNIT_STUDY_SCREENSHOT_DIR),
                         QStringLiteral("unit-study-filter-menu-%1").arg(QLatin1String(size.name)));
        // The trigger toggles the menu, so it is closed before the next size; left open, the next
        // round would find its condition met by the old menu.
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0, [&] { return !menuOpen(); }));
    }
    // Puts the scene back to the first size of the list instead of leaving it at the last one
    // tried.
    scene.resize(movra::test::kSceneWindowSizes[0].size);
}

} // namespace
} // namespace movra::features::wordbook::unit_study
