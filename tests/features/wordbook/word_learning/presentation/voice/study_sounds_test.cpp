/*
 * Opens the effect sounds named by the two spelling sessions, plus a few built-in voice clips, as
 * Qt resources and looks at their first three bytes, so a renamed constant or a clip left out of
 * the resources fails here.
 */
#include "features/wordbook/single_word_spelling/single_word_spelling_audio_session.h"
#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"

#include "vanto_audio/src/scope/audio_assets.h"

#include <QFile>
#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

TEST(WordLearningStudySoundsTest, EveryClipTheStepsNameIsAnAssetOfTheApplication)
{
    const QString named[] = {
        QString::fromLatin1(WordLearningSpellSession::kLetterSuccessSound),
        QString::fromLatin1(WordLearningSpellSession::kLetterFailureSound),
        QString::fromLatin1(WordLearningSpellSession::kDingSound),
        QString::fromLatin1(WordLearningSpellSession::kFailureSound),
        QString::fromLatin1(SingleWordSpellingAudioSession::kSuccessSound),
        QString::fromLatin1(SingleWordSpellingAudioSession::kWrongSound),
        vanto_audio::AudioAssets::manVoice("ei"),
        vanto_audio::AudioAssets::manVoice("th"),
        vanto_audio::AudioAssets::manVoice("schwa"),
        // A letter group of the stand-in's sample words names its clip so.
        vanto_audio::AudioAssets::manVoice("ange"),
    };
    for (const QString &asset : named) {
        SCOPED_TRACE(asset.toStdString());
        QFile clip(QStringLiteral(":/") + asset);
        // The assert leaves the test at the first clip that does not open, so the names after it
        // go unchecked in that run.
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
        // An MP3 frame or an ID3 tag, not an empty file.
        const QByteArray head = clip.read(3);
        // Without the quint8 cast a signed char 0xFF would compare as -1 and not match. The size
        // test comes first so that head[0] is not read from an empty array.
        EXPECT_TRUE(head == "ID3" || (head.size() == 3 && quint8(head[0]) == 0xFF)) << head.toHex().toStdString();
    }
}

} // namespace
} // namespace movra::features::wordbook
