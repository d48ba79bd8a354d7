/*
 * Builds the two words on top of the pieces and addresses of the study-session fixture. Cake is
 * the word that lacks things: without a syllable split, exercise phonics or sentences it drives
 * the refusing branches. Each call returns a new bean, so a test can change its copy without
 * affecting another.
 */
#pragma once

// Sample words of the learn-step tests: banana (syllables and letter
// groups) and cake (letter groups only), with sentences, picture and scene.

#include "features/wordbook/data/models/book_unit_word_bean.h"

#include "tests/features/wordbook/word_learning/presentation/voice/study_session_fixture.h"

namespace movra::features::wordbook::test {

inline const QString kCakeUrl = QStringLiteral("https://cdn.example/cake.mp3");

// A phonics split of `groups` letter groups (the toggle's availability).
inline core::BookUnitWordsPhonicsDataBean learnStepPhonics(int groups)
{
    core::BookUnitWordsPhonicsDataBean phonics;
    // The entries are default ones, as just their number counts. Zero groups still gives a list,
    // though an empty one.
    phonics.letterSplitDataList = std::vector<core::BookUnitWordsPhonicsSplitDataBean>(groups);
    return phonics;
}

inline BookUnitWordBean learnStepBanana()
{
    BookUnitWordBean word;
    word.autoId = 7;
    word.wordName = QStringLiteral("banana");
    word.wordVoiceEn = kBananaUrl;
    word.enSyllableSplitData = studySplit(bananaPieces(3));
    // The pieces hold 2, 2 and 1 sounds, five together like the phonics groups below. Tests
    // address them by piece and position: (1, 1) is "aa".
    word.enSyllableSplitPhonicsData = studySplit(
        {studyPiece(std::nullopt, {"b", "schwa"}), studyPiece(std::nullopt, {"n", "aa"}), studyPiece(std::nullopt, {"n"})},
        kSplitWordUrl);
    word.phonicsSplitData = learnStepPhonics(5);
    word.exercisePhonicsSplitData = learnStepPhonics(5);
    DialogueContentBean sentence;
    sentence.text = QStringLiteral("Banana is yellow.");
    sentence.textVoiceEn = QStringLiteral("https://cdn.example/banana-sentence.mp3");
    word.bookWordsSentencesDataList = std::vector<DialogueContentBean>{sentence};
    return word;
}

inline BookUnitWordBean learnStepCake()
{
    BookUnitWordBean word;
    word.autoId = 8;
    word.wordName = QStringLiteral("cake");
    word.wordVoiceEn = kCakeUrl;
    word.enSyllableSplitPhonicsData = studySplit({studyPiece(std::nullopt, {"k", "ei", "k"})}, kCakeUrl);
    word.phonicsSplitData = learnStepPhonics(3);
    return word;
}

} // namespace movra::features::wordbook::test
