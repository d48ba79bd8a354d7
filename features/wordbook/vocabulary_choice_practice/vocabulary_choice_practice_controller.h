#pragma once

// Runs one choice practice: loads the words of its source, marks the
// options the pupil chooses until the right one is found, and moves to the
// next word; on the last word it stays. One instance per parameter record,
// disposed when no page watches it. Reports nothing to the server.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_loader.h"
#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_state.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook::vocabulary_choice_practice {

class VocabularyChoicePracticeController : public platform::AsyncNotifier<VocabularyChoicePracticeState>
{
public:
    explicit VocabularyChoicePracticeController(router::VocabularyChoicePracticeParams params);

    QCoro::Task<VocabularyChoicePracticeState> build() override;

    // The words again from the first one; a failure keeps the words and the
    // position and sets errorMessage. Nothing without a record.
    QCoro::Task<void> refresh();
    VocabularyChoicePracticeAnswerResult selectOption(int optionIndex);
    // False on the last word (or without words), changing nothing.
    bool moveToNextWord();

    const router::VocabularyChoicePracticeParams &params() const { return params_; }

private:
    // The record with the loaded words at the first one, or with the
    // failure's message; never raises.
    QCoro::Task<VocabularyChoicePracticeState> reload(VocabularyChoicePracticeState state);
    std::optional<VocabularyChoicePracticeState> currentValue() const;
    void assign(VocabularyChoicePracticeState next);

    router::VocabularyChoicePracticeParams params_;
    std::shared_ptr<VocabularyChoicePracticeLoader> loader_;
    // Advanced by every load; the answer of an earlier one is dropped.
    platform::RequestGate loadGate_;
};

} // namespace movra::features::wordbook::vocabulary_choice_practice

template<>
struct std::hash<movra::router::VocabularyChoicePracticeParams>
{
    std::size_t operator()(const movra::router::VocabularyChoicePracticeParams &params) const noexcept;
};

namespace movra::features::wordbook::vocabulary_choice_practice {

inline const platform::AsyncNotifierProviderFamily<VocabularyChoicePracticeController,
                                                   router::VocabularyChoicePracticeParams>
    vocabularyChoicePracticeControllerProvider{{.autoDispose = true,
                                                .name = "vocabularyChoicePracticeControllerProvider"}};

} // namespace movra::features::wordbook::vocabulary_choice_practice
