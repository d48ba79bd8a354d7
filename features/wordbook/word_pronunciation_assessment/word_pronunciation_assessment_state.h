#pragma once

// The reading test's records: one scored recording, the page state replaced
// as a whole on every change, and the route record as the controller reads it.

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/word_kit/presentation/widgets/bars/spell_left_nav_item.h"

#include "router/wordbook_params.h"
#include "shared/evaluation/voice_evaluation_bean.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace movra::features::wordbook::word_pronunciation_assessment {

// One scored recording of a word.
struct WordPronunciationAssessmentResult
{
    // score / 20, unrounded (85 gives 4.25).
    double rate = 0;
    int score = 0;
    std::vector<shared::VoiceEvaluationWordBean> textScoreList;
    QString recordedPath;

    bool operator==(const WordPronunciationAssessmentResult &) const = default;
};

struct WordPronunciationAssessmentState
{
    router::WordPronunciationAssessmentParams params;
    std::vector<UserBookWordsStudyItemBean> list;
    std::vector<SpellLeftNavItem> leftNavList;
    int currentIndex = 0;
    // The latest result per word, keyed by its autoId.
    std::map<qint64, WordPronunciationAssessmentResult> testResults;
    bool loading = true;
    std::optional<QString> errorMessage;

    bool operator==(const WordPronunciationAssessmentState &) const = default;

    // The first record of `params` (a scene source on its scene book), loading.
    static WordPronunciationAssessmentState initial(const router::WordPronunciationAssessmentParams &params);

    // The word at currentIndex clamped to the list; none for an empty list.
    const UserBookWordsStudyItemBean *currentObj() const;
    // The stored result of `wordId`, if any.
    std::optional<WordPronunciationAssessmentResult> resultOf(qint64 wordId) const;
};

// The result of an evaluation's score text and list: the score read half
// up (absent or unreadable: 0), rate = score / 20.
WordPronunciationAssessmentResult assessmentResultOf(const shared::VoiceEvaluationBean &bean, QString recordedPath);

} // namespace movra::features::wordbook::word_pronunciation_assessment
