#pragma once

// Runs one reading test: loads the words of its source, moves between them
// and keeps the latest result of each word while the page is open. Sends
// nothing to the server but the word list and the evaluations. One
// instance per route record, disposed when no page listens.

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_loader.h"
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_state.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::word_pronunciation_assessment {

class WordPronunciationAssessmentController : public platform::AsyncNotifier<WordPronunciationAssessmentState>
{
public:
    explicit WordPronunciationAssessmentController(router::WordPronunciationAssessmentParams params);

    QCoro::Task<WordPronunciationAssessmentState> build() override;

    // Without a record: built again. Otherwise the record with loading set,
    // then the words again; a failure keeps the words, the position and
    // the results and sets errorMessage.
    QCoro::Task<void> refresh();
    void next();
    void previous();
    // The word drawer's choice, clamped to the list.
    void toCurrentWord(int index);
    // Kept only while `wordId` is the shown word; replaces an earlier result.
    void saveTestResult(qint64 wordId, WordPronunciationAssessmentResult result);
    // The server's evaluation of a recording; failures pass through.
    QCoro::Task<std::optional<shared::VoiceEvaluationBean>> evaluateAudio(QString audioPath, QString word,
                                                                           qint64 wordId);

    const router::WordPronunciationAssessmentParams &params() const { return params_; }

private:
    void switchTo(int index);
    std::optional<WordPronunciationAssessmentState> currentValue() const;
    void assign(WordPronunciationAssessmentState next);

    router::WordPronunciationAssessmentParams params_;
    std::shared_ptr<WordPronunciationAssessmentLoader> loader_;
    std::shared_ptr<WordBookRepository> repository_;
    // Advanced by every load; the answer of an earlier one is dropped.
    platform::RequestGate loadGate_;
};

} // namespace movra::features::wordbook::word_pronunciation_assessment

template<>
struct std::hash<movra::router::WordPronunciationAssessmentParams>
{
    std::size_t operator()(const movra::router::WordPronunciationAssessmentParams &params) const noexcept;
};

namespace movra::features::wordbook::word_pronunciation_assessment {

inline const platform::AsyncNotifierProviderFamily<WordPronunciationAssessmentController,
                                                   router::WordPronunciationAssessmentParams>
    wordPronunciationAssessmentControllerProvider{
        {.autoDispose = true, .name = "wordPronunciationAssessmentControllerProvider"}};

} // namespace movra::features::wordbook::word_pronunciation_assessment
