// The "/wordbook" page in a window with provider overrides and a scripted
// repository: its sections per layout, the first-load skeleton and the
// refresh without it, showing the page once the card can be drawn, the review label, the select-book card, the error
// view with its retry, the book-name popup, and the first-use guide on the
// page.

#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"
#include "features/wordbook/home/wordbook_home_qml.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/data/wordbook_tab_service.h"

#include "tests/features/wordbook/word_kit/scripted_word_book_repository.h"
#include "tests/features/wordbook/word_kit/settable_auth.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"

#include "core/config/all_config_bean.h"
#include "core/database/blob_stores.h"
#include "core/database/database_factory.h"
#include "core/database/sqlite_blob_store.h"
#include "core/network/api/all_config_controller.h"
#include "core/storage/app_storage.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "shared/widgets/app_dialogs.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using fake::ScriptedWordBookRepository;
using Answer = ScriptedWordBookRepository::Answer;

// Loads the home page's QML into a test window and checks, by object name, what it shows and what
// its controls do. The fixture's constructor points the process-wide stores at a temporary
// directory, fills the hooks that record navigation and profile taps, and registers the page's QML
// before a test calls open(). The container supplies a scripted repository, whose answers can fail
// or be held until released, a settable sign-in state and the remote switches. It outlives the
// page, so a test that opens several pages changes its inputs and invalidates the provider that
// read them before the next open().
constexpr const char *kPageUrl = "qrc:/qt/qml/Movra/Features/Wordbook/Home/qml/WordbookTabPage.qml";

// The two parameters are what the tests vary: without an autoId the page treats the book as no
// current book, and without a name the popup has no name to show.
TextbookEnglishBean pageBook(std::optional<qint64> autoId, std::optional<QString> name = QStringLiteral("三年级上册"))
{
    TextbookEnglishBean book;
    book.autoId = autoId;
    book.bookName = std::move(name);
    book.bookType = 1;
    book.stageType = 1;
    book.wordsNum = 120;
    book.bookCover = QStringLiteral("https://img.example/cover.png");
    return book;
}

class WordbookTabPageTest : public ::testing::Test
{
protected:
    // The hooks are moved into the service, so they must be filled before it is made, and the
    // service must exist before the QML registration that takes it.
    WordbookTabPageTest()
    {
        core::AppStorage::init(
            std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        core::BlobStores::setInstance(&blobs);
        core::AppToast::resetForTests();
        // A function rather than a fixed reply: it reads `served` when it is called, so a test can
        // change the book between two builds.
        repository->catalogue = [this] {
            BookStageAllBean reply;
            reply.textbookEnglish = served;
            return reply;
        };
        repository->homeBookInfo.studyNum = 30;
        repository->homeBookInfo.masterNum = 12;
        WordbookTabHooks hooks;
        hooks.push = [this](QString location) -> QCoro::Task<QVariant> {
            pushed.append(location);
            co_return QVariant();
        };
        hooks.showLoginPrompt = [this](QObject *) -> QCoro::Task<void> {
            profileTaps.append(QStringLiteral("login"));
            co_return;
        };
        hooks.openAccountDropdown = [this](QQuickItem *) -> QCoro::Task<void> {
            profileTaps.append(QStringLiteral("accounts"));
            co_return;
        };
        // Ends at once unless a test sets holdPromotion; then it waits until `promotion` is
        // resolved. Once resolved it also lets later page views through, which the second half of
        // the guide test relies on.
        hooks.resolvePromotionSource = [this]() -> QCoro::Task<void> {
            if (holdPromotion)
                co_await promotion->wait();
        };
        service = std::make_shared<WordbookTabService>(container, std::move(hooks));
        // The home guide stays out of the way unless a test clears its flag.
        FirstUseGuideController::resetForTests([this](FirstUseGuideKind) {
            // The kind is ignored, so one flag serves whichever guide asks. The writer counts its
            // calls and reports success, which lets a test tell a guide marked as done from one
            // that was just closed.
            return FirstUseGuideController::FlagStore{[this] { return guideDone; },
                                                      [this] {
                                                          ++guideWrites;
                                                          guideDone = true;
                                                          return true;
                                                      }};
        });
        registerWordbookHomeQml(scene.engine, container, service);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.attachDialogLayer();
    }
    ~WordbookTabPageTest() override
    {
        // The page goes first, while the scene, the service and the container it uses still exist.
        // The blob store pointer is cleared here because `blobs` is destroyed right after this
        // body.
        page.reset();
        FirstUseGuideController::resetForTests();
        core::BlobStores::setInstance(nullptr);
        core::AppStorage::resetForTests();
        core::AppToast::resetForTests();
    }

    void signIn()
    {
        // The id goes to storage before the sign-in state changes, so whatever reacts to the
        // sign-in already finds the same account there.
        core::AppStorage::setString(QStringLiteral("domain_key"), QStringLiteral("sd-1001"));
        fake::settableAuthOf(container).signIn(QStringLiteral("sd-1001"));
    }
    void open(QSize size, const QVariantMap &properties = {})
    {
        // The window gets its size before the page is created, so the page does not start in the
        // layout of an earlier size.
        scene.resize(size);
        scene.window.show();
        QQmlComponent component(&scene.engine, QUrl(QString::fromLatin1(kPageUrl)));
        // Initial properties are set before the component completes, so a value such as
        // skeletonDelay holds from the page's first load on.
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        page.reset(item);
        // This sets the visual parent alone; `page` still owns the item, and resetting it takes
        // the page out of the window.
        item->setParentItem(scene.window.contentItem());
        item->setSize(size);
    }
    // Names of the shown sections of a column, in order.
    QStringList sectionsOf(const QString &column) const
    {
        QStringList names;
        QQuickItem *list = scene.find(column);
        // A missing column gives a text such as "no wordbookHomeSections", so a failed comparison
        // tells it apart from a column without sections.
        if (!list)
            return {QStringLiteral("no ") + column};
        for (QQuickItem *child : list->childItems()) {
            // The prefix is 16 characters long, so "wordbookSection_game" gives "game". A
            // skeleton's name, "wordbookSectionSkeleton_book", does not match because of its
            // underscore's place.
            if (child->isVisible() && child->objectName().startsWith(QStringLiteral("wordbookSection_")))
                names << child->objectName().mid(16);
        }
        return names;
    }
    // Looks at the app's open dialogs as a whole, so it speaks for the guide as long as a test
    // opens no other dialog.
    static bool guideOpen() { return !shared::AppDialogs::openItems().isEmpty(); }
    GuideAnchors *guideAnchors() const
    {
        QQuickItem *guide = scene.find(QStringLiteral("wordbookHomeGuide"));
        return guide ? guide->property("guideAnchors").value<GuideAnchors *>() : nullptr;
    }
    // Runs the guide's wait out on the fake clock: once the anchors have told
    // their changes, a drawn frame starts its timer, then the clock runs past
    // it. (Other fake timers may be pending already, so only a frame that was
    // really drawn tells that the guide's has started.)
    void waitOutGuide(platform::FakeClock &clock)
    {
        GuideAnchors *anchors = guideAnchors();
        ASSERT_NE(anchors, nullptr);
        ASSERT_TRUE(movra::test::runUntil([&] { return !anchors->isScheduled(); }));
        QQuickItem *guide = scene.find(QStringLiteral("wordbookHomeGuide"));
        // Returns without moving the clock when the guide is not waiting. Otherwise it goes up to
        // five rounds of 400 ms, so at most 2000 ms of fake time, and a guide still pending after
        // that fails the last check. The assertions leave just this helper, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        for (int i = 0; i < 5 && guide->property("pending").toBool(); ++i) {
            ASSERT_TRUE(scene.waitForFrame());
            // Also ends when the guide stops waiting by itself, since then no timer need start.
            ASSERT_TRUE(movra::test::runUntil(
                [&] { return clock.pendingTimers() > 0 || !guide->property("pending").toBool(); }));
            clock.advance(std::chrono::milliseconds(400));
            movra::test::QuickScene::spinFrame();
        }
        EXPECT_FALSE(guide->property("pending").toBool());
    }
    bool shown(const QString &name) const
    {
        // A missing item and a hidden one both give false. Where a test must know that an item was
        // not built, it compares scene.find() with nullptr instead.
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }

    QTemporaryDir dir;
    // Built from the path of `dir`, so it must stay declared after it; destruction in reverse
    // order then drops the store before the directory is removed.
    core::SqliteBlobStore blobs{std::make_shared<core::DatabaseFactory>(dir.path())};
    std::shared_ptr<ScriptedWordBookRepository> repository = std::make_shared<ScriptedWordBookRepository>();
    core::AllConfigBean switches;
    // The override takes the value of `repository`, so that member must be initialized before this
    // one.
    platform::Container container{{.overrides = {fake::settableAuth(),
                                                  wordBookRepositoryProvider.overrideWithValue(repository),
                                                  core::allConfigControllerProvider.overrideWith(
                                                      [this](platform::Ref &) -> QCoro::Task<core::AllConfigBean> {
                                                          // Copies `switches` when the provider runs, so a
                                                          // later change shows after the provider is
                                                          // invalidated.
                                                          co_return switches;
                                                      })}}};
    std::shared_ptr<WordbookTabService> service;
    QStringList pushed;
    QStringList profileTaps;
    bool holdPromotion = false;
    std::shared_ptr<movra::test::Deferred<bool>> promotion = std::make_shared<movra::test::Deferred<bool>>();
    bool guideDone = true;
    int guideWrites = 0;
    // Has an autoId, so the book card is drawn unless a test serves something else.
    std::optional<TextbookEnglishBean> served = pageBook(205);
    movra::test::QuickScene scene;
    std::unique_ptr<QQuickItem> page;
};

TEST_F(WordbookTabPageTest, SectionsFollowTheLayoutAndTheGameSwitch)
{
    // Landscape spreads the sections over two columns, so it takes two cases. With the switch at
    // "0" the phone and portrait lists lose "game" and keep the rest in order, while the right
    // landscape column still has it.
    const struct
    {
        const char *name;
        QSize size;
        const char *showIndexPk;
        QString column;
        QStringList sections;
    } cases[] = {
        {"phone", {400, 800}, "1", "wordbookHomeSections", {"book", "exercise", "game", "plan", "course", "wordBookRow"}},
        {"phone without game", {400, 800}, "0", "wordbookHomeSections", {"book", "exercise", "plan", "course", "wordBookRow"}},
        {"tablet portrait", {800, 1280}, "1", "wordbookHomeSections", {"book", "exercise", "game", "plan", "study"}},
        {"tablet portrait without game", {800, 1280}, "0", "wordbookHomeSections", {"book", "exercise", "plan", "study"}},
        {"landscape left", {1280, 720}, "0", "wordbookHomeSectionsLeft", {"book", "study"}},
        {"landscape right keeps the game", {1280, 720}, "0", "wordbookHomeSectionsRight", {"plan", "exercise", "game"}},
    };
    signIn();
    // On for all the cases, so "wordBookRow" being absent from the tablet lists comes from the
    // layout and not from this value.
    repository->selfBook.showSelfBook = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        switches.showIndexPk = QString::fromLatin1(c.showIndexPk);
        // The container outlives the page; without this the next case would still see the switches
        // of the case before.
        container.invalidate(core::allConfigControllerProvider);
        open(c.size);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookBookSection")));
        // Sections may appear after the book card, so the whole list is polled until names and
        // order match.
        EXPECT_TRUE(movra::test::runUntil([&] { return sectionsOf(c.column) == c.sections; }))
            << sectionsOf(c.column).join(u',').toStdString();
        // Removed before the next size, so that a search by object name cannot find an item of the
        // old page.
        page.reset();
    }
}

TEST_F(WordbookTabPageTest, TheBookSkeletonShowsOnTheFirstLoadOnlyAndRefreshKeepsTheCard)
{
    signIn();
    // The answers are used up in order: the first hold parks the first load, the second parks the
    // refresh further down.
    repository->answers["bookV2/getHomeBookInfo"] = {Answer::hold, Answer::hold};
    open({400, 800});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookSectionSkeleton_book")));
    // The skeleton draws a placeholder title; the served book's name replaces it after the
    // release.
    EXPECT_EQ(scene.textOf(QStringLiteral("bookTitleText")), "人教版 小学英语同步教材");
    repository->release();
    ASSERT_TRUE(scene.waitGone(QStringLiteral("wordbookSectionSkeleton_book")));
    EXPECT_EQ(scene.textOf(QStringLiteral("bookTitleText")), "三年级上册");
    EXPECT_TRUE(movra::test::runUntil([&] { return scene.textOf(QStringLiteral("bookCountValue0")) == "30"; }));

    repository->homeBookInfo.studyNum = 31;
    QMetaObject::invokeMethod(page.get(), "refresh");
    // Once a request is held, the refresh has really begun. Checking earlier would find the old
    // card simply because nothing had happened yet.
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->held.size() == 1u; }));
    // While the new counts load, the old card stays.
    EXPECT_FALSE(shown(QStringLiteral("wordbookSectionSkeleton_book")));
    // The repository already has 31, so reading "30" shows that the card keeps the old counts
    // until the reply arrives.
    EXPECT_EQ(scene.textOf(QStringLiteral("bookCountValue0")), "30");
    repository->release();
    EXPECT_TRUE(movra::test::runUntil([&] { return scene.textOf(QStringLiteral("bookCountValue0")) == "31"; }));
    EXPECT_FALSE(shown(QStringLiteral("wordbookSectionSkeleton_book")));
}

TEST_F(WordbookTabPageTest, WithoutTheSkeletonDelayThePageShowsOnlyOnceTheCardCanBeDrawn)
{
    signIn();
    repository->answers["bookV2/getHomeBookInfo"] = {Answer::hold};
    // No delay runs out here: only the loads decide.
    open({400, 800}, {{QStringLiteral("skeletonDelay"), 600000}});
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->held.size() == 1u; }));
    // Gives the page a frame in which it could have shown itself too early.
    movra::test::QuickScene::spinFrame();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(scene.find(QStringLiteral("wordbookSectionSkeleton_book")), nullptr);
    // No content item means that the content has not been built at all, which is stricter than its
    // being hidden.
    EXPECT_EQ(page->property("contentItem").value<QQuickItem *>(), nullptr);
    repository->release();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->isVisible(); }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookBookSection")));
    EXPECT_EQ(scene.find(QStringLiteral("wordbookSectionSkeleton_book")), nullptr);
    EXPECT_EQ(scene.textOf(QStringLiteral("bookCountValue0")), "30");
}

TEST_F(WordbookTabPageTest, WithoutTheSkeletonDelayAFailedCatalogueShowsThePageWithItsError)
{
    // The failed catalogue has to count as the end of the load: the delay is too long to run out
    // here, so a page that waited for a card would stay hidden.
    repository->answers["book/bookStageDataList"] = {Answer::fail};
    open({400, 800}, {{QStringLiteral("skeletonDelay"), 600000}});
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordbookHomeError")));
    EXPECT_TRUE(page->isVisible());
}

TEST_F(WordbookTabPageTest, TheReviewLabelFollowsTodaysReview)
{
    // "单元复习" needs three things together: a signed-in pupil, a dayTab of 1 and a review request
    // that succeeds. The other cases each miss one of them and fall back to "暂无复习".
    const struct
    {
        const char *name;
        bool loggedIn;
        std::optional<qint64> dayTab;
        Answer answer;
        const char *label;
    } cases[] = {
        {"logged out", false, 1, Answer::succeed, "暂无复习"},
        {"no dayTab", true, std::nullopt, Answer::succeed, "暂无复习"},
        {"dayTab 0", true, 0, Answer::succeed, "暂无复习"},
        {"dayTab 1", true, 1, Answer::succeed, "单元复习"},
        {"the review failed", true, 1, Answer::fail, "暂无复习"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The sign-in state lives in the container and carries over between cases, so it is set in
        // both directions.
        if (c.loggedIn)
            signIn();
        else
            fake::settableAuthOf(container).set(core::AuthState::loggedOut());
        TodayHomeReviewBean today;
        today.dayTab = c.dayTab;
        repository->todayReview = today;
        repository->answers["userDailyLearn/getTodayHomeReview"] = {c.answer};
        // Makes the home load again with this case's review; resetting the page alone leaves the
        // container's state in place.
        container.invalidate(wordbookHomeControllerProvider);
        open({400, 800});
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookUnitReviewLabel")));
        // "暂无复习" could be on screen before the review was asked for, so the request is waited for
        // first. A logged-out pupil is not held to that, and the wait ends at once.
        EXPECT_TRUE(movra::test::runUntil([&] {
            return repository->count("userDailyLearn/getTodayHomeReview") > 0 || !c.loggedIn;
        }));
        EXPECT_TRUE(movra::test::runUntil(
            [&] { return scene.textOf(QStringLiteral("wordbookUnitReviewLabel")) == QString::fromUtf8(c.label); }))
            << scene.textOf(QStringLiteral("wordbookUnitReviewLabel")).toStdString();
        page.reset();
        // Cleared so that the wait above counts this case's own request in the next round and not
        // an old one.
        repository->calls.clear();
    }
}

TEST_F(WordbookTabPageTest, WithoutACurrentBookTheSelectBookCardOpensTheSelection)
{
    const struct
    {
        const char *name;
        std::optional<TextbookEnglishBean> book;
    } cases[] = {
        {"no current book", std::nullopt},
        {"a book without autoId", pageBook(std::nullopt)},
    };
    signIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read by the catalogue function on the next build, which the invalidation below brings
        // about.
        served = c.book;
        container.invalidate(wordbookHomeControllerProvider);
        pushed.clear();
        open({400, 800});
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookSelectBookButton")));
        EXPECT_FALSE(shown(QStringLiteral("wordbookBookSection")));
        scene.tap(QStringLiteral("wordbookSelectBookButton"));
        // Exactly one push is required, and the assertion also guards the front() that follows.
        ASSERT_EQ(pushed.size(), 1);
        // Just the beginning is compared, which leaves open what the location carries after the
        // path.
        EXPECT_TRUE(pushed.front().startsWith(QStringLiteral("/wordbook/select-book"))) << pushed.front().toStdString();
        page.reset();
    }
}

TEST_F(WordbookTabPageTest, AFailedCatalogueShowsTheErrorViewUntilARetrySucceeds)
{
    // One failure is scripted, so the retry finds it used up and gets the normal reply.
    repository->answers["book/bookStageDataList"] = {Answer::fail};
    open({1280, 720});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookHomeError")));
    EXPECT_TRUE(shown(QStringLiteral("wordbookHomeHeader")));
    QQuickItem *error = scene.find(QStringLiteral("wordbookHomeError"));
    // Calls the error view's retry directly, so the test does not depend on where its button lies.
    QMetaObject::invokeMethod(error, "retry");
    EXPECT_TRUE(scene.waitFor(QStringLiteral("wordbookBookViewPadLandscape")));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("wordbookHomeError")));
    // The failed request and the retry make 2; a higher count would mean that the page had also
    // asked by itself.
    EXPECT_EQ(repository->count("book/bookStageDataList"), 2u);
}

TEST_F(WordbookTabPageTest, TheBookNamePopupLeavesOutAMissingName)
{
    signIn();
    // The autoId stays, so the book is still the current one and its card is drawn; the name alone
    // is missing.
    served = pageBook(205, std::nullopt);
    open({800, 1280});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookBookViewPadPortrait")));
    QMetaObject::invokeMethod(page.get(), "showBookNamePopup");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("bookNamePopup")));
    // The cover and the close button prove that the popup is up, so the missing name below is not
    // just a popup that has yet to be drawn.
    EXPECT_TRUE(shown(QStringLiteral("bookNamePopupCover")));
    EXPECT_TRUE(shown(QStringLiteral("bookNamePopupClose")));
    EXPECT_FALSE(shown(QStringLiteral("bookNamePopupName")));
    scene.tap(QStringLiteral("bookNamePopupClose"));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("bookNamePopup")));
}

TEST_F(WordbookTabPageTest, TheHeaderNameSitsBesideTheAvatarInEveryLayout)
{
    const struct
    {
        const char *name;
        QSize size;
    } cases[] = {{"phone", {400, 800}}, {"tablet portrait", {800, 1280}}, {"landscape", {1280, 720}}};
    signIn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.size);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookHeaderUserName")));
        // Lets a frame pass so that the layout has placed both items before they are measured.
        scene.waitForFrame();
        QQuickItem *avatar = scene.find(QStringLiteral("wordbookHeaderAvatar"));
        QQuickItem *name = scene.find(QStringLiteral("wordbookHeaderUserName"));
        ASSERT_TRUE(avatar && name);
        // Both boxes are mapped to scene coordinates, because the items may have different parents
        // and their own x values could not be compared.
        const QRectF avatarBox = avatar->mapRectToScene(QRectF(0, 0, avatar->width(), avatar->height()));
        const QRectF nameBox = name->mapRectToScene(QRectF(0, 0, name->width(), name->height()));
        // An empty name would have no width and could still pass the position check, so it is
        // ruled out first.
        EXPECT_GT(nameBox.width(), 0);
        EXPECT_GE(nameBox.left(), avatarBox.right()) << "avatar right " << avatarBox.right() << ", name left "
                                                     << nameBox.left();
        page.reset();
    }
}

TEST_F(WordbookTabPageTest, TheAvatarOfASignedInPupilOpensTheAccountsInEveryLayout)
{
    signIn();
    for (const auto &size : movra::test::kSceneWindowSizes) {
        SCOPED_TRACE(size.name);
        // Taps are kept in the fixture, so the list must be empty before the next size or the wait
        // would end at once.
        profileTaps.clear();
        open(size.size);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookHeaderAvatar")));
        scene.tap(QStringLiteral("wordbookHeaderAvatar"));
        ASSERT_TRUE(movra::test::runUntil([&] { return !profileTaps.isEmpty(); }));
        // Comparing the whole list also rules out the login prompt and a second opening from the
        // same tap.
        EXPECT_EQ(profileTaps, QStringList{QStringLiteral("accounts")});
        page.reset();
    }
}

TEST_F(WordbookTabPageTest, TheGuideShowsOnceItsTargetsAreBuiltAndThePromotionStepEndedOncePerPageView)
{
    // The fake clock is put in place before the page opens, so the guide's timer runs on it. The
    // scope object is declared second and so ends before the clock it refers to.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    guideDone = false;
    // Set before open(), because the hook reads it when the page starts its promotion step.
    holdPromotion = true;
    signIn();
    repository->answers["bookV2/getHomeBookInfo"] = {Answer::hold};
    open({400, 800});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookSectionSkeleton_book")));
    // The page must already be waiting on the step; otherwise the later check could pass just
    // because the step had not begun.
    ASSERT_TRUE(movra::test::runUntil([&] { return promotion->isWaitedOn(); }));
    GuideAnchors *anchors = guideAnchors();
    ASSERT_NE(anchors, nullptr);
    // The skeleton's controls are no targets.
    EXPECT_EQ(anchors->keyFor(WordbookGuideTarget::textbook), nullptr);
    EXPECT_EQ(anchors->keyFor(WordbookGuideTarget::study), nullptr);

    repository->release();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookBookSection")));
    ASSERT_TRUE(movra::test::runUntil([&] { return anchors->allBuilt(FirstUseGuideKind::home); }));
    // An anchor holds its control as its first child item. value(0) gives null for an empty
    // anchor, so the comparison fails instead of reading past the list.
    EXPECT_EQ(anchors->keyFor(WordbookGuideTarget::textbook)->childItems().value(0),
              scene.find(QStringLiteral("wordbookSwitchTextbookTab")));
    EXPECT_EQ(anchors->keyFor(WordbookGuideTarget::study)->childItems().value(0),
              scene.find(QStringLiteral("wordbookUnitStudyButton")));
    EXPECT_EQ(anchors->keyFor(WordbookGuideTarget::review)->childItems().value(0),
              scene.find(QStringLiteral("wordbookUnitReviewButton")));
    // Time is run out although the guide has to stay closed: without this the next check would
    // merely show that the timer had not fired.
    ASSERT_NO_FATAL_FAILURE(waitOutGuide(clock));
    EXPECT_FALSE(guideOpen()) << "the promotion step has not ended";

    promotion->resolve(true);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->property("entryPrepared").toBool(); }));
    ASSERT_NO_FATAL_FAILURE(waitOutGuide(clock));
    ASSERT_TRUE(guideOpen());
    // The first step rings the real "切换教材" tab.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("guideCoachMark")); }));
    // The three steps fit the three targets checked above: textbook, study and review.
    EXPECT_EQ(scene.textOf(QStringLiteral("guideCounter")), "1 / 3");
    QQuickItem *tab = scene.find(QStringLiteral("wordbookSwitchTextbookTab"));
    QQuickItem *dialog = scene.find(QStringLiteral("guideDialog"));
    ASSERT_TRUE(tab && dialog);
    // The controller keeps the ringed area in the dialog's coordinates, so the tab's box is mapped
    // into the dialog and not into the scene.
    EXPECT_EQ(dialog->property("controller").value<QObject *>()->property("targetRect").toRectF(),
              tab->mapRectToItem(dialog, QRectF(0, 0, tab->width(), tab->height())));

    // Closed without a result: this page view does not offer it again.
    QObject *handle = qmlContext(shared::AppDialogs::openItems().front())->contextProperty(QStringLiteral("dialog"))
                          .value<QObject *>();
    ASSERT_NE(handle, nullptr);
    // Closes the dialog without pressing one of the guide's own buttons, which must not mark the
    // guide as done.
    QMetaObject::invokeMethod(handle, "dismiss");
    ASSERT_TRUE(movra::test::runUntil([&] { return !guideOpen(); }));
    // Going from current to not current and back acts as leaving the page and returning while the
    // same page object lives on.
    page->setProperty("routeCurrent", false);
    page->setProperty("routeCurrent", true);
    ASSERT_NO_FATAL_FAILURE(waitOutGuide(clock));
    EXPECT_FALSE(guideOpen()) << "the same page view";
    // Without this, the guide staying closed could also come from its flag having been written.
    EXPECT_EQ(guideWrites, 0);

    // A new view offers it again; skipping marks it done.
    page.reset();
    // Creates a fresh page in the same container. The promotion step is already resolved, so the
    // wait for entryPrepared below can end.
    open({400, 800});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookUnitReviewButton")));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->property("entryPrepared").toBool(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return guideAnchors()->allBuilt(FirstUseGuideKind::home); }));
    ASSERT_NO_FATAL_FAILURE(waitOutGuide(clock));
    ASSERT_TRUE(guideOpen());
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("guideSkip")); }));
    scene.tap(QStringLiteral("guideSkip"));
    ASSERT_TRUE(movra::test::runUntil([&] { return !guideOpen(); }));
    // One write in the whole test: it comes from the skip, as the count was still 0 after the
    // dismissal.
    EXPECT_EQ(guideWrites, 1);
    EXPECT_TRUE(guideDone);
}

// The guide scrolls its targets into view; once it ends the home's list is
// where the pupil left it (not left scrolled with the book card under the
// header). The guide is offered once per test: it marks itself done.
TEST_F(WordbookTabPageTest, AfterTheGuideTheHomeReturnsToWhereThePupilLeftIt)
{
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    guideDone = false;
    signIn();
    // A low phone window, so that the home's list scrolls here too.
    open({400, 420});
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordbookUnitReviewButton")));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->property("entryPrepared").toBool(); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return guideAnchors()->allBuilt(FirstUseGuideKind::home); }));
    QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(content, nullptr);
    // The content names its scrolling lists itself; the phone layout has one, and that is the list
    // followed here.
    const QVariantList views = content->property("scrollViews").toList();
    ASSERT_EQ(views.size(), 1);
    QQuickItem *list = views.front().value<QQuickItem *>();
    ASSERT_NE(list, nullptr);
    // The distance the list can scroll: content 700 high in a view 400 high would give 300. At 0
    // or less the guide would have nothing to move, and the final position check would prove
    // nothing.
    const double range = list->property("contentHeight").toDouble() - list->height();
    ASSERT_GT(range, 0) << "the home scrolls";
    // The pupil left the list at its top.
    const double left = 0;
    list->setProperty("contentY", left);
    ASSERT_NO_FATAL_FAILURE(waitOutGuide(clock));
    ASSERT_TRUE(guideOpen());
    bool scrolled = false;
    for (int step = 0; step < 3; ++step) {
        QObject *controller = nullptr;
        // The dialog and its controller are looked up again on each try. The step counts as ready
        // when its index has come up and its target is measured, so the list position read next
        // belongs to this step.
        ASSERT_TRUE(movra::test::runUntil([&] {
            QQuickItem *dialog = scene.find(QStringLiteral("guideDialog"));
            controller = dialog ? dialog->property("controller").value<QObject *>() : nullptr;
            return controller && controller->property("stepIndex").toInt() == step
                   && controller->property("measured").toBool();
        })) << step;
        // Remembers whether the list was away from the top at one of the steps; a target already
        // in view need not move it.
        scrolled = scrolled || list->property("contentY").toDouble() != left;
        // The card's "下一步" / "知道了".
        QMetaObject::invokeMethod(controller, "next");
    }
    // The third "next" is pressed on the last step and ends the guide, so its closing is awaited
    // before the position is compared.
    ASSERT_TRUE(movra::test::runUntil([&] { return !guideOpen(); }));
    EXPECT_TRUE(scrolled) << "the guide scrolled its targets into view";
    // Together with the check above this shows a return: the list had moved during the guide and
    // is back at 0.
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), left);
    for (const QSize size : {QSize(400, 800), QSize(800, 1280), QSize(1280, 720)}) {
        scene.resize(size);
        // The page's size was set by hand in open(), so it has to follow the window by hand here
        // too. The same page is kept, so the pictures show the state after the guide in the three
        // layouts.
        page->setSize(size);
        movra::test::QuickScene::spinFrame();
        scene.screenshot(QStringLiteral(MOVRA_HOME_SCREENSHOT_DIR),
                         QStringLiteral("home-after-guide-%1x%2").arg(size.width()).arg(size.height()));
    }
}

} // namespace
} // namespace movra::features::wordbook
