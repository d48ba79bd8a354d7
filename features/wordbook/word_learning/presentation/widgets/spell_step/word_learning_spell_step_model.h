#pragma once

// The spell step's bridge to QML: picks the word's pieces by accent once
// (the study's accentSyllableSplit; phonics from exercisePhonicsSplitData),
// runs one spell session for the word on the step's audio session, and
// shows its state as the boxes, options and phonetic line take it. On every
// arrival (isCurrent turning true, or true when made) it plays the sound of
// the box under the cursor after the next frame, while still current; a
// full row left unjudged (the pupil left during the last piece's sound) is
// judged then instead. Each whole-word check that is wrong is one
// wrongAttempt; the end of the spelling is completed.
//
//   WordLearningSpellStepModel {
//       word: step.word; audioType: step.audioType; isCurrent: step.isCurrent
//       audioSession: step.audioSession
//       onChecked: (right) => ...; onWrongAttempt: ...; onCompleted: ...
//   }

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::features::wordbook {

class WordLearningSpellSession;
struct WordLearningSpellConfig;
struct WordLearningSpellState;

class WordLearningSpellStepModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Inputs, read when the session is made: the selected word's bean map
    // and the accent (0 British, 1 American).
    Q_PROPERTY(QVariantMap word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(int audioType READ audioType WRITE setAudioType NOTIFY audioTypeChanged)
    // QObject type AudioSession: the step's session.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    // The spell step is the current step.
    Q_PROPERTY(bool isCurrent READ isCurrent WRITE setCurrent NOTIFY isCurrentChanged)

    // The session's state for the views.
    Q_PROPERTY(int boxCount READ boxCount NOTIFY stateChanged)
    Q_PROPERTY(QStringList boxTexts READ boxTexts NOTIFY stateChanged)
    Q_PROPERTY(int cursorIndex READ cursorIndex NOTIFY stateChanged)
    // -1 while unjudged, 1 right, 2 wrong.
    Q_PROPERTY(int boxMark READ boxMark NOTIFY stateChanged)
    Q_PROPERTY(bool showWord READ showWord NOTIFY stateChanged)
    Q_PROPERTY(QString wordName READ wordName NOTIFY stateChanged)
    Q_PROPERTY(bool syllableMode READ syllableMode NOTIFY stateChanged)
    Q_PROPERTY(bool isPlayingWord READ isPlayingWord NOTIFY stateChanged)
    // [{ text, colorText }] of the pass, in their shuffled order.
    Q_PROPERTY(QVariantList options READ options NOTIFY stateChanged)
    // Per option its box, -1 while free.
    Q_PROPERTY(QVariantList optionSlots READ optionSlots NOTIFY stateChanged)
    // [{ text, colorText }] of the phonetic line, in word order.
    Q_PROPERTY(QVariantList phoneticSegments READ phoneticSegments NOTIFY stateChanged)

public:
    // The answer type the page reports a whole-word check with.
    enum AnswerType { SpellAnswerType = 3 };
    Q_ENUM(AnswerType)

    using FrameScheduler = std::function<void(std::function<void()>)>;

    explicit WordLearningSpellStepModel(QObject *parent = nullptr);
    ~WordLearningSpellStepModel() override;

    // Seam: "after the next frame" (core::NextFrame by default).
    void setFrameScheduler(FrameScheduler scheduler) { frames_ = std::move(scheduler); }

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap word() const { return word_; }
    void setWord(const QVariantMap &word);
    int audioType() const { return audioType_; }
    void setAudioType(int type);
    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);

    int boxCount() const;
    QStringList boxTexts() const;
    int cursorIndex() const;
    int boxMark() const;
    bool showWord() const;
    QString wordName() const;
    bool syllableMode() const;
    bool isPlayingWord() const;
    QVariantList options() const;
    QVariantList optionSlots() const;
    QVariantList phoneticSegments() const;

    WordLearningSpellSession *session() const { return spell_.get(); }

    Q_INVOKABLE void selectOption(int index, const QString &text);
    Q_INVOKABLE void selectBox(int index);
    Q_INVOKABLE void playWordVoice();

    // The session's configuration for a word map and accent (no audio
    // session or callback).
    static WordLearningSpellConfig configFor(const QVariantMap &word, int audioType);

signals:
    void wordChanged();
    void audioTypeChanged();
    void audioSessionChanged();
    void isCurrentChanged();
    void stateChanged();
    // Every whole-word check: true when right.
    void checked(bool right);
    // A whole-word check that was wrong (once per check).
    void wrongAttempt();
    // The word's spelling is complete.
    void completed();

private:
    void makeSession();
    void sessionStateChanged();
    void scheduleArrival();

    FrameScheduler frames_;
    QVariantMap word_;
    QString wordName_;
    int audioType_ = 0;
    QPointer<QObject> audioSession_;
    bool current_ = false;
    bool complete_ = false;
    std::unique_ptr<WordLearningSpellSession> spell_;
    std::unique_ptr<WordLearningSpellState> previous_;
};

} // namespace movra::features::wordbook
