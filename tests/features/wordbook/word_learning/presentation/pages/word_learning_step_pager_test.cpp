// The word page's step pager in the application's router through sounds
// that fail, load slowly or are cut while playing: the spell step's letter
// round runs to its end on the spell step, and the pager, its current index
// and the page's step only move for the pupil's choice or the completion,
// also through relayouts.

#include "features/wordbook/word_learning/presentation/pages/word_learning_page_model.h"
#include "features/wordbook/word_learning/presentation/pages/word_learning_page_qml.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/features/wordbook/wordbook_window_test.h"

#include <QPointer>
#include <QQuickItem>

#include <chrono>
#include <cmath>

namespace movra::features::wordbook {
namespace {

using namespace std::chrono_literals;
using Step = WordLearningStep;
using vanto_audio::test::FakeMediaPlayer;

enum class Sound { fails, slow, cut };

class WordLearningStepPagerTest : public test::WordbookWindowTest, public ::testing::WithParamInterface<Sound>
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerWordLearningPageQml(engine, app); });
        const auto tabs = movra::test::await(WordLearningLoader(app.read(wordBookRepositoryProvider))
                                                 .fetchTabs(WordLearningParamsFactory::unit(102, 1025, {}, 1, 0)));
        for (const WordTabBean &tab : tabs) {
            if (tab.wordName == QStringLiteral("banana"))
                banana = tab.wordsBasicId.value_or(0);
        }
    }
    void TearDown() override { returnHome(QStringLiteral("wordLearningPage")); }

    // Plays out every clip of the players as `sound` says, on the fake clock,
    // until none loads or plays (at most `rounds` steps of 100 ms).
    void settle(Sound sound, platform::FakeClock &clock, int rounds = 200)
    {
        for (int i = 0; i < rounds; ++i) {
            bool busy = false;
            // Players made on the way are driven too; a page's players go with it.
            for (std::size_t k = tracked.size(); k < players.size(); ++k)
                tracked.emplace_back(players[k]);
            for (const QPointer<FakeMediaPlayer> &player : tracked) {
                if (!player)
                    continue;
                player->failLoad = sound == Sound::fails ? QStringLiteral("no sound") : QString();
                player->loadDelay = sound == Sound::slow ? platform::Millis(700) : platform::Millis(0);
                // A failed load leaves the fake player loading.
                if (sound != Sound::fails && player->processingState() == vanto_audio::AudioProcessingState::loading)
                    busy = true;
                const auto going = [player] {
                    // A player may be replaced after an error.
                    return player && player->isPlaying()
                           && player->processingState() == vanto_audio::AudioProcessingState::ready;
                };
                if (!going())
                    continue;
                busy = true;
                if (sound == Sound::cut) {
                    player->emitPosition(300);
                    player->emitError(QStringLiteral("stream cut"));
                    movra::test::processPending();
                }
                if (going())
                    player->finish();
            }
            clock.advance(100ms);
            movra::test::processPending();
            if (!busy && i > 20)
                return;
        }
    }

    // The pager stands on `step`, with its current index there too.
    ::testing::AssertionResult pagerOn(int step)
    {
        QQuickItem *pager = scene.find(QStringLiteral("wordLearningStepPager"));
        if (!pager)
            return ::testing::AssertionFailure() << "no pager";
        const bool done = movra::test::runUntil([&] {
            return !pager->property("moving").toBool() &&
                   std::lround(pager->property("page").toDouble()) == step &&
                   pager->property("currentIndex").toInt() == step;
        });
        if (done)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pager on page " << pager->property("page").toDouble()
                                             << ", current index " << pager->property("currentIndex").toInt()
                                             << ", wanted " << step;
    }

    // Resizes through every window size and back; the step and the pager stay.
    void relayout(WordLearningPageModel &page, int step)
    {
        for (const auto &size : movra::test::kSceneWindowSizes) {
            SCOPED_TRACE(size.size.width());
            scene.resize(size.size);
            movra::test::processPending();
            EXPECT_EQ(page.currentStep(), step);
            EXPECT_TRUE(pagerOn(step));
        }
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        movra::test::processPending();
    }

    qint64 banana = 0;
    std::vector<QPointer<FakeMediaPlayer>> tracked;
};

// Places the free option that continues the word in the first open box.
bool placeNextPiece(QObject &spell, const QString &word)
{
    const QStringList boxes = spell.property("boxTexts").toStringList();
    QString done;
    int box = 0;
    for (; box < boxes.size() && !boxes[box].isEmpty(); ++box)
        done += boxes[box];
    const QVariantList options = spell.property("options").toList();
    const QVariantList used = spell.property("optionSlots").toList();
    for (int i = 0; i < options.size(); ++i) {
        const QString text = options[i].toMap().value(QStringLiteral("text")).toString();
        if (used.value(i).toInt() == -1 && !text.isEmpty() && word.mid(done.size()).startsWith(text)) {
            QMetaObject::invokeMethod(&spell, "selectOption", Q_ARG(int, i), Q_ARG(QString, text));
            return true;
        }
    }
    return false;
}

TEST_P(WordLearningStepPagerTest, TheLetterRoundAndTheStepChangesHold)
{
    ASSERT_NE(banana, 0);
    const Sound sound = GetParam();
    auto *page = openPage<WordLearningPageModel>(
        WordLearningParamsFactory::unit(102, 1025, QStringLiteral("Unit 5 Let's Eat"), banana, 0).toLocation(),
        QStringLiteral("wordLearningPage"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return page->status() == QLatin1String("data") && !page->isSwitchingWord(); }, 10'000));
    platform::FakeClock &clock = runOnFakeClock();

    page->selectStep(static_cast<int>(Step::spell));
    ASSERT_TRUE(pagerOn(3));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordLearningSpellStep")));
    QPointer<QQuickItem> spellStep = scene.find(QStringLiteral("wordLearningSpellStep"));
    QObject *spell = spellStep->property("model").value<QObject *>();
    ASSERT_NE(spell, nullptr);
    const QString word = spell->property("wordName").toString();
    ASSERT_EQ(word, QStringLiteral("banana"));
    settle(sound, clock);

    // The syllable round and then the letter round, piece by piece, on the spell step.
    bool letterRound = false;
    int pieces = 0;
    for (; pieces < 40 && page->currentStep() == static_cast<int>(Step::spell); ++pieces) {
        ASSERT_FALSE(spellStep.isNull()) << "the spell step went after " << pieces << " pieces";
        if (letterRound) {
            ASSERT_FALSE(spell->property("syllableMode").toBool()) << "back to the syllables";
        }
        letterRound = letterRound || !spell->property("syllableMode").toBool();
        ASSERT_TRUE(pagerOn(3)) << "after " << pieces << " pieces";
        if (!placeNextPiece(*spell, word)) {
            // Only while the word shows between the rounds.
            settle(sound, clock);
            continue;
        }
        settle(sound, clock);
    }
    EXPECT_TRUE(letterRound);
    // Spelled: the write step follows, and only then.
    ASSERT_EQ(page->currentStep(), static_cast<int>(Step::write)) << "after " << pieces << " pieces";
    EXPECT_TRUE(pagerOn(4));
    relayout(*page, 4);

    // The pupil's step changes, each with a relayout after it.
    for (const Step step : {Step::spell, Step::read, Step::spell, Step::learn}) {
        SCOPED_TRACE(static_cast<int>(step));
        scene.tap(QStringLiteral("stepItem%1").arg(static_cast<int>(step)));
        settle(sound, clock);
        EXPECT_EQ(page->currentStep(), static_cast<int>(step));
        EXPECT_TRUE(pagerOn(static_cast<int>(step)));
        relayout(*page, static_cast<int>(step));
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, WordLearningStepPagerTest,
                         ::testing::Values(Sound::fails, Sound::slow, Sound::cut),
                         [](const ::testing::TestParamInfo<Sound> &info) {
                             return std::string(info.param == Sound::fails ? "Failing"
                                                : info.param == Sound::slow ? "Slow"
                                                                            : "Cut");
                         });

} // namespace
} // namespace movra::features::wordbook
