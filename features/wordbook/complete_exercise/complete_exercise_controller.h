#pragma once

// The exercise summary: reads the hand-over once, lays the server's end
// statuses over the stored ones (a failure keeps the stored ones, with a
// debug line) and toggles each word's wrong-book and collect status. A
// toggle shows the new status at once and sends its request; a refused
// request puts the old status back and is toasted. While a word's request
// of one kind runs, further taps of that kind on it are ignored, so its
// requests reach the server in order. One instance per parameter record,
// disposed when no page watches it.

#include "features/wordbook/complete_exercise/complete_exercise_state.h"

#include "features/wordbook/data/repositories/fast_learning_repository_mixin.h"

#include "router/wordbook_params.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <set>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::complete_exercise {

class CompleteExerciseController : public platform::AsyncNotifier<CompleteExerciseState>
{
public:
    // The two marks a pupil can toggle.
    enum class Mark { wrong, collect };

    explicit CompleteExerciseController(router::CompleteExerciseParams params);

    QCoro::Task<CompleteExerciseState> build() override;

    // True when the new status was taken by the server; false when the tap
    // changed nothing or the request was refused.
    QCoro::Task<bool> toggleWrong(int index);
    QCoro::Task<bool> toggleCollect(int index);
    // Clears "wordsIdList", "wordsList" and "wordDetailList".
    void handleComplete();

    const router::CompleteExerciseParams &params() const { return params_; }

private:
    QCoro::Task<FastQuestionsEndMap> fetchEndIdMap() const;
    QCoro::Task<bool> toggle(int index, Mark mark);

    router::CompleteExerciseParams params_;
    std::shared_ptr<WordBookRepository> repository_;
    // Word ids whose request of each kind is on the wire.
    std::set<qint64> wrongSending_;
    std::set<qint64> collectSending_;
};

} // namespace movra::features::wordbook::complete_exercise

template<>
struct std::hash<movra::router::CompleteExerciseParams>
{
    std::size_t operator()(const movra::router::CompleteExerciseParams &params) const noexcept;
};

namespace movra::features::wordbook::complete_exercise {

inline const platform::AsyncNotifierProviderFamily<CompleteExerciseController, router::CompleteExerciseParams>
    completeExerciseControllerProvider{{.autoDispose = true, .name = "completeExerciseControllerProvider"}};

} // namespace movra::features::wordbook::complete_exercise
