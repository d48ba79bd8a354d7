// The read-after tab's flows with the recorder, the evaluator and the
// meaning dialog replaced, on the fake player: a take evaluated and
// remembered, the standard audio tapped while recording drops the take, a
// recorder error, a failed evaluation, a late evaluation after a reset, the
// word tap on the selected and on another card, and what "我的发音" does.

#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_tab_model.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_scripted_repository.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using fake::readAfterEvaluation;
using fake::readAfterSentence;

// Stands in for a recorded file: the tests compare it as text, in the evaluation request, the
// remembered entry and the fake player's loads.
const QString kTakePath = QStringLiteral("/tmp/read_after_take.wav");
// The standard audio expected for the two sentences below; each address ends in its sentence's
// first word, so "Good morning" goes with Good.mp3.
const QString kMorning = QStringLiteral("https://cdn.example/Good.mp3");
const QString kThanks = QStringLiteral("https://cdn.example/Thank.mp3");

// Book 7 with two sentences, served by a scripted repository through a container override. Tests
// queue the evaluation answers, drive the model's flows to their end, then read the outcome from
// the repository's calls, the score map, the pending toasts and the fake player.
class ReadAfterTabModelTest : public wordbook::test::SessionAudioFixture
{
protected:
    ReadAfterTabModelTest()
    {
        // Toasts and storage are process-wide, so both are set up afresh here and reset again in
        // the destructor; a leftover toast would show up in toasts() of the next test.
        core::AppToast::resetForTests();
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        repository->books[7].sceneBookSentenceList = std::vector{readAfterSentence(701, QStringLiteral("Good morning")),
                                                                 readAfterSentence(702, QStringLiteral("Thank you"))};
    }
    ~ReadAfterTabModelTest() override
    {
        // The model goes first, while the storage, the container and the session its hooks reach
        // are still there.
        model.reset();
        core::AppStorage::resetForTests();
        core::AppToast::resetForTests();
    }

    // The model over the fixture's session; the recorder toggles by hand:
    // a start reports "recording", a stop delivers the take.
    void open()
    {
        model = std::make_unique<ReadAfterTabModel>();
        model->setContainer(&container);
        // The active word is sampled inside the hook because the model clears it once this
        // coroutine returns; a check after the flow would find -1.
        model->setHooks({.lookUp = [this](const QString &word) -> QCoro::Task<void> {
                             looked << word;
                             activeWhileOpen = model->activeWordIndex();
                             co_return;
                         },
                         .audioSession = [this] { return session; },
                         .toggleRecorder = [this]() -> QCoro::Task<void> {
                             ++toggles;
                             // The model's own recording state decides which half runs. On a stop
                             // the idle phase is reported before the take is delivered, and
                             // submitFlow is awaited, so awaiting a stop also awaits the
                             // evaluation.
                             if (model->recording()) {
                                 model->recorderPhaseReported(QStringLiteral("stopping"));
                                 model->recorderPhaseReported(QStringLiteral("idle"));
                                 co_await model->submitFlow(kTakePath);
                             } else {
                                 model->recorderPhaseReported(QStringLiteral("recording"));
                             }
                         }});
        model->setBookId(7);
        model->componentComplete();
        // shown() is null until the book's sentences have loaded, and entry() dereferences it, so
        // tests call open() before looking at scores.
        ASSERT_TRUE(movra::test::runUntil([&] { return model->shown() != nullptr; }));
    }
    // Null means nothing is remembered for the sentence; an entry with scoreNumber -1 means a take
    // was kept without a score.
    const ReadAfterScoreData *entry(qint64 key) const
    {
        const auto &scores = model->shown()->scoreMap;
        const auto found = scores.find(key);
        return found == scores.end() ? nullptr : &found->second;
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    // One call is one press: the first starts the recording, the second stops it and returns after
    // the take has been handled.
    void record() { movra::test::await(model->toggleRecordFlow()); }

    QTemporaryDir dir;
    // Declared before the container, whose initialiser already hands this pointer to the override.
    std::shared_ptr<fake::ReadAfterRepository> repository = std::make_shared<fake::ReadAfterRepository>();
    platform::Container container{{.overrides = {aiSpeakingDetailRepositoryProvider.overrideWithValue(repository)}}};
    std::unique_ptr<ReadAfterTabModel> model;
    QStringList looked;
    // Starts at -2, which is neither a word index nor the -1 of "no word", so a test can tell that
    // the hook really ran.
    int activeWhileOpen = -2;
    int toggles = 0;
};

TEST_F(ReadAfterTabModelTest, ATakeIsEvaluatedAgainstTheSelectedSentenceAndRemembered)
{
    open();
    // Queued before the recording because the stop asks for the evaluation straight away. The
    // score arrives as the text "86" and is checked below as the number 86, both in the entry and
    // on the card.
    repository->answers.push_back({readAfterEvaluation(QStringLiteral("86"), {{QStringLiteral("Good"), QStringLiteral("#8DE275")}})});
    record();
    EXPECT_TRUE(model->recording());
    EXPECT_TRUE(model->voice().recording);
    record();
    ASSERT_EQ(repository->evaluations.size(), 1u);
    EXPECT_EQ(repository->evaluations[0], std::make_pair(kTakePath, QStringLiteral("Good morning")));
    ASSERT_TRUE(entry(701));
    EXPECT_EQ(entry(701)->scoreNumber, 86);
    EXPECT_EQ(entry(701)->myVoiceUrl, kTakePath);
    const QVariantMap card = model->cards().at(0).toMap();
    EXPECT_EQ(card.value("score").toInt(), 86);
    EXPECT_EQ(card.value("words").toList().at(0).toMap().value("color").toString(), QStringLiteral("#8DE275"));
    // The sound follows the score: 86 brings this one, while the 70 in the failed evaluation test
    // brings good.mp3.
    EXPECT_TRUE(startsNext(QStringLiteral("assets/mp3/greate.mp3")));
}

TEST_F(ReadAfterTabModelTest, TheStandardTappedWhileRecordingDropsTheTake)
{
    open();
    record();
    movra::test::await(model->playStandardFlow());
    // One toggle from record() and one made by playStandardFlow() itself. That stop still delivers
    // a take through submitFlow, so it is the model that has to discard it.
    EXPECT_EQ(toggles, 2) << "the recording was stopped";
    EXPECT_TRUE(repository->evaluations.empty());
    EXPECT_EQ(entry(701), nullptr) << "the dropped take is not remembered";
    EXPECT_FALSE(model->voice().evaluating);
    EXPECT_TRUE(startsNext(kMorning));
}

TEST_F(ReadAfterTabModelTest, ARecorderErrorToastsItsTextAndEvaluatesNothing)
{
    open();
    record();
    // The recorder reports its message and then goes idle without delivering a take; submitFlow is
    // not called here, so idle alone must not start an evaluation.
    model->recorderMessage(QStringLiteral("录音时间太短"));
    model->recorderPhaseReported(QStringLiteral("idle"));
    EXPECT_FALSE(model->voice().recording);
    EXPECT_FALSE(model->voice().evaluating);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("录音时间太短")});
    EXPECT_TRUE(repository->evaluations.empty());
}

TEST_F(ReadAfterTabModelTest, AFailedEvaluationKeepsThePathAndTheEarlierColours)
{
    open();
    repository->answers.push_back({readAfterEvaluation(QStringLiteral("70"), {{QStringLiteral("Good"), QStringLiteral("#FF9500")}})});
    repository->answers.push_back({.fails = true});
    record();
    record();
    // Lets the sound for the first score play to its end before the second take begins.
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/good.mp3")));
    record();
    record();
    ASSERT_EQ(repository->evaluations.size(), 2u);
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("评分失败：评测服务繁忙")});
    ASSERT_TRUE(entry(701));
    EXPECT_EQ(entry(701)->scoreNumber, 70);
    EXPECT_EQ(entry(701)->myVoiceUrl, kTakePath);
    EXPECT_EQ(model->cards().at(0).toMap().value("words").toList().at(0).toMap().value("color").toString(),
              QStringLiteral("#FF9500"));
}

TEST_F(ReadAfterTabModelTest, ALateEvaluationAfterAResetChangesNothing)
{
    open();
    repository->answers.push_back({.bean = readAfterEvaluation(QStringLiteral("95")), .held = true});
    record();
    // Kept as a task instead of awaited: the answer is held, so the flow cannot finish before
    // releaseEvaluation().
    auto toggling = model->toggleRecordFlow();
    ASSERT_TRUE(movra::test::runUntil([&] { return repository->evaluations.size() == 1; }));
    EXPECT_TRUE(model->voice().evaluating);
    // Selecting another card is the reset: it happens while the evaluation of sentence 701 is
    // still under way.
    movra::test::await(model->changeSelectFlow(1));
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_TRUE(startsNext(kThanks));
    repository->releaseEvaluation();
    // Waits until the released answer has been fully handled; without this the checks below could
    // pass before the late score arrived.
    movra::test::await(std::move(toggling));
    ASSERT_TRUE(entry(701));
    EXPECT_EQ(entry(701)->scoreNumber, -1) << "the late score is dropped";
    EXPECT_EQ(entry(701)->myVoiceUrl, kTakePath);
}

TEST_F(ReadAfterTabModelTest, AWordTapLooksUpOnTheSelectedCardAndSelectsAnother)
{
    open();
    // The arguments are the word, the card and the word's place on it: "morning" is word 1 of card
    // 0, the selected one.
    movra::test::await(model->showWordFlow(QStringLiteral("morning"), 0, 1));
    EXPECT_EQ(looked, QStringList{"morning"});
    EXPECT_EQ(activeWhileOpen, 1) << "lit while the dialog is open";
    EXPECT_EQ(model->activeWordIndex(), -1) << "cleared once it closed";

    movra::test::await(model->showWordFlow(QStringLiteral("you"), 1, 1));
    EXPECT_EQ(looked.size(), 1) << "another card opens no dialog";
    EXPECT_EQ(model->selectedIndex(), 1);
    EXPECT_TRUE(startsNext(kThanks));
}

TEST_F(ReadAfterTabModelTest, MyPronunciationByWhatTheSentenceHolds)
{
    const struct
    {
        const char *name;
        const char *stored;
        bool failedTake;
        QString toast;
        bool plays;
    } cases[] = {
        {"never recorded", nullptr, false, QStringLiteral("您还没有跟读哦"), false},
        {"restored from storage", R"({"7":{"701":{"scoreNumber":77}}})", false, QStringLiteral("请重新录音"), false},
        {"a failed evaluation earlier", nullptr, true, QString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // The stored scores have to be in place before the provider is invalidated and the model
        // opened, since the rebuilt controller reads them then. The container is shared by the
        // cases and would otherwise keep the previous case's scores.
        core::AppStorage::remove(QStringLiteral("aiSceneSentenceScore"));
        if (c.stored)
            core::AppStorage::setString(QStringLiteral("aiSceneSentenceScore"), QString::fromUtf8(c.stored));
        container.invalidate(readAfterTabControllerProvider(7));
        open();
        // A failed evaluation leaves the take's path but no score, which is enough to play it. Its
        // failure toast is cleared so that the check below sees just what playMyFlow() adds.
        if (c.failedTake) {
            repository->answers.push_back({.fails = true});
            record();
            record();
            core::AppToast::resetForTests();
        }
        // The player's loads pile up over the cases, so a new load is recognised by the count
        // growing as well as by the file name.
        const int before = int(loads().size());
        movra::test::await(model->playMyFlow());
        EXPECT_EQ(toasts(), c.toast.isEmpty() ? QStringList{} : QStringList{c.toast});
        EXPECT_EQ(loads().size() > before && loads().last().endsWith(QStringLiteral("read_after_take.wav")), c.plays);
        model.reset();
    }
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
