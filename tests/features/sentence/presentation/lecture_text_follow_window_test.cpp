// The follow-reading page in the application's router against the
// in-process stand-in, sounds on fake players: a sentenceIndex plays that
// sentence at once, the eye cycles the covers, a tapped word marks its
// first equal word while its card is open, a swipe during a recording
// keeps the take on the old sentence unscored and plays the next one, and
// a record tap logged out asks for the login. Screenshots at the three
// window sizes go to $MOVRA_SCREENSHOT_DIR when it is set.

#include "features/sentence/presentation/lecture_text_follow_details_page.h"
#include "features/sentence/presentation/sentence_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include "vanto_audio/src/audio/audio_slot.h"

#include <QQuickItem>

namespace movra::features::sentence {
namespace {

const QString kFollowPage = QStringLiteral("lectureTextFollowPage");

class LectureTextFollowWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerSentenceQml(engine, app); },
                     wordbook::test::WindowSound::fakePlayersOverLoopback);
    }
    void TearDown() override { returnHome(kFollowPage); }

    LectureTextFollowDetailsPage *open(const QString &query)
    {
        return openPage<LectureTextFollowDetailsPage>(QStringLiteral("/sentence/lecture-text-follow") + query,
                                                      kFollowPage);
    }
    bool shown(const QString &name) const
    {
        for (QQuickItem *item : scene.findAll(name))
            if (item->isVisible())
                return true;
        return false;
    }
    // The clips loaded so far: their file names.
    QStringList clips() const
    {
        QStringList names;
        for (const QString &call : log->calls)
            if (call.startsWith(QLatin1String("load ")))
                names << call.mid(5).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('/'), -1);
        return names;
    }
    int uploads() const
    {
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path.find("evaluate") != std::string::npos || call.path.find("voiceEvaluation") != std::string::npos;
        return count;
    }
    void shoot(const QString &name)
    {
        const QByteArray folder = qgetenv("MOVRA_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            scene.screenshotEverySize(QString::fromUtf8(folder), name);
    }
};

TEST_F(LectureTextFollowWindowTest, ASentenceIndexPlaysItsSentenceAndTheEyeCyclesTheCovers)
{
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1&bookName=Unit%201&sentenceIndex=2"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followCard2")); }, 10'000));
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("lecture_3.mp3")); }, 10'000));
    EXPECT_EQ(page->currentIndex(), 2);
    EXPECT_EQ(page->voice().playback, vanto_audio::PronunciationPlayback::standard);
    EXPECT_TRUE(shown(QStringLiteral("followColorParaphrase")));
    EXPECT_TRUE(shown(QStringLiteral("followRecordBar")));
    EXPECT_TRUE(shown(QStringLiteral("followTabs")));
    shoot(QStringLiteral("follow-reading-legend"));

    for (const int eye : {2, 3, 1}) {
        scene.tap(QStringLiteral("followEye2"));
        ASSERT_TRUE(movra::test::runUntil([&] { return page->shown() && page->shown()->eyeType == eye; }, 5'000));
        if (eye != 1)
            shoot(QStringLiteral("follow-reading-cover-%1").arg(eye));
    }
}

TEST_F(LectureTextFollowWindowTest, ATappedWordMarksItsFirstEqualWordWhileItsCardIsOpen)
{
    vanto_audio::AudioSlot<void> cardOpen;
    QStringList looked;
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1"));
    ASSERT_NE(page, nullptr);
    page->setHooks({.lookUp = [&](const QString &word) -> QCoro::Task<void> {
        looked << word;
        auto waiting = cardOpen;
        co_await waiting.wait();
    }});
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followCard0")); }, 10'000));
    scene.tap(QStringLiteral("followWord0_1"));
    ASSERT_TRUE(movra::test::runUntil([&] { return page->textSelectIndex() == 1; }, 5'000));
    EXPECT_EQ(looked, QStringList{QStringLiteral("morning")});
    EXPECT_TRUE(shown(QStringLiteral("followWordMark")));
    cardOpen.complete();
    ASSERT_TRUE(movra::test::runUntil([&] { return page->textSelectIndex() == -1; }, 5'000));
    EXPECT_FALSE(shown(QStringLiteral("followWordMark")));
}

TEST_F(LectureTextFollowWindowTest, ASwipeDuringARecordingKeepsTheTakeUnscoredAndPlaysTheNextSentence)
{
    int toggles = 0;
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1"));
    ASSERT_NE(page, nullptr);
    page->setHooks({.toggleRecorder = [&] { ++toggles; }});
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("lecture_1.mp3")); }, 10'000));

    page->toggleRecording();
    ASSERT_EQ(toggles, 1);
    page->recorderPhaseReported(QStringLiteral("recording"));
    EXPECT_TRUE(page->recording());
    shoot(QStringLiteral("follow-reading-recording"));

    page->swipeTo(1);
    EXPECT_EQ(toggles, 2);
    page->recorderPhaseReported(QStringLiteral("idle"));
    movra::test::await(page->recordedFlow(QStringLiteral("/tmp/thrown-away.wav")));
    ASSERT_TRUE(movra::test::runUntil([&] { return clips().contains(QStringLiteral("lecture_2.mp3")); }, 10'000));
    const LectureTextFollowDetailsState *state = page->shown();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->pageList[0].currentIndex, 1);
    EXPECT_EQ(state->pageList[0].sentenceList[0].myAudio, QStringLiteral("/tmp/thrown-away.wav"));
    EXPECT_FALSE(state->pageList[0].sentenceList[0].score);
    EXPECT_FALSE(state->pageList[0].sentenceList[1].score);
    EXPECT_FALSE(page->voice().evaluating);
    EXPECT_EQ(uploads(), 0);
}

TEST_F(LectureTextFollowWindowTest, ARecordTapLoggedOutAsksForTheLoginAndRecordsNothing)
{
    int toggles = 0;
    int prompts = 0;
    LectureTextFollowDetailsPage *page = open(QStringLiteral("?unitId=5&bookId=1"));
    ASSERT_NE(page, nullptr);
    page->setHooks({.showLoginPrompt = [&]() -> QCoro::Task<void> {
                        ++prompts;
                        co_return;
                    },
                    .toggleRecorder = [&] { ++toggles; }});
    ASSERT_TRUE(movra::test::runUntil([&] { return shown(QStringLiteral("followRecordButton")); }, 10'000));
    movra::test::await(core::AuthSession::signOut(app));
    scene.tap(QStringLiteral("followRecordButton"));
    ASSERT_TRUE(movra::test::runUntil([&] { return prompts == 1; }, 5'000));
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(page->voice().recording);
}

} // namespace
} // namespace movra::features::sentence
