#pragma once

// Chooses the words of an exercise: loads the current textbook's units and
// the two word-book counts, keeps the marks on units and words (a unit's
// words load once, when first checked or opened, and apply to the state as
// it is when they arrive), keeps the chosen word order, stores the checked
// ids under "wordsIdCheckList" and describes the exercise page to open. One
// instance per (exerciseType, slsHome), disposed when no page watches it.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_state.h"

#include "router/wordbook_params.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
struct TextbookEnglishBean;
} // namespace movra::features::wordbook

namespace movra::features::wordbook::exercise_content_picker {

class ExerciseContentPickerController : public platform::AsyncNotifier<ExerciseContentPickerState>
{
public:
    explicit ExerciseContentPickerController(router::ExerciseContentPickerParams params);

    QCoro::Task<ExerciseContentPickerState> build() override;

    // A unit marked 2 is cleared, any other fully chosen (loading its words
    // when it has none).
    QCoro::Task<void> toggleUnit(int unitIndex);
    void toggleWord(int unitIndex, int wordIndex);
    // Opens (loading its words when it has none) or closes a unit.
    QCoro::Task<void> toggleExpand(int unitIndex);

    // 1 collected words, 2 wrong words, 3 the checked words. Candy rush goes
    // straight on; else the empty result: show the order dialog.
    ExerciseContentPickerActionResult openOrder(int orderType);
    ExerciseContentPickerActionResult selectOrder(router::WordListSequence sequence);
    void closeOrder();

private:
    std::optional<ExerciseContentPickerState> currentValue() const;
    QCoro::Task<TextbookEnglishBean> loadCurrentBook() const;
    QCoro::Task<void> loadWords(int unitIndex);
    void updateCourse(ExerciseContentPickerState state, int unitIndex, SelectUnitCourseBean course);
    ExerciseContentPickerActionResult executeOrder(int orderType) const;
    std::optional<ExerciseContentPickerNavigation> buildNavigation(router::FastSelectType source,
                                                                   router::WordbookEntrySource navType) const;

    router::ExerciseContentPickerParams params_;
    std::shared_ptr<WordBookRepository> repository_;
};

} // namespace movra::features::wordbook::exercise_content_picker

template<>
struct std::hash<movra::router::ExerciseContentPickerParams>
{
    std::size_t operator()(const movra::router::ExerciseContentPickerParams &params) const noexcept;
};

namespace movra::features::wordbook::exercise_content_picker {

inline const platform::AsyncNotifierProviderFamily<ExerciseContentPickerController, router::ExerciseContentPickerParams>
    exerciseContentPickerControllerProvider{{.autoDispose = true, .name = "exerciseContentPickerControllerProvider"}};

} // namespace movra::features::wordbook::exercise_content_picker
