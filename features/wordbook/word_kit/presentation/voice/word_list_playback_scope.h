#pragma once

// Hands a word list's playback session to its rows:
//   WordListView sets  WordListPlaybackScope.session: playback
//   a row reads        WordListPlaybackScope.scopeSession (follows changes)

#include "features/wordbook/word_kit/presentation/widgets/word_list/item_scope_attached.h"

#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordListPlaybackSession;

class WordListPlaybackScope : public ItemScopeAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached only")
    QML_ATTACHED(WordListPlaybackScope)

public:
    explicit WordListPlaybackScope(QObject *attachee);

    static WordListPlaybackScope *qmlAttachedProperties(QObject *object);
    // The session of the nearest list around `item`, or none.
    static WordListPlaybackSession *of(QObject *item);

protected:
    ItemScopeAttached *sameKindOn(QObject *object, bool create) const override;
};

} // namespace movra::features::wordbook
