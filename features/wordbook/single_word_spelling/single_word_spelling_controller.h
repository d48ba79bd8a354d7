#pragma once

// What the pupil typed for one word and how it was judged, one state per
// session key (the write step keys it by the word-learning session id, so
// every word and every reload starts empty).

#include "features/wordbook/single_word_spelling/single_word_spelling_params.h"

#include "platform/state/notifier.h"
#include "platform/state/provider.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace movra::features::wordbook {

struct SingleWordSpellingState
{
    QString inputValue;
    // -1 not judged, 1 judged right, 2 judged wrong.
    int inputCorrectly = -1;
    // Set by the first confirmation and kept.
    bool answerReported = false;

    bool operator==(const SingleWordSpellingState &) const = default;
};

class SingleWordSpellingController : public platform::Notifier<SingleWordSpellingState>
{
public:
    explicit SingleWordSpellingController(const QString &sessionKey) : sessionKey_(sessionKey) {}

    SingleWordSpellingState build(platform::Ref &ref) override;

    const QString &sessionKey() const { return sessionKey_; }

    // Judges the typed text against `answer` with shared::isSameAnswer.
    bool confirm(const QString &answer, const SingleWordSpellingParams &params);
    void setInputValue(const QString &value);
    void resumeEditing();
    // Adds the word to the wrong-word book. Never throws: answers whether
    // the server took it.
    QCoro::Task<bool> addToWrongWord(qint64 wordsBasicId);

private:
    QString sessionKey_;
};

// "word-learning-write:" + the page's session id.
QString singleWordSpellingWriteKey(const QString &wordLearningSessionId);

inline const platform::NotifierProviderFamily<SingleWordSpellingController, QString>
    singleWordSpellingControllerProvider{{.autoDispose = true, .name = "singleWordSpellingControllerProvider"}};

} // namespace movra::features::wordbook
