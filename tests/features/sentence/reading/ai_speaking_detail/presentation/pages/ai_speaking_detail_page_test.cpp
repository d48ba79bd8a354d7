// The scene page's object without a window: a failed build shows the error
// and the retry builds again; the dialogue's next chapter keeps the tab
// and keeps only the first page built; a pick out of range does nothing.

#include "features/sentence/reading/ai_speaking_detail/presentation/pages/ai_speaking_detail_page.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"
#include "tests/support/test_support.h"

#include "core/network/api/api_all_config_repository.h"
#include "core/network/api/api_providers.h"
#include "platform/state/container.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;

// Three books in one scene kind, in the order that nextChapter follows. The middle one has no
// bookName on purpose, so that the title rule for a nameless book can be tested.
Json scenePageIndex()
{
    return Json{{"code", 200},
                {"msg", "ok"},
                {"data",
                 {{"sceneKindV2PojoList",
                   Json::array({{{"sceneBookInfoList",
                                  Json::array({{{"autoId", 9101}, {"bookName", "机场问路"}, {"sceneId", 201}},
                                               {{"autoId", 9102}, {"sceneId", 202}},
                                               {{"autoId", 9103}, {"bookName", "酒店入住"}, {"sceneId", 203}}})}}})}}}};
}

class AiSpeakingDetailPageTest : public ::testing::Test
{
protected:
    // Only the parameters are set here. Each test hands over the container itself, which leaves it
    // time to change judged before the page builds.
    AiSpeakingDetailPageTest()
    {
        api->replies = {{"scene/sceneIndexListV2", scenePageIndex()}};
        router::AiSpeakingDetailParams params;
        params.autoId = QStringLiteral("9101");
        params.sceneId = QStringLiteral("201");
        params.bookName = QStringLiteral("机场问路");
        page.setParams(params);
    }
    bool shows(const std::function<bool()> &done) { return movra::test::runUntil(done, 5'000); }

    std::shared_ptr<fake::SceneScriptedApi> api = std::make_shared<fake::SceneScriptedApi>();
    // The initializer uses api, so api must stay declared above it, just as client must stay above
    // the container that takes it.
    std::shared_ptr<platform::HttpClient> client = [this] {
        auto made = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        made->addInterceptor(api);
        return made;
    }();
    // Counts the calls to the AI switch, the first of which fails. A test that wants a good first
    // build sets it to 1, so the first call counts as number 2 and returns normally.
    int judged = 0;
    platform::Container container{{.overrides = {
                                       core::apiHttpClientProvider.overrideWithValue(client),
                                       core::judgeShowAiServiceProvider.overrideWith(
                                           [this](platform::Ref &) -> QCoro::Task<qint64> {
                                               // The lambda is a coroutine because of the co_return
                                               // below, so the exception reaches whoever awaits the
                                               // task and not the code that merely calls the
                                               // provider.
                                               if (++judged == 1)
                                                   throw std::runtime_error("switch unavailable");
                                               co_return 2;
                                           }),
                                   }}};
    // Declared last and so destroyed before the container it holds a pointer to.
    AiSpeakingDetailPage page;
};

TEST_F(AiSpeakingDetailPageTest, AFailedBuildShowsTheErrorAndTheRetryBuildsAgain)
{
    page.setContainer(&container);
    ASSERT_TRUE(shows([&] { return page.state().hasError; }));
    EXPECT_TRUE(page.tabs().isEmpty());
    EXPECT_FALSE(page.hasData());

    // The counter now reaches 2, so the switch answers and the same page object recovers from its
    // error.
    page.retry();
    ASSERT_TRUE(shows([&] { return page.hasData(); }));
    EXPECT_EQ(page.tabs().size(), 5);
    EXPECT_EQ(page.chapters().size(), 3);
    EXPECT_TRUE(page.chapterMenuShown());
}

TEST_F(AiSpeakingDetailPageTest, TheNextChapterKeepsTheTabAndOnlyTheFirstPageBuilt)
{
    judged = 1;
    page.setContainer(&container);
    ASSERT_TRUE(shows([&] { return page.hasData(); }));
    page.changeTab(2);
    EXPECT_EQ(page.tabIndex(), 2);
    // Page 0 is built from the start and page 2 by the visit; page 1 was passed over and is not in
    // the list.
    EXPECT_EQ(page.builtTabs(), (QVariantList{0, 2}));

    ASSERT_TRUE(page.nextChapter());
    EXPECT_EQ(page.bookId(), QStringLiteral("9102"));
    EXPECT_EQ(page.sceneId(), QStringLiteral("202"));
    // A book without a name keeps the title.
    EXPECT_EQ(page.title(), QStringLiteral("机场问路"));
    EXPECT_EQ(page.tabIndex(), 2);
    EXPECT_EQ(page.activeTab(), 2);
    // The selected tab is still 2, yet the list of built pages is back to the first one alone.
    EXPECT_EQ(page.builtTabs(), (QVariantList{0}));
    EXPECT_TRUE(page.chapters()[1].toMap()[QStringLiteral("selected")].toBool());

    ASSERT_TRUE(page.nextChapter());
    EXPECT_EQ(page.title(), QStringLiteral("酒店入住"));
    EXPECT_FALSE(page.nextChapter()) << "the last book has no next one";
    EXPECT_EQ(page.bookId(), QStringLiteral("9103"));

    // With three chapters the valid positions are 0 to 2, so 7 and -1 try both sides of the range,
    // and the book must stay at 9103.
    page.pickChapter(7);
    page.pickChapter(-1);
    EXPECT_EQ(page.bookId(), QStringLiteral("9103"));
    page.pickChapter(0);
    EXPECT_EQ(page.bookNumber(), 9101);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
