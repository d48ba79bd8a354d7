#pragma once

// The sentence read-after sheet (SentencePronunciationSheet.qml): a bottom
// sheet where the pupil hears the sentence, records it, sees the server's
// scores and replays the recording. show() makes the sheet's controller and
// its SentencePronunciationSession, opens the view through AppDialogs (so
// its recorder plays and records in the opener's audio scope) and disposes
// both when the sheet closes, which drops a late evaluation.

#include "features/wordbook/data/models/book_unit_word_bean.h"
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_pronunciation_session.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQuickItem;

namespace movra::features::wordbook {

class SentencePronunciationSheet
{
public:
    SentencePronunciationSheet() = delete;

    static QUrl viewUrl();
    // Completes when the sheet closes. Throws what AppDialogs::show throws.
    static QCoro::Task<void> show(QQuickItem *opener, std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                  SentencePronunciationSession::Evaluate evaluate, DialogueContentBean sentence);
};

// The sheet's own state: its session, whether the recorder is running, and
// the recorder's and the buttons' callbacks with their toasts. Once
// disposed (the sheet closed) it changes and shows nothing.
class SentencePronunciationSheetController : public QObject
{
    Q_OBJECT
    // SentenceVoiceState::toVariantMap().
    Q_PROPERTY(QVariantMap state READ stateMap NOTIFY stateChanged)
    // The sentence's bean map.
    Q_PROPERTY(QVariantMap sentence READ sentenceMap CONSTANT)
    Q_PROPERTY(int sentenceFontSizeRpx READ sentenceFontSizeRpx CONSTANT)

public:
    SentencePronunciationSheetController(std::shared_ptr<vanto_audio::AudioSession> audioSession,
                                         SentencePronunciationSession::Evaluate evaluate,
                                         DialogueContentBean sentence, QObject *parent = nullptr);
    ~SentencePronunciationSheetController() override;

    SentencePronunciationSession &session() { return session_; }
    QVariantMap stateMap() const { return session_.stateMap(); }
    QVariantMap sentenceMap() const { return sentence_.toVariantMap(); }
    int sentenceFontSizeRpx() const;
    bool isDisposed() const { return disposed_; }

    // The recorder's phase ("idle", "starting", "recording", "stopping"):
    // starting and recording count as active; a change of that goes to the
    // session.
    Q_INVOKABLE void recorderPhaseChanged(const QString &phase);
    // An accepted recording: scored, or "评分失败，请稍后重试".
    Q_INVOKABLE void recordingFinished(const QString &path);
    // The recorder's message (start failure, quality rejection): the
    // attempt failed and the message is shown.
    Q_INVOKABLE void recorderMessage(const QString &text);
    Q_INVOKABLE void recorderInterrupted();
    // The sentence's textVoiceEn, else textVoice.
    Q_INVOKABLE void playStandard();
    // The recording, or "您还没有跟读哦" without one.
    Q_INVOKABLE void playMine();
    Q_INVOKABLE void toggleTranslate();
    Q_INVOKABLE void dispose();

    // The evaluation started by recordingFinished; true when scored.
    QCoro::Task<bool> finishRecording(QString path);

signals:
    void stateChanged();

private:
    DialogueContentBean sentence_;
    SentencePronunciationSession session_;
    bool recordingActive_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
