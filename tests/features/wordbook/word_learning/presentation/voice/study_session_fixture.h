#pragma once

// The learn step's study session over the fake player: sample splits of a
// banana, a compact text of each published state, and a runner that plays
// every clip of an operation to its end.

#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/vanto_audio/audio_test_watch.h"

#include <QStringList>

#include <memory>

namespace movra::features::wordbook::test {

inline const QString kBananaUrl = QStringLiteral("https://cdn.example/banana.mp3");
inline const QString kSplitWordUrl = QStringLiteral("https://cdn.example/banana-split.mp3");
inline QString syllableUrl(int i) { return QStringLiteral("https://cdn.example/ba%1.mp3").arg(i); }

// One syllable piece with its letter groups (clip names, "" for none).
inline BookUnitWordsSyllableSplitDataBean studyPiece(std::optional<QString> voice, const QStringList &groups = {})
{
    BookUnitWordsSyllableSplitDataBean piece;
    piece.letterVoice = std::move(voice);
    std::vector<BookUnitWordsPhonicsSplitDataBean> split;
    for (const QString &group : groups) {
        BookUnitWordsPhonicsSplitDataBean letters;
        if (!group.isEmpty())
            letters.letterSymbolFile = group;
        split.push_back(letters);
    }
    if (!groups.isEmpty())
        piece.phonicsSplitDataList = split;
    return piece;
}

inline BookUnitWordsSyllableDataBean studySplit(std::vector<BookUnitWordsSyllableSplitDataBean> pieces,
                                         std::optional<QString> wordVoice = std::nullopt)
{
    BookUnitWordsSyllableDataBean split;
    split.letterSplitDataList = std::move(pieces);
    split.wordVoice = std::move(wordVoice);
    return split;
}

inline std::vector<BookUnitWordsSyllableSplitDataBean> bananaPieces(int count)
{
    std::vector<BookUnitWordsSyllableSplitDataBean> pieces;
    for (int i = 0; i < count; ++i)
        pieces.push_back(studyPiece(syllableUrl(i)));
    return pieces;
}

// "w" while the word sounds, the [syllable.group] pair, the syllable and the stage.
inline QString studyMark(const WordLearningStudyPlaybackState &s)
{
    static const char *const stages[] = {"whole", "split", "ending"};
    return QStringLiteral("%1%2.%3 s%4 %5")
        .arg(s.playingWord ? "w " : "")
        .arg(s.currentPlay[0])
        .arg(s.currentPlay[1])
        .arg(s.playingSyllable)
        .arg(stages[int(s.stage)]);
}

class StudySessionFixture : public SessionAudioFixture
{
protected:
    void make(bool autoPlaySyllables = true)
    {
        study = std::make_unique<WordLearningStudySession>(session, autoPlaySyllables);
        QObject::connect(study.get(), &WordLearningStudySession::stateChanged, [this] {
            // The number of clips loaded so far, then the state.
            marks << QStringLiteral("%1: %2").arg(loads().size()).arg(studyMark(study->state()));
        });
    }

    // Plays every clip of the running operation to its end.
    void playToTheEnd(QCoro::Task<void> operation)
    {
        vanto_audio::test::Seen<bool> done;
        vanto_audio::test::see(vanto_audio::test::finishes(std::move(operation)), done);
        while (true) {
            ASSERT_TRUE(movra::test::runUntil([&] {
                return done.done
                       || (loads().size() > heard
                           && session->snapshot().status == vanto_audio::AudioSessionStatus::playing);
            }));
            if (done.done)
                break;
            ++heard;
            player()->finish();
        }
    }

    std::unique_ptr<WordLearningStudySession> study;
    QStringList marks;
};

} // namespace movra::features::wordbook::test
