/*
 * Chooses the automatic playback for the selected word and waits for it to end. It resolves the
 * page state into a content kind, resets the playback state, then builds the clip list for one of
 * three sequences: letters, syllables or the whole word. pageState is read only before the first
 * co_await; the sequences get their own copies.
 */
#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "features/wordbook/word_learning/data/study_content_resolver.h"

namespace movra::features::wordbook {

QCoro::Task<void> WordLearningStudySession::playStudy(const WordLearningState &pageState)
{
    if (disposed_)
        co_return;
    const StudyContent content = resolveStudyContent(pageState);
    const QString pageWord = pageState.wordAudioUrl();
    const StudyMode studyMode = pageState.studyMode;
    set([](WordLearningStudyPlaybackState &s) { s = WordLearningStudyPlaybackState{}; });

    const std::vector<BookUnitWordsSyllableSplitDataBean> pieces =
        content.split ? content.split->letterSplitDataList.value_or(std::vector<BookUnitWordsSyllableSplitDataBean>{})
                      : std::vector<BookUnitWordsSyllableSplitDataBean>{};
    switch (content.kind) {
    case StudyContentKind::phonics: {
        std::vector<std::optional<QString>> clips;
        std::vector<std::array<int, 2>> positions;
        for (int i = 0; i < int(pieces.size()); ++i) {
            const auto groups = pieces[i].phonicsSplitDataList.value_or(std::vector<BookUnitWordsPhonicsSplitDataBean>{});
            for (int j = 0; j < int(groups.size()); ++j) {
                // A missing file is still added, so clips and positions stay the same length and
                // clip k belongs to positions[k]. Two pieces with 2 and 1 groups give {0,0},
                // {0,1}, {1,0}, so clip 2 marks group 0 of piece 1.
                clips.push_back(groups[j].letterSymbolFile);
                positions.push_back({i, j});
            }
        }
        LetterPosition position = [positions](int clip) -> std::optional<std::array<int, 2>> {
            if (clip < 0 || clip >= int(positions.size()))
                return std::nullopt;
            return positions[clip];
        };
        std::optional<QString> word = content.split ? content.split->wordVoice : std::nullopt;
        auto letters = playLetters(std::move(position), std::move(clips), std::move(word));
        co_await std::move(letters);
        break;
    }
    case StudyContentKind::syllable: {
        QString word = content.split ? content.split->wordVoice.value_or(QString()) : QString();
        // The page's address stands in for a missing or empty split recording, since playSyllables
        // plays nothing without a word.
        if (word.isEmpty())
            word = pageWord;
        std::vector<std::optional<QString>> clips;
        for (const auto &piece : pieces)
            clips.push_back(piece.letterVoice);
        auto syllables = playSyllables(std::move(word), std::move(clips), studyMode == StudyMode::syllable);
        co_await std::move(syllables);
        break;
    }
    case StudyContentKind::wholeWord: {
        auto whole = playWord(pageWord);
        co_await std::move(whole);
        break;
    }
    }
}

} // namespace movra::features::wordbook
