#pragma once

// The word-learning form of a sample word: the word-list item of
// WordbookSampleData with the keys of a studied word added (autoId,
// wordBookTranslateList and a syllable split of its letter groups). The
// eight words of the study unit (course 1025: banana, cake, egg, kite,
// orange, milk, bread, juice) also carry their syllables and letter groups
// with colour lines (cake's split vowel joins "a" and "e"), an example
// dialogue, both accents, a scene cover and the phonetic symbols of their
// sounding letter groups (banana's first with a pronunciation video, the
// clips named for banana and cake) and four answer cards for the practise
// step (the word's meanings, right, and those of the next three study words);
// kite has no recordings at all.

#include "tools/api_stand_in/wordbook_sample_data.h"

#include <vector>

namespace movra::tools {

// The course of the study unit.
inline constexpr qint64 kWordLearningSampleCourse = 1025;

platform::Json wordLearningWordJson(const SampleWord &word, platform::Json listItem);

// The wrong-word book refuses "bread" (an error envelope for the whole list).
inline constexpr const char *kWordLearningRefusedWrongWord = "bread";
bool wordLearningRefusesWrongWords(const WordbookSampleData &data, const std::vector<qint64> &ids);

} // namespace movra::tools
