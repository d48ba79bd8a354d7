#pragma once

// The deep review's words. A day's review words are twelve words of the
// book, its learned words (a plan review: its planned words) first, in
// groups of six, each group two boards of three pairs with the Chinese boxes in the
// opposite order. A group load answers the first group that still has a
// word not reported as reviewed, with the day's total and the running
// totals of the groups as marks; once every word is reviewed it answers a
// group without boards and a total of 0. A word-choice pass answers the
// asked words with four options each, one of them right.

#include "tools/api_stand_in/wordbook_sample_data.h"

#include "platform/json/json.h"

#include <functional>
#include <vector>

namespace movra::tools {

constexpr std::size_t kDeepReviewDayWords = 12;
constexpr std::size_t kDeepReviewGroupWords = 6;
constexpr std::size_t kDeepReviewBoardPairs = 3;

// The English box's sound and the Chinese box's text of a word.
struct DeepReviewWordTexts
{
    std::string voiceEn;
    std::string meaning;
};
using DeepReviewTexts = std::function<DeepReviewWordTexts(const SampleWord &)>;

// The day's words in their groups.
std::vector<std::vector<const SampleWord *>> deepReviewGroups(std::vector<const SampleWord *> dayWords);

// The group answer of the first group with a word outside `reviewed`.
platform::Json deepReviewGroupAnswer(const std::vector<const SampleWord *> &dayWords,
                                     const std::vector<qint64> &reviewed, const DeepReviewTexts &texts);

// The four options of `word`: its own meanings (right) among three other
// day words' meanings, the right one at a place that varies by word.
platform::Json deepReviewOptions(const SampleWord &word, const std::vector<const SampleWord *> &dayWords);

} // namespace movra::tools
