/*
 * Gives other features a narrow way into the wordbook: each function forwards its arguments to the
 * prefill, voice, page, modal or toggle code and keeps no state of its own. The functions
 * returning tasks are not coroutines themselves; they pass on the task of the code they call.
 */
#include "features/wordbook/wordbook_entry.h"

#include "features/wordbook/word_kit/data/master_confirm_store.h"
#include "features/wordbook/word_kit/data/wordbook_navigator.h"
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"

#include "platform/router/router.h"
#include "platform/state/container.h"

namespace movra::features::wordbook {

std::optional<WordLearningPrefill> wordLearningPrefillFrom(const WordLearningPrefillRecord &record)
{
    // The arguments go by position, and neighbours such as wordName and phonetic, or collectStatus
    // and masterStatus, share a type, so the compiler would not notice a swap.
    return WordLearningPrefill::of(record.syllables, record.tabsIndex, record.tabsList, record.wordName, record.phonetic,
                                   record.translations, record.audioUrl, record.wordId, record.collectStatus,
                                   record.masterStatus);
}

QString wordVoiceFor(platform::Container &container, const std::optional<QString> &british,
                     const std::optional<QString> &american)
{
    // The setting is read once per call; a text already returned does not follow a later change.
    return selectVoice(container.read(wordAudioTypeControllerProvider), british, american);
}

QCoro::Task<QVariant> openWordLearning(platform::Router &router, WordLearningParams params,
                                       std::optional<WordLearningPrefill> prefill)
{
    return WordLearningPage::push(router, std::move(params), std::move(prefill));
}

QCoro::Task<QVariant> openFastLearning(platform::Router &router, const router::FastLearningParams &params)
{
    return params.push(router);
}

QCoro::Task<void> showUnitTraining(std::shared_ptr<platform::Router> router, UnitTrainingSource source)
{
    // Ownership of the router moves into what pushOn() builds, so it must not be used here
    // afterwards.
    return UnitTrainingModal::show(pushOn(std::move(router)), source);
}

QCoro::Task<void> runMasterToggle(QPointer<QObject> context, bool marking, WordListAction action,
                                  MasterConfirmAsk ask)
{
    return handleMasterToggle(std::move(context), marking, std::move(action), *MasterConfirmStore::instance(),
                              std::move(ask));
}

} // namespace movra::features::wordbook
