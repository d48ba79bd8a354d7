#pragma once

// Hands a word-study page's audio session to the step and word views inside
// it, so that they all play through the page's one session. The page owns
// and disposes the session; the scope only passes it on.
//
//   Item {                                   // the page or step host
//       WordLearningAudioScope.session: audio.session
//       LearnStep { }                        // inside: WordLearningAudioScope.scopeSession
//   }
//
// `of` follows a change of session (notifies only for another object);
// `read` takes it once. A view outside every scope is a programming error.

#include "features/wordbook/word_kit/presentation/widgets/word_list/item_scope_attached.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;

namespace movra::vanto_audio {
class AudioSession;
}

namespace movra::features::wordbook {

class WordLearningAudioScope : public ItemScopeAttached
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached only")
    QML_ATTACHED(WordLearningAudioScope)

public:
    explicit WordLearningAudioScope(QObject *attachee);

    static WordLearningAudioScope *qmlAttachedProperties(QObject *object);

    // The scope around `item`, whose scopeSessionChanged tells of a new
    // session. Throws std::logic_error when there is none.
    static WordLearningAudioScope *of(QObject *item);
    // The session now. Throws std::logic_error without a scope.
    static std::shared_ptr<vanto_audio::AudioSession> read(QObject *item);
    std::shared_ptr<vanto_audio::AudioSession> session();

    // QML's one-time lookup; a missing scope throws a JavaScript error.
    Q_INVOKABLE QObject *read();

protected:
    ItemScopeAttached *sameKindOn(QObject *object, bool create) const override;
};

} // namespace movra::features::wordbook
