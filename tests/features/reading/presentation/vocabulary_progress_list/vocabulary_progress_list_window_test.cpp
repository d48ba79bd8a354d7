// The learned and mastered lists in the application's router against the
// in-process stand-in, signed in: the learned list with its filter, an
// expanded row without a delete icon, the mastered list whose delete icon
// asks before it un-masters the word. Screenshots at the three window
// sizes go to the build folder's screenshots/ when the platform can draw.

#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_qml.h"

#include "features/account/data/account_repository.h"
#include "features/account/switcher/switcher_qml.h"

#include "tests/support/arrival.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "core/network/api_http_clients.h"
#include "core/theme/qml_theme.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "router/sentence_params.h"
#include "shared/widgets/qml_async_value.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace movra::features::reading::vocabulary_progress_list {
namespace {

using platform::Json;
using router::VocabularyProgressListType;

constexpr const char *kListPhone = "13800000001";
constexpr const char *kLearned = "userStudyWord/userStudyWordList";
constexpr const char *kUnmaster = "bookV2/cancelMasterWordBasic";

class VocabularyProgressListWindowTest : public movra::test::StandInTest
{
protected:
    void SetUp() override
    {
        account::registerSwitcherQml(scene.engine, app);
        registerVocabularyProgressListQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        auto &accounts = *app.read(account::accountRepositoryProvider);
        movra::test::await(accounts.getVerificationCode(QString::fromLatin1(kListPhone)));
        const auto reply =
            movra::test::await(accounts.phoneLogin({.code = "123456", .phone = QString::fromLatin1(kListPhone)})).data;
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = reply.nickName}, reply.domainId,
                                                    reply.token.value_or(QString())));
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    std::vector<Json> bodiesOf(const std::string &path) const
    {
        std::vector<Json> bodies;
        for (const auto &call : server->calls()) {
            if (call.path != path)
                continue;
            Json body = Json::parse(call.body);
            body.erase("domainId");
            bodies.push_back(std::move(body));
        }
        return bodies;
    }
    QVariantMap shown()
    {
        QQuickItem *page = scene.find(QStringLiteral("vocabularyProgressListPage"));
        QObject *model = page ? page->property("model").value<QObject *>() : nullptr;
        if (!model)
            return {};
        const auto state = model->property("state").value<movra::shared::QmlAsyncValue>();
        return state.hasValue ? state.value.toMap() : QVariantMap{};
    }
    QObject *pageModel()
    {
        QQuickItem *page = scene.find(QStringLiteral("vocabularyProgressListPage"));
        return page ? page->property("model").value<QObject *>() : nullptr;
    }
    QVariant operateBar(const char *property)
    {
        QQuickItem *bar = scene.find(QStringLiteral("vocabularyProgressOperateBar"));
        return bar ? bar->property(property) : QVariant();
    }
    void open(VocabularyProgressListType type)
    {
        router::VocabularyProgressListParams params;
        params.studyType = type;
        router().go(params.toLocation(router::VocabularyProgressListParams::path()));
        ASSERT_TRUE(movra::test::runUntil([&] { return shown().value(QStringLiteral("wordCount")).toInt() > 0; }, 15'000));
        ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
    }
    void shoot(const QString &name) { scene.screenshotEverySize(QStringLiteral(MOVRA_READING_SCREENSHOT_DIR), name); }

    platform::Container app{{.overrides = {core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
        return makeClient(QString::fromStdString(server->baseUrl()));
    })}}};
    movra::test::QuickScene scene;
};

TEST_F(VocabularyProgressListWindowTest, TheLearnedListFiltersAndItsRowsHaveNoDeleteIcon)
{
    open(VocabularyProgressListType::learned);
    EXPECT_EQ(shown().value(QStringLiteral("totalSize")).toInt(), 25);
    EXPECT_EQ(operateBar("title").toString(), QStringLiteral("单词数：25"));
    EXPECT_EQ(operateBar("filterItems").toStringList(),
              (QStringList{QStringLiteral("全部"), QStringLiteral("未掌握"), QStringLiteral("已掌握")}));

    // "未掌握": wordsType 4 from the first page.
    QMetaObject::invokeMethod(pageModel(), "changeFilter", Q_ARG(int, 1));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown().value(QStringLiteral("selectIndex")).toInt() == 1
                                                   && !shown().value(QStringLiteral("isLoading")).toBool(); }));
    EXPECT_EQ(bodiesOf(kLearned).back(), (Json{{"pageSize", 10}, {"lasStudyId", 0}, {"wordsType", 4}}));
    EXPECT_EQ(shown().value(QStringLiteral("totalSize")).toInt(), 10);
    shoot(QStringLiteral("vocabulary-learned-filter"));

    // An expanded row: master and collect tiles, no delete.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListExpandedArea")) != nullptr; }));
    EXPECT_NE(scene.find(QStringLiteral("wordListTile_master")), nullptr);
    EXPECT_NE(scene.find(QStringLiteral("wordListTile_collect")), nullptr);
    EXPECT_EQ(scene.find(QStringLiteral("wordListTile_delete")), nullptr);
    shoot(QStringLiteral("vocabulary-learned-expanded"));
}

TEST_F(VocabularyProgressListWindowTest, TheMasteredListsDeleteIconAsksThenUnmastersTheWord)
{
    open(VocabularyProgressListType::mastered);
    EXPECT_TRUE(operateBar("filterItems").toList().isEmpty());
    EXPECT_EQ(shown().value(QStringLiteral("totalSize")).toInt(), 25);
    shoot(QStringLiteral("vocabulary-mastered"));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListTile_delete")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListTile_delete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("删除单词"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                               [&] { return shown().value(QStringLiteral("totalSize")).toInt() == 24; }));
    ASSERT_EQ(bodiesOf(kUnmaster).size(), 1u);
    EXPECT_TRUE(toasts().contains(QStringLiteral("移除成功")));
    EXPECT_EQ(shown().value(QStringLiteral("wordCount")).toInt(), 9);
}

} // namespace
} // namespace movra::features::reading::vocabulary_progress_list
