#pragma once

// Runs one dictation page's data: loads its words for the route parameters,
// keeps the setting, the word shown or hidden and the completion dialog,
// collects words and hands a photo check's result to the result page. One
// instance per parameter record, disposed when no page watches it.

#include "features/wordbook/word_dictation/data/word_dictation_loader.h"
#include "features/wordbook/word_dictation/data/word_dictation_state.h"
#include "features/wordbook/word_kit/data/collect_word_toggle.h"

#include "platform/state/provider.h"

#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace movra::features::wordbook {
class WordBookRepository;
}

namespace movra::features::wordbook::word_dictation {

class WordDictationController : public platform::AsyncNotifier<WordDictationState>
{
public:
    explicit WordDictationController(router::WordDictationParams params);

    QCoro::Task<WordDictationState> build() override;

    // Loads the words again, keeping those shown while it loads.
    QCoro::Task<void> refresh();

    void eyesShowHandle();
    void eyesHideHandle();
    // Publishes the form, then saves it (not awaited).
    void setForm(const DictationForm &form);
    void showCompleteDialog();
    void closeCompleteDialog();

    // 1 collected, 0 not collected, -1 nothing done: no such word, no id, a
    // request for it still running, or refused (the old mark is back and the
    // failure toasted).
    QCoro::Task<int> collectWordChange(int index);

    bool hasPhotoCheckWords() const;
    // The names the photo check compares with, in list order ("" for none).
    QStringList photoCheckWordNames() const;
    // Checks the photo of the written words with dictationOcrServiceProvider
    // and hands a bot result over (handOverPhotoCheck) while this controller
    // is current. Without words it throws DictationOcrException
    // "暂无可检查的单词" and sends nothing; the service's failures pass on.
    QCoro::Task<DictationOcrResult> startPhotoCheck(QString imagePath);
    // Only a result the bot read is handed over: the words under
    // "select_result_words_list", then the reply under
    // "select_result_orc_result". Returns the result. A bot reply that the
    // result page cannot read is not stored: DictationOcrException.
    DictationOcrResult handOverPhotoCheck(DictationOcrResult result) const;

    const router::WordDictationParams &params() const { return params_; }

private:
    std::optional<WordDictationState> currentValue() const;
    void assign(WordDictationState next);

    router::WordDictationParams params_;
    std::shared_ptr<WordDictationLoader> loader_;
    std::shared_ptr<WordBookRepository> repository_;
    CollectWordToggle collectToggle_;
};

} // namespace movra::features::wordbook::word_dictation

template<>
struct std::hash<movra::router::WordDictationParams>
{
    std::size_t operator()(const movra::router::WordDictationParams &params) const noexcept;
};

namespace movra::features::wordbook::word_dictation {

inline const platform::AsyncNotifierProviderFamily<WordDictationController, router::WordDictationParams>
    wordDictationControllerProvider{{.autoDispose = true, .name = "wordDictationControllerProvider"}};

} // namespace movra::features::wordbook::word_dictation
