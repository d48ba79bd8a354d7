#pragma once

// What a sentence evaluation means for its sentence: the score text as a
// number, the feedback clip of a score and the evaluated words as the
// sentence's words.

#include "shared/evaluation/voice_evaluation_bean.h"
#include "shared/models/unit_sentence_info_bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::sentence {

inline constexpr const char *kGreatFeedbackClip = "assets/mp3/greate.mp3";
inline constexpr const char *kGoodFeedbackClip = "assets/mp3/good.mp3";
inline constexpr const char *kTryAgainFeedbackClip = "assets/mp3/try_again.mp3";

// A score text read as a decimal integer; -1 when absent or unreadable.
int readAfterScore(const std::optional<QString> &text);
// 81 and above "greate", 61 to 80 "good", anything else "try_again".
QString readAfterFeedbackClip(int score);

// Word by word, in order; absent fields stay absent.
std::vector<shared::SentenceTextWordBean> toWordList(const std::vector<shared::VoiceEvaluationWordBean> &words);

} // namespace movra::features::sentence
