/*
 * Finds the audio session that an enclosing page has set for the views inside it. C++ callers go
 * through of, which throws outside a scope, and then session, which turns the scope's plain object
 * into a shared pointer. QML reads the object itself and gets a reported error instead of an
 * exception.
 */
#include "features/wordbook/word_kit/presentation/voice/word_learning_audio_scope.h"

#include "vanto_audio/src/audio/audio_runtime.h"

#include <QQmlEngine>

#include <stdexcept>

namespace movra::features::wordbook {

WordLearningAudioScope::WordLearningAudioScope(QObject *attachee) : ItemScopeAttached(attachee) {}

WordLearningAudioScope *WordLearningAudioScope::qmlAttachedProperties(QObject *object)
{
    return new WordLearningAudioScope(object);
}

WordLearningAudioScope *WordLearningAudioScope::of(QObject *item)
{
    // Passing true creates the attached object on an item that has none yet, so a view that never
    // mentioned the scope can still look upwards from itself.
    auto *attached =
        qobject_cast<WordLearningAudioScope *>(qmlAttachedPropertiesObject<WordLearningAudioScope>(item, true));
    if (!attached || !attached->inScope())
        throw std::logic_error("WordLearningAudioScope.of: no WordLearningAudioScope above this view");
    return attached;
}

std::shared_ptr<vanto_audio::AudioSession> WordLearningAudioScope::read(QObject *item) { return of(item)->session(); }

std::shared_ptr<vanto_audio::AudioSession> WordLearningAudioScope::session()
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(scopeSession());
    // shared_from_this joins the existing ownership, so the caller's pointer keeps the session
    // alive. Null when the scope holds no session.
    return session ? session->shared_from_this() : nullptr;
}

QObject *WordLearningAudioScope::read()
{
    if (!inScope()) {
        reportMissing("WordLearningAudioScope");
        return nullptr;
    }
    return scopeSession();
}

ItemScopeAttached *WordLearningAudioScope::sameKindOn(QObject *object, bool create) const
{
    // Without create, an object that has no such attachment yields null and is left untouched.
    return qobject_cast<ItemScopeAttached *>(qmlAttachedPropertiesObject<WordLearningAudioScope>(object, create));
}

} // namespace movra::features::wordbook

#include "moc_word_learning_audio_scope.cpp"
