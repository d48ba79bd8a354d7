#pragma once

// The photo check's result page: reads the hand-over once per build and
// toggles a word's collection. A toggle shows the new mark only after the
// server took it; a refused one keeps the old mark and is toasted (unless
// the network layer has told the pupil already). A tap on a word whose
// request runs is ignored. Disposed when no page watches it.

#include "features/wordbook/word_dictation/data/dictation_check_result.h"

#include "platform/state/async_notifier_provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <set>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::word_dictation {

class DictationCheckResultController : public platform::AsyncNotifier<DictationCheckResultState>
{
public:
    QCoro::Task<DictationCheckResultState> build() override;

    // True when the server took the new mark; false when the tap changed
    // nothing (no data, no such row, no id, a request for it running) or the
    // request was refused.
    QCoro::Task<bool> collectWord(int index);
    // Removes both hand-over keys.
    void clearStorage();

private:
    std::shared_ptr<WordBookRepository> repository_;
    std::set<qint64> sending_;
};

inline const platform::AsyncNotifierProvider<DictationCheckResultController> dictationCheckResultControllerProvider{
    {.autoDispose = true, .name = "dictationCheckResultControllerProvider"}};

} // namespace movra::features::wordbook::word_dictation
