// The candy-rush sounds on the engine's fake player: what each effect
// loads, and a sound that cannot be prepared leaves the game as it was.

#include "features/wordbook/candy_rush/candy_rush_audio_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::candy_rush {
namespace {

class CandyRushAudioSessionTest : public wordbook::test::SessionAudioFixture
{
protected:
    // Built after the base fixture that provides the session, and destroyed before it.
    CandyRushAudioSession sounds{session};
};

// The word effect loads the address it carries, while the two pair effects carry none and load a
// bundled asset.
TEST_F(CandyRushAudioSessionTest, EachEffectPlaysItsSource)
{
    const struct
    {
        const char *name;
        std::optional<CandyRushAudioEffect> effect;
        QString source;
    } cases[] = {
        {"a word", CandyRushAudioEffect{CandyRushAudioEffectType::word, QStringLiteral("https://audio.example/a.mp3")},
         QStringLiteral("https://audio.example/a.mp3")},
        {"a right pair", CandyRushAudioEffect{CandyRushAudioEffectType::success, {}},
         QStringLiteral("assets/mp3/success.mp3")},
        {"a wrong pair", CandyRushAudioEffect{CandyRushAudioEffectType::failure, {}},
         QStringLiteral("assets/mp3/failure.mp3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The task is kept while the source is checked, then awaited, so that one case has ended
        // before the next begins.
        auto playing = sounds.play(c.effect);
        EXPECT_TRUE(startsNext(c.source));
        movra::test::await(std::move(playing));
    }
    // No effect, and a word without address, play nothing.
    movra::test::await(sounds.play(std::nullopt));
    movra::test::await(sounds.play(CandyRushAudioEffect{CandyRushAudioEffectType::word, {}}));
    // Covers both silent calls above at once.
    EXPECT_TRUE(nothingMorePlays());
}

// The failure must not leave play() as an exception, and the same session must still load a later
// effect.
TEST_F(CandyRushAudioSessionTest, ASoundThatCannotBePreparedIsSwallowed)
{
    // Only this source is made to fail, so the success sound further down can still be prepared.
    log->failingSources << QStringLiteral("assets/mp3/failure.mp3");
    EXPECT_NO_THROW(movra::test::await(sounds.play(CandyRushAudioEffect{CandyRushAudioEffectType::failure, {}})));
    auto playing = sounds.play(CandyRushAudioEffect{CandyRushAudioEffectType::success, {}});
    movra::test::await(std::move(playing));
    EXPECT_TRUE(loads().contains(QStringLiteral("assets/mp3/success.mp3")));
}

} // namespace
} // namespace movra::features::wordbook::candy_rush
