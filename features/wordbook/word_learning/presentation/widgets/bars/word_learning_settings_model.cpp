/*
 * Mirrors three settings from the provider into properties and sends changes back through its
 * controller. A change call does not touch the model's own fields: the new value returns through
 * the subscription made in componentComplete, and show() then stores it and signals. Writes run as
 * detached tasks whose failures end in the log.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_settings_model.h"

#include "features/wordbook/word_learning/presentation/providers/word_learning_settings_controller.h"
#include "platform/state/engine_container.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/state/container.h"


namespace movra::features::wordbook {

namespace {

// The controller publishes at once; a refused write is only logged (the
// switch already shows the new value, as the page uses it).
QCoro::Task<void> runWordLearningSettingsUpdate(QCoro::Task<void> update)
{
    // The task was moved into this coroutine's parameter, so it lives until the update ends
    // although the callers drop the returned task. The try block must enclose the co_await, since
    // that is where a failed update throws.
    try {
        co_await std::move(update);
    } catch (...) {
        core::AppLog::warning(QStringLiteral("单词学习设置保存失败：") + core::errorTypeName(std::current_exception()));
    }
}

} // namespace

WordLearningSettingsModel::WordLearningSettingsModel(QObject *parent) : QObject(parent) {}

void WordLearningSettingsModel::setContainer(platform::Container *container)
{
    container_ = container;
}

platform::Container *WordLearningSettingsModel::container() const
{
    // A container set by hand wins over the engine's, which is looked up anew on each call.
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void WordLearningSettingsModel::componentComplete()
{
    platform::Container *scope = container();
    if (!scope) {
        core::AppLog::warning(QStringLiteral("单词学习设置：没有容器"));
        return;
    }
    // Listening covers later changes; the value in force now is read and shown once below. Without
    // that read the properties would hold their defaults until the first change.
    auto subscription = scope->listen(wordLearningSettingsProvider, [this](const WordLearningSettings &next) {
        show(next.switchNextWord, next.showVideo, next.syllableSplitting);
    });
    const WordLearningSettings &current = subscription.read();
    show(current.switchNextWord, current.showVideo, current.syllableSplitting);
    // Kept as a member so that the subscription outlives this call.
    settings_ = std::move(subscription);
}

void WordLearningSettingsModel::show(bool switchNextWord, bool showVideo, bool syllableSplitting)
{
    // All three properties share one signal, so a repeat of the same values must not emit. The
    // fields are all set before the signal, and a handler reading any of them sees the new set.
    if (switchNextWord == switchNextWord_ && showVideo == showVideo_ && syllableSplitting == syllableSplitting_)
        return;
    switchNextWord_ = switchNextWord;
    showVideo_ = showVideo;
    syllableSplitting_ = syllableSplitting;
    emit settingsChanged();
}

void WordLearningSettingsModel::changeSyllableSplitting(bool value)
{
    // The controller's update takes showVideo, switchNextWord and syllableSplitting in that order;
    // std::nullopt marks a setting this call does not give. Without a container the call does
    // nothing.
    if (platform::Container *scope = container())
        runWordLearningSettingsUpdate(
            scope->read(wordLearningSettingsProvider.notifier()).update(std::nullopt, std::nullopt, value));
}

void WordLearningSettingsModel::changeSwitchNextWord(bool value)
{
    if (platform::Container *scope = container())
        runWordLearningSettingsUpdate(scope->read(wordLearningSettingsProvider.notifier()).update(std::nullopt, value));
}

void WordLearningSettingsModel::changeShowVideo(bool value)
{
    if (platform::Container *scope = container())
        runWordLearningSettingsUpdate(scope->read(wordLearningSettingsProvider.notifier()).update(value));
}

} // namespace movra::features::wordbook

#include "moc_word_learning_settings_model.cpp"
