// The spell session of "apple" on real libmpv players (null output), the
// real disk cache and the stand-in's word sounds: whatever the word's
// address answers, the syllable pass is followed by the letter pass.

#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"

#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/stand_in_audio.h"

#include "vanto_audio/src/audio/audio_cache_service.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

// Drives one audio session with real players across the cases of a test. Each case builds its own
// spell session on it, so the error count has to be reset between cases while the cache and the
// audio session carry over.
class WordLearningSpellMpvTest : public ::testing::Test
{
protected:
    WordLearningSpellMpvTest()
    {
        vanto_audio::AudioRuntime::Options options;
        options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
            std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
        // The cache already exists here, because default member initializers run before the
        // constructor body.
        options.cache = cache;
        options.allowLoopbackHttp = true;
        options.playerFactory = [] {
            vanto_audio::AudioPlayerService::Options playerOptions;
            // mpv's null output discards the samples but keeps the timing, so clips take their
            // real length. That is why the waits below allow up to 20 seconds.
            playerOptions.player = std::make_unique<vanto_audio::MpvMediaPlayer>(
                std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
            return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
        };
        runtime = vanto_audio::AudioRuntime::create(std::move(options));
        session = runtime->session(&owner);
        QObject::connect(session.get(), &vanto_audio::AudioSession::errorReported,
                         [this](const QString &) { ++failures; });
    }

    // Two syllables are enough to start with a syllable pass, and the three phonics pieces make
    // the pass after it. The phonics pieces carry no clip name, so their boxes have no sound of
    // their own.
    std::unique_ptr<WordLearningSpellSession> makeApple()
    {
        WordLearningSpellConfig config;
        for (const char *piece : {"ap", "ple"}) {
            BookUnitWordsSyllableSplitDataBean syllable;
            syllable.wordsLetter = QString::fromLatin1(piece);
            syllable.letterVoice = standIn.url(("letters_" + std::string(piece) + ".mp3").c_str());
            config.syllableParts.push_back(syllable);
        }
        for (const char *piece : {"a", "pp", "le"}) {
            BookUnitWordsPhonicsSplitDataBean letters;
            letters.wordsLetter = QString::fromLatin1(piece);
            config.phonicsParts.push_back(letters);
        }
        config.wordAudioUrl = standIn.url("apple.mp3");
        config.audioSession = session;
        return std::make_unique<WordLearningSpellSession>(std::move(config));
    }
    // Options are shuffled, so a piece is found by its text. A slot of -1 means the option is not
    // yet in a box.
    static void place(WordLearningSpellSession &spell, const QString &text)
    {
        const QStringList texts = spell.state().optionTexts();
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i] == text && spell.state().optionSlots[i] == -1) {
                spell.selectOption(i, text);
                return;
            }
        }
        ADD_FAILURE() << "no free option " << text.toStdString();
    }

    // Must stay declared before the cache, whose initializer reads the folder's path. Members are
    // destroyed in reverse, so the folder is also removed after the fixture has let go of the
    // cache.
    QTemporaryDir folder;
    std::shared_ptr<vanto_audio::AudioCacheService> cache =
        std::make_shared<vanto_audio::AudioCacheService>(nullptr, folder.path());
    vanto_audio::test::StandInAudio standIn;
    vanto_audio::AudioRuntime::Ptr runtime;
    // Lends just its address, as the key under which the runtime hands out the session; the value
    // is not read.
    int owner = 0;
    vanto_audio::AudioSession::Ptr session;
    int failures = 0;
};

TEST_F(WordLearningSpellMpvTest, TheLetterPassFollowsWhateverTheWordsAddressAnswers)
{
    // The real file has to come last. The cases share one cache, and a sound stored by an earlier
    // case would make the cache check of a failing case find a clip. A null rule means the file is
    // served as it is.
    const struct
    {
        const char *name;
        nlohmann::ordered_json rule;
        bool fails;
    } cases[] = {
        {"an error", {{"status", 500}}, true},
        {"HTTP 200 with a JSON body", {{"data", {{"code", 500}, {"msg", "no such file"}}}}, true},
        {"the real file", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        standIn.server->clearRules();
        if (!c.rule.is_null())
            standIn.setRule("apple.mp3", c.rule);
        failures = 0;
        auto spell = makeApple();
        place(*spell, QStringLiteral("ap"));
        // The cursor moving to box 1 shows that the first piece was taken before the second is
        // tapped.
        ASSERT_TRUE(movra::test::runUntil([&] { return spell->state().cursorIndex == 1; }));
        place(*spell, QStringLiteral("ple"));
        ASSERT_TRUE(movra::test::runUntil([&] { return spell->state().result == SpellResult::correct; }, 10'000));
        // Ding, a second, the word: then the letters.
        ASSERT_TRUE(movra::test::runUntil([&] { return spell->state().mode == SpellMode::phonics; }, 20'000))
            << "stalled with the word shown: " << spell->state().showWord;
        EXPECT_EQ(spell->state().selectNames, QStringList({"", "", ""}));
        EXPECT_FALSE(spell->state().showWord);
        EXPECT_GE(standIn.requestsFor("apple.mp3"), 1);
        // Works both ways: a bad answer must be reported at least once, and the real file must
        // cause no report.
        EXPECT_EQ(failures > 0, c.fails);
        // Nothing that is not a sound is kept in the cache; the sound is.
        EXPECT_EQ(movra::test::await(cache->get(standIn.url("apple.mp3"), false)).has_value(), !c.fails);

        // These taps follow one another without waiting for the effect sounds, and the pass must
        // still run through to completion.
        for (const char *piece : {"a", "pp", "le"})
            place(*spell, QString::fromLatin1(piece));
        ASSERT_TRUE(movra::test::runUntil([&] { return spell->state().completionVersion == 1; }, 20'000));
        // The spell session goes first, then the shared audio session is stopped, so the next case
        // starts a new spelling with nothing left playing.
        spell.reset();
        movra::test::await(session->stop());
    }
}

} // namespace
} // namespace movra::features::wordbook
