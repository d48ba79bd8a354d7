#pragma once

// What other feature areas use of the wordbook: the word-learning page with
// a prefill, fast learning, the unit training picker, the guarded master
// toggle and a word's voice for the pupil's setting.

#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/master_toggle.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook {

// The fields of a word-learning prefill as plain values: the word's letter
// splits, its position in the strip, the strip, then the word itself.
struct WordLearningPrefillRecord
{
    std::optional<std::vector<shared::WordsSyllableSplitDataBean>> syllables;
    qint64 tabsIndex = 0;
    std::vector<WordTabBean> tabsList;
    std::optional<QString> wordName;
    std::optional<QString> phonetic;
    std::optional<QStringList> translations;
    std::optional<QString> audioUrl;
    qint64 wordId = 0;
    std::optional<qint64> collectStatus;
    std::optional<qint64> masterStatus;
};

// The prefill of `record`; none when its word id is below 1 or its name is
// missing or empty.
std::optional<WordLearningPrefill> wordLearningPrefillFrom(const WordLearningPrefillRecord &record);

// The word's recording for the British or American choice of `container`
// (wordAudioTypeControllerProvider): the chosen kind when present and not
// empty, else the other one, else empty text.
QString wordVoiceFor(platform::Container &container, const std::optional<QString> &british,
                     const std::optional<QString> &american = std::nullopt);

// Validates `params`, then pushes "/wordbook/detail"; the prefill rides along
// only when it is the word being opened. A record that does not validate
// shows "单词或教材信息异常，请刷新后重试" and navigates nowhere.
QCoro::Task<QVariant> openWordLearning(platform::Router &router, WordLearningParams params,
                                       std::optional<WordLearningPrefill> prefill = std::nullopt);

// Pushes the fast learning page of `params`.
QCoro::Task<QVariant> openFastLearning(platform::Router &router, const router::FastLearningParams &params);

// The unit training picker over `router`'s pages; the chosen exercise is
// pushed there. Completes when the picker closes.
QCoro::Task<void> showUnitTraining(std::shared_ptr<platform::Router> router, UnitTrainingSource source);

// Marking a word as mastered asks first (unless a ticked confirmation is
// less than 15 days old), as in the word lists; unmarking runs `action` at
// once. Nothing runs once `context` is gone; errors of `action` reach the
// caller.
QCoro::Task<void> runMasterToggle(QPointer<QObject> context, bool marking, WordListAction action,
                                  MasterConfirmAsk ask = &ConfirmMasterDialog::show);

} // namespace movra::features::wordbook
