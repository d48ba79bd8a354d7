/*
 * Looks up the playback session that a word list has set for its rows. Unlike a scope that insists
 * on being present, this one answers null when no session is found, so a row must be ready to do
 * without playback.
 */
#include "features/wordbook/word_kit/presentation/voice/word_list_playback_scope.h"

#include "features/wordbook/word_kit/presentation/voice/word_list_playback_session.h"

#include <QQmlEngine>

namespace movra::features::wordbook {

WordListPlaybackScope::WordListPlaybackScope(QObject *attachee) : ItemScopeAttached(attachee) {}

WordListPlaybackScope *WordListPlaybackScope::qmlAttachedProperties(QObject *object)
{
    return new WordListPlaybackScope(object);
}

WordListPlaybackSession *WordListPlaybackScope::of(QObject *item)
{
    // The attached object is created on the item if needed, since a row that has not used the
    // scope before must still find the list's session.
    auto *attached = qobject_cast<WordListPlaybackScope *>(qmlAttachedPropertiesObject<WordListPlaybackScope>(item));
    return attached ? qobject_cast<WordListPlaybackSession *>(attached->scopeSession()) : nullptr;
}

ItemScopeAttached *WordListPlaybackScope::sameKindOn(QObject *object, bool create) const
{
    return qobject_cast<ItemScopeAttached *>(qmlAttachedPropertiesObject<WordListPlaybackScope>(object, create));
}

} // namespace movra::features::wordbook

#include "moc_word_list_playback_scope.cpp"
