// The reading test's page in the application's router against the
// in-process stand-in, logged in, its sounds on the engine's fake player:
// a word scored with its phone bubbles, its phones and own recording
// played, a move and the return to it with its score; leaving a word while
// it is scored; the empty view. Screenshots of each view go to the build
// folder's screenshots/.

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_page.h"
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_qml.h"
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_voice_session.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "core/toast/app_toast.h"
#include "tools/api_stand_in/reading_test_stand_in.h"
#include "tools/api_stand_in/word_learning_stand_in.h"
#include "platform/http/http_client.h"
#include "shared/evaluation/voice_evaluation_gateway.h"
#include "tests/shared/support/api_client_fixture.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace movra::features::wordbook::word_pronunciation_assessment {
namespace {

using platform::Json;

// Drives the reading page's model and QML through the router, while scripted replies stand for the
// scoring service and fake players for the sound. The log of player calls is the evidence for what
// sounded: heard counts the loads a test has accounted for, playsThrough takes the next one and
// ends it, and nothingMorePlays checks that none is left over. A scoring rule has to be set before
// record submits the file. SetUp fills params, and a test may still change them until open builds
// the route from them.
const QString kSpoken = QStringLiteral(MOVRA_RECORDING_FIXTURES_DIR "/spoken_apple.wav");
// Compared as a suffix of the loaded source, so the folder or scheme in front of it doesn't
// matter.
const QString kGreat = QStringLiteral("assets/mp3/greate.mp3");

// The scene, router, server, call log and players come from the base classes; this class adds the
// route parameters, the scoring scripts and the bookkeeping of heard clips.
class ReadingTestWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // Toasts are static state, and the tests read the pending ones, so messages left by an
        // earlier test would be counted here.
        core::AppToast::resetForTests();
        // The checked words of the home's picker live in the preferences.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // The stand-in's word addresses are loopback http.
        showSignedIn([this](QQmlEngine &engine) { registerWordPronunciationAssessmentQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
        // Names a unit of a book as the source of the words. The entry source stays at its default
        // here; the empty-view test sets it before opening.
        params.selectType = router::FastSelectType::bookUnit;
        params.bookId = 102;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
    }
    void TearDown() override
    {
        // The order matters: the page is left and awaited, then pending work is drained, and only
        // then are the guide, toast and storage singletons reset. Otherwise work of the page could
        // still reach them after the reset.
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("readingTestPage"));
        movra::test::processPending();
        FirstUseGuideController::resetForTests();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    WordPronunciationAssessmentPage *open()
    {
        // Returns null after recording a failure, because a fatal assertion can't be used in a
        // function that returns a value. Callers therefore assert on the result before using it.
        router().open(params.toLocation(router::WordPronunciationAssessmentParams::path()));
        if (!scene.waitFor(QStringLiteral("readingTestPage"), 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        QQuickItem *item = scene.find(QStringLiteral("readingTestPage"));
        // The cast gives null when the item's model is of another type; the evaluator is then left
        // alone and the caller gets the null.
        auto *page = qobject_cast<WordPronunciationAssessmentPage *>(item->property("model").value<QObject *>());
        // A product build's evaluation takes https addresses only; the
        // stand-in's is loopback http, so its gateway allows loopback.
        if (page)
            page->setEvaluator(throughStandIn());
        return page;
    }
    WordPronunciationAssessmentVoiceSession::Evaluator throughStandIn()
    {
        // Builds the scoring path that open hands to the page: a gateway of its own, with an API
        // client bound to the server's address.
        shared::OutsideAddressPolicy policy;
        policy.allowLoopback = true;
        auto gateway = std::make_shared<shared::VoiceEvaluationGateway>(
            movra::test::makeTestApiClient(QString::fromStdString(server->baseUrl())),
            std::make_shared<platform::HttpClient>(platform::HttpClientOptions{}), policy);
        // The closure shares ownership of the gateway, so it outlives this function. The task
        // reads the gateway through the closure, which therefore has to live until the task ends;
        // path, word and id are parameters by value and live in the coroutine itself.
        return [gateway](QString path, QString word, qint64 id) -> QCoro::Task<std::optional<shared::VoiceEvaluationBean>> {
            auto request = vanto_audio::VoiceEvaluationRequest::word(path, word, QString::number(id));
            auto scored = co_await gateway->evaluate(std::move(request));
            co_return scored.data;
        };
    }
    bool shown(const QString &name, int timeoutMs = 10'000) const
    {
        // An item can exist and yet be hidden or collapsed, so visibility and a height above zero
        // are both required. A timeout of 0 serves the checks that something is absent now,
        // without waiting for it to turn up.
        return movra::test::runUntil(
            [&] {
                QQuickItem *item = scene.find(name);
                return item && item->isVisible() && item->height() > 0;
            },
            timeoutMs);
    }
    QString positionText() const { return scene.textOf(QStringLiteral("navBarLeftText")); }
    QStringList loads() const
    {
        // Picks the sources out of log entries such as "load a.mp3 x": mid(5) drops "load " and
        // the section up to the next space leaves "a.mp3". A source holding a space would be cut
        // there.
        QStringList sources;
        for (const QString &call : log->calls) {
            if (call.startsWith(QLatin1String("load ")))
                sources << call.mid(5).section(QLatin1Char(' '), 0, 0);
        }
        return sources;
    }
    // The next clip loaded after those heard is `ending` (a suffix); it
    // plays to its end.
    bool playsThrough(const QString &ending)
    {
        // A new load alone isn't enough. The last log entry must be the play call, so that the
        // clip has been started before it is finished below.
        const auto next = [&] {
            return loads().size() > heard && !log->calls.isEmpty() && log->calls.last() == QLatin1String("play");
        };
        if (!movra::test::runUntil(next)) {
            ADD_FAILURE() << "nothing played; expected " << ending.toStdString();
            return false;
        }
        // The count of heard loads is also the index of the first unheard one. With heard at 1 and
        // three loads in the log, the clip at index 1 is compared and heard then becomes 3.
        const QString source = loads().at(heard);
        heard = loads().size();
        EXPECT_TRUE(source.endsWith(ending)) << source.toStdString() << " is not " << ending.toStdString();
        // Ends the clip on the newest player, and the drain after it lets the page react to the
        // end before the test goes on.
        players.back()->finish();
        movra::test::processPending();
        return source.endsWith(ending);
    }
    bool nothingMorePlays()
    {
        // Drains what is already queued but waits for no later sound, so it belongs after the
        // state that a further clip would accompany.
        movra::test::processPending();
        return loads().size() == heard;
    }
    void scriptEvaluation(Json rule)
    {
        // The rule comes by value because the path and the count are added to the caller's data or
        // hold entries before it is parsed. Every recording that is to be scored gets a script of
        // its own.
        rule["path"] = "outside/evaluate";
        rule["times"] = 1;
        server->setRule(tools::StandInRule::fromJson(rule));
    }
    // Records (through the page model, as the record area calls it) and
    // submits the generated recording.
    void record(WordPronunciationAssessmentPage &page)
    {
        // The path handed over at the end is also the clip that the own-recording button is
        // expected to play.
        page.recordingChanged(true);
        page.recordingChanged(false);
        page.recordingCompleted(kSpoken);
    }
    QStringList toasts() const
    {
        // Reads the messages still waiting in the toast queue, without taking them out.
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_READING_TEST_SCREENSHOT_DIR), name);
    }

    // Holds the preferences file. It is deleted with the fixture, after TearDown has reset the
    // storage that uses it.
    QTemporaryDir dir;
    router::WordPronunciationAssessmentParams params;
    // Number of loads in the log that playsThrough has accounted for, and so the index of the next
    // clip to judge.
    qsizetype heard = 0;
};

TEST_F(ReadingTestWindowTest, AScoredWordKeepsItsScoreAndBubblesAcrossAMove)
{
    WordPronunciationAssessmentPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(shown(QStringLiteral("readingTestSoundmark")));
    // The word's name and meanings are read through these pointers next, so a missing state or
    // word must end the test here.
    ASSERT_TRUE(page->shownState() && page->shownState()->currentObj());
    const QString firstWord = page->shownState()->currentObj()->name.value_or(QString());
    const int total = page->total();
    // The test moves to a second word and back, which needs at least two.
    ASSERT_GT(total, 1);
    EXPECT_EQ(positionText(), QStringLiteral("1/%1").arg(total));
    // The word's own clip has to be consumed first, or it would be taken for the feedback clip
    // after the recording.
    ASSERT_TRUE(playsThrough(QStringLiteral(".mp3"))) << "the word sounds when it becomes current";
    EXPECT_FALSE(shown(QStringLiteral("readPlayMine"), 0)) << "no recording yet";
    const QStringList meanings = page->shownState()->currentObj()->chinese.value_or(QStringList());
    ASSERT_FALSE(meanings.isEmpty());
    ASSERT_TRUE(shown(QStringLiteral("readingTestMeanings")));
    // Collects the drawn lines in order, so the comparison covers the number of lines and their
    // sequence as well as the text.
    QStringList shownMeanings;
    for (QQuickItem *line : scene.findAll(QStringLiteral("readingTestMeaning")))
        shownMeanings << line->property("text").toString();
    EXPECT_EQ(shownMeanings, meanings);
    shoot(QStringLiteral("reading-test-word"));

    // Scripts a score of 90 with 8 phones for the word now shown; the 8 bubbles and the stored 90
    // below follow from these values.
    scriptEvaluation({{"data", tools::readingTestEvaluation("90", 8, firstWord.toStdString())}});
    record(*page);
    ASSERT_TRUE(playsThrough(kGreat));
    // Only the leading digits are compared, since the label may carry more text after the number.
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.textOf(QStringLiteral("readScoreText")).startsWith(u"90"); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("readScoreBubble")).size() == 8; }))
        << scene.findAll(QStringLiteral("readScoreBubble")).size() << " bubbles, the result area shows "
        << scene.find(QStringLiteral("readingTestResultArea"))->property("shown").toString().toStdString() << ", "
        << page->textScoreList().size() << " words";
    EXPECT_TRUE(shown(QStringLiteral("readPlayStandard")));
    // Results are looked up by the word's autoId, which is what lets a score be found again after
    // a move.
    EXPECT_EQ(page->shownState()->resultOf(page->shownState()->currentObj()->autoId.value_or(0))->score, 90);
    shoot(QStringLiteral("reading-test-scored"));

    // A phone bubble, then the own recording.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readScoreBubble"), 0, [&] { return loads().size() > heard; }));
    // The first bubble plays the clip of its phone, not the whole word.
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/man/k.mp3")));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readPlayMine"), 0, [&] { return loads().size() > heard; }));
    ASSERT_TRUE(playsThrough(kSpoken));

    // To the next word: no score there; back: the stored one, the word once.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("selectionNextButton"), 0,
                               [&] { return positionText() == QStringLiteral("2/%1").arg(total); }));
    ASSERT_TRUE(playsThrough(QStringLiteral(".mp3")));
    // A score of -1 means that the current word has no result.
    ASSERT_TRUE(movra::test::runUntil([&] { return page->score() == -1; }));
    EXPECT_TRUE(scene.findAll(QStringLiteral("readScoreBubble")).empty());
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("selectionPreviousButton"), 0,
                               [&] { return positionText() == QStringLiteral("1/%1").arg(total); }));
    ASSERT_TRUE(playsThrough(QStringLiteral(".mp3")));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.textOf(QStringLiteral("readScoreText")).startsWith(u"90"); }));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.findAll(QStringLiteral("readScoreBubble")).size() == 8; }));
    EXPECT_TRUE(shown(QStringLiteral("readPlayMine")));
    EXPECT_TRUE(nothingMorePlays()) << "the word plays once";

    // A second recording of the word replaces the first result.
    scriptEvaluation({{"data", tools::readingTestEvaluation("61", 9, firstWord.toStdString())}});
    record(*page);
    // The feedback follows the score: 90 brought the other clip, 61 brings this one.
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/good.mp3")));
    ASSERT_TRUE(movra::test::runUntil([&] { return scene.textOf(QStringLiteral("readScoreText")).startsWith(u"61"); }));
    EXPECT_TRUE(scene.findAll(QStringLiteral("readScoreBubble")).empty()) << "9 phones: the score card on a phone";
    shoot(QStringLiteral("reading-test-nine-phones"));
    // Still one entry after two recordings, now with 61: the second result took the place of the
    // 90 instead of being added.
    const auto &results = page->shownState()->testResults;
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.begin()->second.score, 61);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReadingTestWindowTest, LeavingAWordWhileItIsScoredStoresNothingAndToasts)
{
    WordPronunciationAssessmentPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(shown(QStringLiteral("readingTestSoundmark")));
    ASSERT_TRUE(playsThrough(QStringLiteral(".mp3")));
    // The hold keeps the reply back until "score" is released, so the page stays in its scoring
    // state for as long as the test needs.
    scriptEvaluation({{"data", tools::readingTestEvaluation("90", 8)}, {"hold", "score"}});
    record(*page);
    ASSERT_TRUE(movra::test::runUntil([&] { return page->evaluating(); }));
    ASSERT_TRUE(shown(QStringLiteral("readIdentifying")));
    shoot(QStringLiteral("reading-test-scoring"));

    // Moves on while the reply is still held. The toast is awaited before the release, which shows
    // that leaving the word raises it and not the late reply.
    page->next();
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("评分失败，请稍后重试")); }));
    server->release("score");
    ASSERT_TRUE(playsThrough(QStringLiteral(".mp3")));
    movra::test::processPending();
    // Checked after the release and a drain, so a late score of 90 has had its chance to be
    // stored.
    EXPECT_TRUE(page->shownState()->testResults.empty());
    EXPECT_EQ(page->score(), -1);
    // Going back shows that the first word was left without a score too, not just the word moved
    // to.
    page->previous();
    ASSERT_TRUE(playsThrough(QStringLiteral(".mp3")));
    EXPECT_EQ(page->score(), -1);
    EXPECT_TRUE(nothingMorePlays()) << "no feedback for the dropped score";
}

TEST_F(ReadingTestWindowTest, NoCheckedWordsShowsTheEmptyViewAndTheSkeletonWhileLoading)
{
    // Has to be set before open, which turns params into the route. The preferences file is new
    // for each test, so no word is checked in it.
    params.navType = router::WordbookEntrySource::home;
    tools::StandInRule slow;
    slow.path = "bookUnit/selectWordsExerciseList";
    // Holding the word list keeps the page loading. The rule is set before open because the
    // request may go out as soon as the page appears.
    slow.hold = "words";
    server->setRule(slow);
    WordPronunciationAssessmentPage *page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(shown(QStringLiteral("readingTestSkeleton")));
    // The position counts from 1 even with no words, hence 1/0 both while loading and in the empty
    // view.
    EXPECT_EQ(positionText(), QStringLiteral("1/0"));
    shoot(QStringLiteral("reading-test-skeleton"));
    server->release("words");
    ASSERT_TRUE(shown(QStringLiteral("readingTestEmpty")));
    EXPECT_EQ(positionText(), QStringLiteral("1/0"));
    // With no word to move to, the move button isn't shown.
    EXPECT_FALSE(shown(QStringLiteral("selectionNextButton"), 0));
    shoot(QStringLiteral("reading-test-empty"));
}

} // namespace
} // namespace movra::features::wordbook::word_pronunciation_assessment
