#pragma once

// The learn step's follow-read: stop the step's own audio and wait for the
// stop, then, if the step is still shown, open the read-after sheet on the
// sentence session (the step's own when there is none), scoring through the
// page's WordLearningController::evaluateSentenceAudio. QML calls
// SentenceFollowRead.open(step, stepSession, sentenceSession, pageModel, sentence).

#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_session.h"
#include "features/wordbook/data/models/book_unit_word_bean.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;

namespace movra::features::wordbook {

class WordLearningPageModel;

// The page's sentence evaluation: none once the page is gone.
SentencePronunciationSession::Evaluate wordLearningSentenceEvaluation(WordLearningPageModel *page);

// Completes when the sheet closed, or at once when the step went away
// during the stop. Never throws.
QCoro::Task<void> openSentenceFollowRead(QQuickItem *step, std::shared_ptr<vanto_audio::AudioSession> stepSession,
                                         std::shared_ptr<vanto_audio::AudioSession> sentenceSession,
                                         SentencePronunciationSession::Evaluate evaluate, DialogueContentBean sentence);

class SentenceFollowRead : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `step`: the learn step's item; the sessions are AudioSessions
    // (`sentenceSession` may be null); `pageModel` a WordLearningPageModel;
    // `sentence` the sentence's bean map.
    Q_INVOKABLE void open(QObject *step, QObject *stepSession, QObject *sentenceSession, QObject *pageModel,
                          const QVariantMap &sentence);
};

} // namespace movra::features::wordbook
