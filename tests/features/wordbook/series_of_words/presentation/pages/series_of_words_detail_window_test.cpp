// The article detail in the application's router against the in-process
// stand-in (the course's sample article), logged in, its sounds on the fake
// players and its time on a fake clock: sentences played by taps and one
// after another (the last on to the first, scrolled), word taps through the
// debouncer, the cover modes, the speed menu, follow-reading and the
// export, and the practice questions. Screenshots go to the build folder's
// screenshots/ when the platform can draw.

#include "features/wordbook/series_of_words/presentation/pages/series_of_words_detail_page.h"
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/router/route_uri.h"
#include "shared/widgets/sentences/word_tap_handler.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QQuickItem>
#include <QTest>

namespace movra::features::wordbook::series_of_words {
namespace {

using namespace std::chrono_literals;

constexpr const char *kPageName = "seriesOfWordsDetailPage";

class SeriesOfWordsDetailWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    SeriesOfWordsDetailWindowTest()
        : WordbookWindowTest({shared::wordTapHandlerProvider.overrideWithValue(
              shared::WordTapHandler::of([this](QObject *, QString word) -> QCoro::Task<void> {
                  looked.push_back(word);
                  co_return;
              }))})
    {
    }

    void SetUp() override
    {
        core::AppToast::resetForTests();
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        clock = &runOnFakeClock();
        showSignedIn([this](QQmlEngine &engine) { registerSeriesOfWordsQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
    }
    void TearDown() override
    {
        returnHome(QString::fromLatin1(kPageName));
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppToast::resetForTests();
    }

    // The course's sample article answered with `data` instead.
    void answerArticleWith(platform::Json data)
    {
        tools::StandInRule rule;
        rule.path = "userWordsWriting/getCourseWordsWritingInfoById";
        rule.data = std::move(data);
        server->setRule(rule);
    }
    // Each opening its own article, so that each has a controller of its own.
    SeriesOfWordsDetailPage *openShown(std::optional<qint64> writeId)
    {
        router::SeriesDetailParams params;
        params.listType = router::SeriesWordsListType::selfBook;
        params.writeId = writeId;
        params.courseTestArticle = router::CourseTestArticleType::systemExample;
        return openPage<SeriesOfWordsDetailPage>(params.toLocation(router::SeriesDetailParams::path()),
                                                 QString::fromLatin1(kPageName));
    }
    SeriesOfWordsDetailPage *open()
    {
        router::SeriesDetailParams params;
        params.listType = router::SeriesWordsListType::selfBook;
        params.writeId = 70001;
        params.courseTestArticle = router::CourseTestArticleType::systemExample;
        auto *page = openPage<SeriesOfWordsDetailPage>(params.toLocation(router::SeriesDetailParams::path()),
                                                        QString::fromLatin1(kPageName));
        if (!page || !movra::test::runUntil([&] { return page->sections().size() == 12; }, 10'000)
            || !scene.waitFor(QStringLiteral("seriesWord_0_0"), 10'000)) {
            ADD_FAILURE() << "no article";
            return nullptr;
        }
        return page;
    }
    QStringList loads() const
    {
        QStringList sources;
        for (const QString &call : log->calls)
            if (call.startsWith(QStringLiteral("load ")))
                sources << call.mid(5).section(QStringLiteral(" at "), 0, 0);
        return sources;
    }
    bool loaded(int count, const QString &ending) const
    {
        const bool heard =
            movra::test::runUntil([&] { return loads().size() >= count && loads()[count - 1].endsWith(ending); });
        if (!heard)
            ADD_FAILURE() << "heard: " << log->calls.join(QStringLiteral(", ")).toStdString();
        return heard;
    }
    static QString sentence(int number) { return QStringLiteral("series_%1.mp3").arg(number); }
    void finishSounds()
    {
        for (auto *player : players)
            player->finish();
        movra::test::processPending();
    }
    QQuickItem *list() const { return scene.find(QStringLiteral("seriesArticleList")); }
    double contentY() const { return list()->property("contentY").toDouble(); }
    void scrollToEnd()
    {
        QQuickItem *view = list();
        const double end = view->property("contentHeight").toDouble() - view->height();
        view->setProperty("contentY", std::max(0.0, end));
        movra::test::processPending();
    }
    // Scrolls the list so that the named item's top stands at 40 % of it.
    void reveal(const QString &name)
    {
        QQuickItem *view = list();
        QQuickItem *item = scene.find(name);
        ASSERT_TRUE(item) << name.toStdString();
        auto *content = view->property("contentItem").value<QQuickItem *>();
        const double top = item->mapToItem(content, QPointF(0, 0)).y();
        const double end = view->property("contentHeight").toDouble() - view->height();
        view->setProperty("contentY", std::clamp(top - view->height() * 0.4, 0.0, std::max(0.0, end)));
        movra::test::processPending();
    }
    bool shownItem(const QString &name) const
    {
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SERIES_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

    std::vector<QString> looked;
    platform::FakeClock *clock = nullptr;
    bool loopbackBefore = false;
};

TEST_F(SeriesOfWordsDetailWindowTest, SentencesPlayByTapsAndOneAfterAnotherWithWordsLookedUpOnce)
{
    SeriesOfWordsDetailPage *page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(scene.textOf(QStringLiteral("seriesTitleEn")).isEmpty(), false);
    EXPECT_TRUE(scene.find(QStringLiteral("seriesDetailBottomBar")));
    shoot(QStringLiteral("series-detail-article"));

    // A word of an unselected sentence plays that sentence, looks nothing up.
    scene.tap(QStringLiteral("seriesWord_1_0"));
    ASSERT_TRUE(loaded(1, sentence(2)));
    EXPECT_EQ(page->selectedIndex(), 1);
    EXPECT_TRUE(looked.empty());
    EXPECT_EQ(page->playingIndex(), 1);
    EXPECT_TRUE(shownItem(QStringLiteral("seriesAiEntry_1")));

    // Within 300 ms a second tap is dropped; later a word of the selected
    // sentence opens its meaning once, even tapped twice quickly.
    scene.tap(QStringLiteral("seriesWord_1_0"));
    EXPECT_TRUE(looked.empty());
    clock->advance(300ms);
    scene.tap(QStringLiteral("seriesWord_1_0"));
    scene.tap(QStringLiteral("seriesWord_1_0"));
    ASSERT_TRUE(movra::test::runUntil([&] { return looked.size() == 1; }));
    EXPECT_FALSE(looked[0].trimmed().isEmpty());
    clock->advance(300ms);
    movra::test::processPending();
    EXPECT_EQ(looked.size(), 1u);
    EXPECT_EQ(loads().size(), 1);

    // The sentence's end plays the next one; taps do not scroll.
    const double before = contentY();
    finishSounds();
    ASSERT_TRUE(loaded(2, sentence(3)));
    EXPECT_EQ(page->selectedIndex(), 2);

    // The last one's end plays the first and scrolls back to it.
    page->playSentence(11);
    ASSERT_TRUE(loaded(3, sentence(12)));
    scrollToEnd();
    const double atEnd = contentY();
    EXPECT_GT(atEnd, before);
    finishSounds();
    ASSERT_TRUE(loaded(4, sentence(1)));
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_EQ(page->playingIndex(), 0);
    movra::test::processPending();
    clock->advance(150ms);
    movra::test::processPending();
    const double midway = contentY();
    EXPECT_LT(midway, atEnd);
    clock->advance(200ms);
    movra::test::processPending();
    EXPECT_LT(contentY(), midway);
    EXPECT_LT(contentY(), atEnd / 2);

    // Next on the last and previous on the first only say so.
    page->previous();
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经是第一个了")));
    page->playSentence(11);
    page->next();
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经是最后一个了")));

    // The AI entry stops the sound and opens the companion with the sentence.
    ASSERT_TRUE(loaded(5, sentence(12)));
    reveal(QStringLiteral("seriesWord_11_0"));
    const QString lastEnglish = page->sections().at(11).toMap().value(QStringLiteral("en")).toString();
    scene.tap(QStringLiteral("seriesAiEntry_11"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QStringLiteral("/ai/companion-study")); }, 10'000));
    EXPECT_EQ(platform::RouteUri::parse(router().currentUri()).queryParameters().value(QStringLiteral("wordName")),
              lastEnglish);
    EXPECT_EQ(page->playingIndex(), -1);
    router().pop();
}

TEST_F(SeriesOfWordsDetailWindowTest, CoverModesSpeedMenuFollowAndExportFromTheBottomBar)
{
    SeriesOfWordsDetailPage *page = open();
    ASSERT_TRUE(page);
    scene.tap(QStringLiteral("seriesSettingButton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesSettingView")));
    EXPECT_EQ(scene.textOf(QStringLiteral("seriesCoverButtonLabel")), QStringLiteral("无遮盖"));

    // The speed menu above the row; a tap beside it dismisses it unchanged.
    scene.tap(QStringLiteral("seriesSpeedButton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesSpeedSelect")));
    QQuickItem *menu = scene.find(QStringLiteral("seriesSpeedSelect"));
    QQuickItem *row = scene.find(QStringLiteral("seriesSettingView"));
    EXPECT_NEAR(menu->mapToScene({0, menu->height()}).y(), row->mapToScene({0, 0}).y(), 1.0);
    shoot(QStringLiteral("series-detail-speed-menu"));
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, QPoint(int(scene.window.width()) - 10, 200));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("seriesSpeedSelect")));
    EXPECT_TRUE(loads().isEmpty());

    // A speed with nothing selected plays the first sentence at that rate.
    scene.tap(QStringLiteral("seriesSpeedButton"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesSpeedOption_0")));
    scene.tap(QStringLiteral("seriesSpeedOption_0"));
    ASSERT_TRUE(loaded(1, sentence(1)));
    EXPECT_TRUE(log->calls.contains(QStringLiteral("speed 2")));
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_TRUE(scene.waitGone(QStringLiteral("seriesSpeedSelect")));

    // The cover cycle: Chinese covered everywhere, then English (the
    // selected Chinese in the accent, no AI entry), then nothing.
    const auto covers = [&](const QString &name) { return scene.findAll(name).size(); };
    scene.tap(QStringLiteral("seriesCoverButton"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("seriesCoverButtonLabel")) == QStringLiteral("遮中文"); }));
    EXPECT_EQ(covers(QStringLiteral("seriesChineseCover")), 12u);
    EXPECT_EQ(covers(QStringLiteral("seriesEnglishCover")), 0u);
    shoot(QStringLiteral("series-detail-cover-chinese"));
    scene.tap(QStringLiteral("seriesCoverButton"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("seriesCoverButtonLabel")) == QStringLiteral("遮英文"); }));
    EXPECT_EQ(covers(QStringLiteral("seriesEnglishCover")), 12u);
    EXPECT_EQ(covers(QStringLiteral("seriesChineseCover")), 0u);
    EXPECT_TRUE(scene.findAll(QStringLiteral("seriesAiEntry_0")).empty());
    EXPECT_FALSE(scene.find(QStringLiteral("seriesSectionEnglish_0"))->isEnabled());
    shoot(QStringLiteral("series-detail-cover-english"));
    scene.tap(QStringLiteral("seriesCoverButton"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("seriesCoverButtonLabel")) == QStringLiteral("无遮盖"); }));
    EXPECT_EQ(covers(QStringLiteral("seriesEnglishCover")), 0u);

    // Follow-reading: the sample's route id, sentence -1; the export the same.
    scene.tap(QStringLiteral("seriesFollowButton"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QStringLiteral("/sentence/lecture-text-follow")); }, 10'000));
    auto query = platform::RouteUri::parse(router().currentUri()).queryParameters();
    EXPECT_EQ(query.value(QStringLiteral("writeId")), QStringLiteral("70001"));
    EXPECT_EQ(query.value(QStringLiteral("courseTestArticle")), QStringLiteral("1"));
    EXPECT_EQ(page->playingIndex(), -1);
    router().pop();
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesExportButton"), 10'000));
    scene.tap(QStringLiteral("seriesExportButton"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentUri().startsWith(QStringLiteral("/wordbook/export-serie-pdf")); }, 10'000));
    query = platform::RouteUri::parse(router().currentUri()).queryParameters();
    EXPECT_EQ(query.value(QStringLiteral("writingId")), QStringLiteral("70001"));
    router().pop();
}

TEST_F(SeriesOfWordsDetailWindowTest, QuestionsMarkTheirOptionsAndARightAnswerMovesOnOnce)
{
    SeriesOfWordsDetailPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("practiceQuestionsCarousel")));
    reveal(QStringLiteral("practiceQuestionsCarousel"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesOption_0_2")));
    reveal(QStringLiteral("seriesOption_0_0"));
    EXPECT_EQ(scene.textOf(QStringLiteral("practiceCounter")), QStringLiteral("1/5"));
    const QVariantMap topic = page->topics().at(0).toMap();
    const QStringList analyses = topic.value(QStringLiteral("analyses")).toStringList();
    ASSERT_EQ(topic.value(QStringLiteral("trueIndex")).toInt(), 1);
    const auto mark = [&](int option) {
        return scene.find(QStringLiteral("seriesOption_0_%1").arg(option))->property("mark").toInt();
    };
    const QString analysis = QStringLiteral("seriesAnalysis_0");
    const auto pick = [&](int option) {
        const QString name = QStringLiteral("seriesOption_0_%1").arg(option);
        reveal(name);
        scene.tap(name);
    };

    // A wrong pick: "查看解析", opened its analysis; a second wrong one
    // closes it and switches to its own.
    pick(0);
    ASSERT_TRUE(loaded(1, QStringLiteral("failure.mp3")));
    EXPECT_EQ(mark(0), 2);
    EXPECT_EQ(scene.textOf(analysis), QStringLiteral("查看解析"));
    scene.tap(analysis);
    EXPECT_EQ(scene.textOf(analysis), analyses[0]);
    pick(2);
    ASSERT_TRUE(loaded(2, QStringLiteral("failure.mp3")));
    EXPECT_EQ(scene.textOf(analysis), QStringLiteral("查看解析"));
    scene.tap(analysis);
    EXPECT_EQ(scene.textOf(analysis), analyses[2]);
    shoot(QStringLiteral("series-detail-questions-marked"));

    // Right after two wrongs keeps both marks and hides the analysis; right
    // twice moves on once, 800 ms after the second.
    pick(1);
    ASSERT_TRUE(loaded(3, QStringLiteral("ding.mp3")));
    EXPECT_EQ(mark(0), 2);
    EXPECT_EQ(mark(1), 1);
    EXPECT_EQ(mark(2), 2);
    EXPECT_FALSE(shownItem(analysis));
    clock->advance(500ms);
    pick(1);
    ASSERT_TRUE(loaded(4, QStringLiteral("ding.mp3")));
    clock->advance(500ms);
    movra::test::processPending();
    EXPECT_EQ(scene.textOf(QStringLiteral("practiceCounter")), QStringLiteral("1/5"));
    clock->advance(300ms);
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("practiceCounter")) == QStringLiteral("2/5"); }));
    QQuickItem *strip = scene.find(QStringLiteral("practiceStrip"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return std::abs(strip->property("contentX").toDouble() - strip->width()) < 1.0; }, 5'000));

    // Back to the first, then its left arrow (dimmed) wraps to the last.
    scene.tap(QStringLiteral("practiceLeftArrow"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("practiceCounter")) == QStringLiteral("1/5"); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return std::abs(strip->property("contentX").toDouble()) < 1.0; }, 5'000));
    EXPECT_TRUE(scene.find(QStringLiteral("practiceLeftArrow"))->property("asset").toString().endsWith(
        QStringLiteral("left-un-click.png")));
    scene.tap(QStringLiteral("practiceLeftArrow"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return std::abs(strip->property("contentX").toDouble() - 4 * strip->width()) < 1.0; }, 5'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("practiceCounter")), QStringLiteral("5/5"));
}

TEST_F(SeriesOfWordsDetailWindowTest, TheBodyFollowsTheStatusAndServerTextIsDrawnAsItsCharacters)
{
    // Being written: the generation view, no bottom bar.
    answerArticleWith({{"articleStatus", 0}, {"courseTestArticle", 1}, {"writingId", 70001}});
    ASSERT_TRUE(openShown(70001));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("generatingView"), 10'000));
    EXPECT_FALSE(scene.find(QStringLiteral("seriesDetailBottomBar")));
    shoot(QStringLiteral("series-detail-generating"));
    router().go(QStringLiteral("/wordbook"));
    ASSERT_TRUE(scene.waitGone(QString::fromLatin1(kPageName), 10'000));

    // Written without a body: the error text over the bottom bar.
    server->clearRules();
    answerArticleWith({{"articleStatus", 1}, {"courseTestArticle", 1}, {"writingId", 70002}});
    ASSERT_TRUE(openShown(70002));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesDetailError"), 10'000));
    EXPECT_TRUE(scene.find(QStringLiteral("seriesDetailBottomBar")));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("seriesPlayButton")));
    router().go(QStringLiteral("/wordbook"));
    ASSERT_TRUE(scene.waitGone(QString::fromLatin1(kPageName), 10'000));

    // Opened without writeId and answered without writingId: a run holding
    // markup and an unreadable colour are plain characters in the primary
    // colour; a sentence without a voice moves the selection and plays
    // nothing; follow-reading and the export say the article is incomplete.
    server->clearRules();
    const platform::Json run{{"change", 1}, {"changeColor", "not-a-colour"}, {"text", "<b>bold</b> &amp; <i>x</i>"}};
    const platform::Json section{{"cn", "粗体"}, {"cnList", platform::Json::array({{{"text", "<u>粗体</u>"}}})},
                                 {"en", "<b>bold</b>"}, {"newEnList", platform::Json::array({run})}};
    answerArticleWith({{"articleStatus", 1}, {"courseTestArticle", 1},
                       {"article", {{"section", platform::Json::array({section})}}}});
    SeriesOfWordsDetailPage *page = openShown(std::nullopt);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesWord_0_0"), 10'000));
    QString drawn;
    for (QQuickItem *part : scene.findAll(QStringLiteral("seriesSectionEnglish_0")).front()->childItems())
        drawn += part->property("text").toString();
    EXPECT_EQ(drawn, QStringLiteral("<b>bold</b> &amp; <i>x</i>"));
    QQuickItem *word = scene.find(QStringLiteral("seriesWord_0_0"));
    EXPECT_EQ(word->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(word->property("color").value<QColor>(), core::QmlTheme::of(scene.engine)->colors().textPrimary);
    EXPECT_TRUE(scene.findAll(QStringLiteral("practiceQuestionsCarousel")).empty()) << "no topics, no carousel";
    page->playSentence(0);
    movra::test::processPending();
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_TRUE(loads().isEmpty());
    EXPECT_EQ(page->playingIndex(), -1);
    const QString location = router().currentUri();
    page->follow();
    page->exportPdf();
    movra::test::processPending();
    EXPECT_EQ(toasts().count(QString::fromUtf8(SeriesOfWordsDetailPage::kIncomplete)), 2);
    EXPECT_EQ(router().currentUri(), location);
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
