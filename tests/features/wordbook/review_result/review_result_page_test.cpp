// The review result in the application's router against the in-process
// stand-in: the title and card at N = 0 and N = 12, "字母拼写" storing the
// ids and replacing the page with the spelling exercise on tab 2 (back
// then skips the result page), and "暂不拼写" popping it. Screenshots go to the build folder's screenshots/.

#include "features/wordbook/review_result/review_result_page.h"
#include "features/wordbook/review_result/review_result_qml.h"

#include "features/account/data/account_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/presentation/guide/first_use_guide_controller.h"
#include "features/wordbook/presentation/home/wordbook_home_qml.h"
#include "features/wordbook/presentation/wordbook_presentation_qml.h"

#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"

#include <QDateTime>
#include <QQuickItem>

namespace movra::features::wordbook::review_result {
namespace {

const QString kResult =
    QStringLiteral("/wordbook/review-result?selectType=13&bookId=301&reviewDay=2&wordsType=1&allIdList=");

class ReviewResultPageTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        registerWordbookPresentationQml(scene.engine);
        registerWordbookHomeQml(scene.engine, app);
        registerReviewResultQml(scene.engine);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        core::AppToast::resetForTests();
        FirstUseGuideController::resetForTests([](FirstUseGuideKind) {
            return FirstUseGuideController::FlagStore{[] { return true; }, [] { return true; }};
        });
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        auto &accounts = *app.read(account::accountRepositoryProvider);
        const QString phone = QStringLiteral("13800000001");
        movra::test::await(accounts.getVerificationCode(phone));
        const auto login = movra::test::await(accounts.phoneLogin({.code = "123456", .phone = phone})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = login.nickName}, login.domainId,
                                                    login.token.value_or(QString())));
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("reviewResultPage"));
        movra::test::processPending();
        core::AppToast::resetForTests();
        FirstUseGuideController::resetForTests();
    }

    platform::Router &router() { return *app.read(router::appRouterProvider); }
    ReviewResultPage *open(const QString &ids)
    {
        router().open(kResult + ids);
        if (!scene.waitFor(QStringLiteral("reviewResultPage"), 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        QQuickItem *page = scene.find(QStringLiteral("reviewResultPage"));
        return qobject_cast<ReviewResultPage *>(page->property("model").value<QObject *>());
    }
    bool onPath(const QString &path)
    {
        return movra::test::runUntil([&] { return router().currentMatchedLocation() == path; }, 10'000);
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_REVIEW_RESULT_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

    platform::FakeClock clock{QDateTime::currentMSecsSinceEpoch()};
    platform::ScopedClock scopedClock{clock};
    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
};

TEST_F(ReviewResultPageTest, TitleAndCardShowTheReviewedCount)
{
    QStringList twelve;
    for (int id = 1; id <= 12; ++id)
        twelve << QString::number(3000 + id);
    const struct
    {
        const char *name;
        QString ids;
        const char *count;
    } cases[] = {{"twelve", twelve.join(u',') + QStringLiteral(",,x"), "12"}, {"none", QString(), "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReviewResultPage *page = open(c.ids);
        ASSERT_TRUE(page);
        EXPECT_EQ(scene.textOf(QStringLiteral("reviewResultTitleText")),
                  QStringLiteral("已完成") + QString::fromLatin1(c.count) + QStringLiteral("个单词复习!"));
        EXPECT_EQ(scene.textOf(QStringLiteral("reviewResultCount")), QString::fromLatin1(c.count));
        for (const char *button : {"reviewResultSpell0", "reviewResultSpell1", "reviewResultSpell2"}) {
            QQuickItem *item = scene.find(QString::fromLatin1(button));
            ASSERT_TRUE(item) << button;
            EXPECT_TRUE(item->isEnabled()) << button;
        }
        shoot(QStringLiteral("review-result-") + QString::fromLatin1(c.name));
        router().go(QStringLiteral("/wordbook"));
        ASSERT_TRUE(scene.waitGone(QStringLiteral("reviewResultPage"), 10'000));
    }
}

TEST_F(ReviewResultPageTest, LetterSpellingTakesTheResultPagesPlace)
{
    ASSERT_TRUE(open(QStringLiteral("3011,3012,,3013,")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("reviewResultSpell2"), 0,
                               [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook/spell-exercise"); }));
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), (QStringList{"3011", "3012", "3013"}));
    EXPECT_EQ(router().currentUri(), QStringLiteral("/wordbook/spell-exercise?selectType=2&bookId=0&bookType=0"
                                                    "&wordsType=0&navType=2&tabSelectIndex=2"));
    router().pop();
    EXPECT_TRUE(onPath(QStringLiteral("/wordbook")));
}

TEST_F(ReviewResultPageTest, SkipPopsThePage)
{
    ASSERT_TRUE(open(QStringLiteral("3011")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("reviewResultSkip"), 0,
                               [&] { return router().currentMatchedLocation() == QStringLiteral("/wordbook"); }));
    EXPECT_FALSE(WordbookStudyStorage::checkedWordIds()) << "nothing stored without spelling";
}

} // namespace
} // namespace movra::features::wordbook::review_result
