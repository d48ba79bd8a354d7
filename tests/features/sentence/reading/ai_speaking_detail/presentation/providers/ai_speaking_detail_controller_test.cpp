// The scene page's controller over a scripted API: the tabs by the AI
// switch (its failure shows the AI tab), the catalogue of the kind (out of
// range or a failed index: empty, no failure), the selected tab; the rules
// for the next chapter and the book id; the route record's query.

#include "features/sentence/reading/ai_speaking_detail/presentation/providers/ai_speaking_detail_controller.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"

#include "core/network/api/api_all_config_repository.h"
#include "core/network/api/api_providers.h"
#include "platform/state/container.h"
#include "router/sentence_params.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;

// Paths as the interceptor sees them, without the base address. They serve as the keys of the
// reply table.
constexpr const char *kIndexPath = "scene/sceneIndexListV2";
constexpr const char *kJudgePath = "app-version/judgeShowAiFun";

Json sceneOk(Json data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

// Three entries, of which the last has no book list at all. Index 0 holds books 9101 and 9102,
// index 1 holds 9201, and index 2 is a valid kind with nothing in it.
Json twoKinds()
{
    return sceneOk(Json{
        {"sceneKindV2PojoList",
         Json::array({{{"sceneBookInfoList", Json::array({{{"autoId", 9101}, {"bookName", "机场问路"}, {"sceneId", 201}},
                                                          {{"autoId", 9102}, {"bookName", "餐厅点餐"}, {"sceneId", 202}}})}},
                      {{"sceneBookInfoList", Json::array({{{"autoId", 9201}, {"bookName", "超市购物"}, {"sceneId", 301}}})}},
                      Json::object()})}});
}

// Only the HTTP client is replaced, so the repository, the switch service and the controller run
// as they are over the scripted replies.
class AiSpeakingDetailControllerTest : public ::testing::Test
{
protected:
    AiSpeakingDetailControllerTest() { fake::knowScenePackage(); }
    // The loader is static and outlives the fixture, so it is taken back out for the tests that
    // follow.
    ~AiSpeakingDetailControllerTest() override { core::AppPackageInfoService::setLoader({}); }

    // Waits for the provider of this kind to settle. Each kind index is a provider argument with
    // its own state.
    AiSpeakingDetailState load(qint64 kindIndex)
    {
        return test::await(container.readFuture(aiSpeakingDetailControllerProvider(kindIndex)));
    }
    // Writes every tab as "id:label", so that one comparison covers the ids, the labels and the
    // order.
    static QStringList labelsOf(const AiSpeakingDetailState &state)
    {
        QStringList labels;
        for (const ReadingDetailTab &tab : state.tabList)
            labels << QString::number(tab.id) + u':' + tab.label;
        return labels;
    }

    std::shared_ptr<fake::SceneScriptedApi> api = std::make_shared<fake::SceneScriptedApi>();
    // Built in a lambda because the interceptor can be added only once the client exists. Members
    // are initialised in declaration order, so `api` must stay above `client`, and `client` above
    // `container`.
    std::shared_ptr<platform::HttpClient> client = [this] {
        auto made = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        made->addInterceptor(api);
        return made;
    }();
    platform::Container container{{.overrides = {core::apiHttpClientProvider.overrideWithValue(client)}}};
};

// Switch value 2 adds the AI tab; 1 and 0 leave it out. A failed switch is taken as 2, so the user
// keeps the tab. It goes to the end although its id is 4, which gives the id order 1, 2, 3, 5, 4.
TEST_F(AiSpeakingDetailControllerTest, TheAiTabFollowsTheSwitchAndItsFailure)
{
    const QStringList four{"1:对话", "2:跟读", "3:词汇", "5:导出"};
    const QStringList five = four + QStringList{"4:AI对话"};
    const std::vector<std::tuple<const char *, Json, qint64, QStringList>> cases = {
        {"shown", sceneOk(2), 2, five},
        {"hidden", sceneOk(1), 1, four},
        {"another value", sceneOk(0), 0, four},
        {"the switch fails", Json{{"code", 500}, {"msg", "忙"}, {"data", nullptr}}, 2, five},
    };
    for (const auto &[name, judged, aiShow, labels] : cases) {
        SCOPED_TRACE(name);
        api->replies = {{kIndexPath, twoKinds()}, {kJudgePath, judged}};
        // The container lives through all rows, so both the switch service and the controller are
        // invalidated; otherwise a row could see the answer of the row before.
        container.invalidate(core::judgeShowAiServiceProvider);
        container.invalidate(aiSpeakingDetailControllerProvider(0));
        const AiSpeakingDetailState state = load(0);
        EXPECT_EQ(state.aiShow, aiShow);
        EXPECT_EQ(labelsOf(state), labels);
        EXPECT_EQ(state.tabCurrentIndex, 0);
        EXPECT_FALSE(state.isLoading);
    }
    // The index goes out before the switch is awaited.
    ASSERT_GE(api->paths.size(), 2u);
    // The path log is not cleared between rows, so entry 0 is the very first request of the first
    // row.
    EXPECT_EQ(api->paths[0], kIndexPath);
}

// The kind index picks one entry of the index reply. Index 2 exists but has no books, 3 and -1 lie
// outside the list, and the last rows have no usable list at all. Each of these gives an empty
// catalogue and a loaded state, not an error.
TEST_F(AiSpeakingDetailControllerTest, TheCatalogueIsTheKindsBooksOrEmpty)
{
    const std::vector<std::tuple<const char *, Json, qint64, std::vector<qint64>>> cases = {
        {"the first kind", twoKinds(), 0, {9101, 9102}},
        {"the second kind", twoKinds(), 1, {9201}},
        {"a kind without books", twoKinds(), 2, {}},
        {"past the last kind", twoKinds(), 3, {}},
        {"a negative index", twoKinds(), -1, {}},
        {"no kinds", sceneOk(Json::object()), 0, {}},
        {"the index fails", Json{{"code", 500}, {"msg", "忙"}, {"data", nullptr}}, 0, {}},
        {"the index is malformed", sceneOk(Json{{"sceneKindV2PojoList", "x"}}), 0, {}},
    };
    for (const auto &[name, index, kind, bookIds] : cases) {
        SCOPED_TRACE(name);
        api->replies = {{kIndexPath, index}, {kJudgePath, sceneOk(1)}};
        // Index 0 is used by several rows, so its state must be rebuilt from this row's reply.
        container.invalidate(aiSpeakingDetailControllerProvider(kind));
        const AiSpeakingDetailState state = load(kind);
        std::vector<qint64> ids;
        // A book without an id becomes -1, which no row expects, so a lost id fails the comparison
        // instead of going unseen.
        for (const auto &book : state.catalogueList)
            ids.push_back(book.autoId.value_or(-1));
        EXPECT_EQ(ids, bookIds);
        // The switch answers 1 here, hence four tabs. They must be there even when the index
        // request fails, since the tabs do not depend on the catalogue.
        EXPECT_EQ(state.tabList.size(), 4u);
    }
}

TEST_F(AiSpeakingDetailControllerTest, SelectingTheShownTabChangesNothing)
{
    api->replies = {{kIndexPath, twoKinds()}, {kJudgePath, sceneOk(2)}};
    // This listener stays for the whole test. The counting one is added only after the load, so
    // the change from loading to loaded is not counted.
    auto watching = container.listen(aiSpeakingDetailControllerProvider(0),
                                     [](const auto &, const auto &) {});
    load(0);
    int changes = 0;
    auto counting = container.listen(aiSpeakingDetailControllerProvider(0),
                                     [&changes](const auto &, const auto &) { ++changes; });
    auto &controller = container.read(aiSpeakingDetailControllerProvider(0).notifier());
    // Tab 0 is already shown after loading, so no new state may be published.
    controller.selectTab(0);
    EXPECT_EQ(changes, 0);
    // The number is a position in the tab list, not a tab id: with the switch at 2, position 3
    // holds the tab with id 5.
    controller.selectTab(3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(container.read(aiSpeakingDetailControllerProvider(0)).valueOrNull()->tabCurrentIndex, 3);
    controller.selectTab(3);
    EXPECT_EQ(changes, 1);
}

// The scene arrives as text and is matched against the books' numbers; the answer is the book
// right after the first match. For scenes 201, 202, 203 the text "202" gives book 3, while "203"
// has no successor and "999" no match, so both give nothing.
TEST(AiSpeakingDetailRulesTest, TheNextChapterIsTheBookAfterTheCurrentScene)
{
    // The scene is optional because a missing one is compared as 0: for the text "0" such a book
    // matches, and the one after it is the next chapter. With 201 twice the first match counts,
    // giving book 2 rather than 3.
    const auto book = [](qint64 id, std::optional<qint64> scene) {
        return shared::SceneBookInfoBean{.autoId = id, .bookName = std::nullopt, .sceneId = scene};
    };
    const std::vector<shared::SceneBookInfoBean> three{book(1, 201), book(2, 202), book(3, 203)};
    const std::vector<std::tuple<const char *, std::vector<shared::SceneBookInfoBean>, const char *,
                                 std::optional<qint64>>>
        cases = {
            {"the first", three, "201", 2},
            {"the middle", three, "202", 3},
            {"the last", three, "203", std::nullopt},
            {"an unknown scene", three, "999", std::nullopt},
            {"one book", {book(1, 201)}, "201", std::nullopt},
            {"no books", {}, "201", std::nullopt},
            {"a book without scene counts as 0", {book(1, std::nullopt), book(2, 202)}, "0", 2},
            {"the first of two with one scene", {book(1, 201), book(2, 201), book(3, 203)}, "201", 2},
        };
    for (const auto &[name, catalogue, scene, next] : cases) {
        SCOPED_TRACE(name);
        const auto found = nextSceneChapter(catalogue, QString::fromLatin1(scene));
        // A missing chapter and a chapter without an id both become an empty optional here, so one
        // comparison serves all rows.
        EXPECT_EQ(found ? found->autoId : std::nullopt, next);
    }
}

// The whole text must be an integer: "12.5" and "7a" become 0 rather than 12 or 7. A negative
// number is passed on unchanged.
TEST(AiSpeakingDetailRulesTest, ABookIdThatIsNoIntegerReachesTheTabsAsZero)
{
    const std::vector<std::pair<const char *, qint64>> cases = {
        {"9101", 9101}, {"", 0}, {"x", 0}, {"12.5", 0}, {"7a", 0}, {"-3", -3}};
    for (const auto &[text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sceneBookIdOf(QString::fromLatin1(text)), number);
    }
}

// Writing and reading are not quite mirror images: index 0 is left out when written, and a missing
// or unreadable index is read as 0, so the round trip still holds. The three texts are written
// even when empty.
TEST(AiSpeakingDetailParamsTest, TheKindIndexIsLeftOutAtZeroAndReadAsZeroWhenBad)
{
    using router::AiSpeakingDetailParams;
    const auto record = [](const char *autoId, const char *sceneId, const char *bookName, qint64 index) {
        AiSpeakingDetailParams params;
        params.autoId = QString::fromUtf8(autoId);
        params.sceneId = QString::fromUtf8(sceneId);
        params.bookName = QString::fromUtf8(bookName);
        params.selectSceneKindIndex = index;
        return params;
    };
    const std::vector<std::tuple<const char *, AiSpeakingDetailParams, QString>> written = {
        {"index 0", record("9101", "201", "机场问路", 0), QStringLiteral("autoId=9101&sceneId=201&bookName=机场问路")},
        {"index 2", record("9101", "201", "机场问路", 2),
         QStringLiteral("autoId=9101&sceneId=201&bookName=机场问路&selectSceneKindIndex=2")},
        {"empty texts stay", record("", "", "", 0), QStringLiteral("autoId=&sceneId=&bookName=")},
    };
    for (const auto &[name, params, query] : written) {
        SCOPED_TRACE(name);
        QStringList pairs;
        // Joined in the order toQuery() gives and without percent-encoding, so the order of the
        // keys is checked too and the title compares as typed.
        for (const auto &[key, value] : params.toQuery())
            pairs << key + u'=' + value;
        EXPECT_EQ(pairs.join(u'&'), query);
    }

    const std::vector<std::pair<const char *, qint64>> read = {{"3", 3}, {"x", 0}, {"", 0}, {"1.5", 0}};
    for (const auto &[text, index] : read) {
        SCOPED_TRACE(text);
        // Only two keys are given. "1.5" is not cut to 1 but read as 0, and the index being bad
        // does not harm the id beside it.
        const auto params = AiSpeakingDetailParams::fromQuery(
            {{QStringLiteral("autoId"), QStringLiteral("9101")},
             {QStringLiteral("selectSceneKindIndex"), QString::fromLatin1(text)}});
        EXPECT_EQ(params.selectSceneKindIndex, index);
        EXPECT_EQ(params.autoId, QStringLiteral("9101"));
        // QString compares a null and an empty string as equal, so this holds for either.
        EXPECT_EQ(params.sceneId, QString());
    }
    EXPECT_EQ(AiSpeakingDetailParams::fromQuery({}).selectSceneKindIndex, 0);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
