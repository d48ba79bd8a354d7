#pragma once

// The write step's logic: the typed answer of the step's session key, the
// keyboard input session bound to the answer field, the step's sounds, the
// confirm flow (a right answer is reported, plays the success sound and
// then asks for the completion; a wrong one plays the wrong sound and puts
// the word into the wrong-word book), and the 1200 ms tip.
//
//   WordLearningWriteStepModel {
//       pageModel: step.pageModel; sessionId: step.sessionId
//       isCurrent: step.isCurrent; audioSession: step.session
//       avoidance: step.avoidance; field: answerField
//       onRightAnswered: ...; onCompletionRequested: ...
//   }

#include "features/wordbook/single_word_spelling/single_word_spelling_controller.h"
#include "features/wordbook/single_word_spelling/single_word_spelling_params.h"

#include "platform/async/clock.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::core {
class KeyboardAvoidanceController;
class KeyboardInputSession;
class KeyboardModeController;
} // namespace movra::core

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook {

class SingleWordSpellingAudioSession;

class WordLearningWriteStepModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // A WordLearningPageModel: the spelling params follow its selected word.
    Q_PROPERTY(QObject *pageModel READ pageModel WRITE setPageModel NOTIFY pageModelChanged)
    // The params as a map (keys of SingleWordSpellingParams); ignored while
    // a page model is set.
    Q_PROPERTY(QVariantMap spelling READ spelling WRITE setSpelling NOTIFY paramsChanged)
    Q_PROPERTY(QString sessionId READ sessionId WRITE setSessionId NOTIFY sessionIdChanged)
    // The write step is the page's current step.
    Q_PROPERTY(bool isCurrent READ isCurrent WRITE setCurrent NOTIFY isCurrentChanged)
    // QObject type AudioSession: the step's session; the sounds are made on
    // it once.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    // The page's KeyboardAvoidanceController.
    Q_PROPERTY(QObject *avoidance READ avoidance WRITE setAvoidance NOTIFY avoidanceChanged)
    // The answer field, kept above the keyboard panel.
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)

    Q_PROPERTY(QString wordName READ wordName NOTIFY paramsChanged)
    Q_PROPERTY(QStringList chinese READ chinese NOTIFY paramsChanged)
    Q_PROPERTY(QString wordVoiceEn READ wordVoiceEn NOTIFY paramsChanged)
    Q_PROPERTY(QString wordVoiceUs READ wordVoiceUs NOTIFY paramsChanged)
    Q_PROPERTY(qint64 wordsBasicId READ wordsBasicId NOTIFY paramsChanged)
    // The word's letters, lower-cased, one each: the keys the keyboard enables.
    Q_PROPERTY(QStringList letters READ letters NOTIFY paramsChanged)

    Q_PROPERTY(QString inputValue READ inputValue NOTIFY answerChanged)
    // -1 not judged, 1 right, 2 wrong.
    Q_PROPERTY(int inputCorrectly READ inputCorrectly NOTIFY answerChanged)
    // The keyboard panel is wanted: the step is current and not judged right.
    Q_PROPERTY(bool panelWanted READ panelWanted NOTIFY panelWantedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool tipVisible READ tipVisible NOTIFY tipVisibleChanged)
    // True while a word asked for through the step plays.
    Q_PROPERTY(bool wordPlaying READ wordPlaying NOTIFY wordPlayingChanged)
    Q_PROPERTY(QObject *keyboardSession READ keyboardSessionObject NOTIFY keyboardChanged)
    Q_PROPERTY(QObject *modeController READ modeControllerObject NOTIFY keyboardChanged)

public:
    static constexpr platform::Millis kTipDuration{1200};
    static constexpr const char *kWrongWordAdded = "已加入错词本";

    explicit WordLearningWriteStepModel(QObject *parent = nullptr);
    ~WordLearningWriteStepModel() override;

    // The provider container; the engine's page context when not set.
    void setContainer(platform::Container *container) { container_ = container; }

    void classBegin() override {}
    void componentComplete() override;

    QObject *pageModel() const { return pageModel_; }
    void setPageModel(QObject *model);
    QVariantMap spelling() const;
    void setSpelling(const QVariantMap &spelling);
    void setParams(const SingleWordSpellingParams &params);
    const SingleWordSpellingParams &params() const { return params_; }
    QString sessionId() const { return sessionId_; }
    void setSessionId(const QString &id);
    bool isCurrent() const { return isCurrent_; }
    void setCurrent(bool current);
    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);
    QObject *avoidance() const;
    void setAvoidance(QObject *avoidance);
    QQuickItem *field() const { return field_; }
    void setField(QQuickItem *field);

    QString wordName() const { return params_.wordName; }
    QStringList chinese() const { return params_.chinese; }
    QString wordVoiceEn() const { return params_.wordVoiceEn; }
    QString wordVoiceUs() const { return params_.wordVoiceUs; }
    qint64 wordsBasicId() const { return params_.wordsBasicId; }
    QStringList letters() const;

    QString inputValue() const { return answer_.inputValue; }
    int inputCorrectly() const { return answer_.inputCorrectly; }
    bool panelWanted() const { return isCurrent_ && answer_.inputCorrectly != 1; }
    bool busy() const { return busy_; }
    bool tipVisible() const { return tipVisible_; }
    bool wordPlaying() const;
    core::KeyboardInputSession *keyboardSession() const { return keyboard_.get(); }
    SingleWordSpellingAudioSession *sounds() const { return sounds_.get(); }
    bool isDisposed() const { return disposed_; }

    // An in-app key ("" deletes) applied at the field's caret.
    Q_INVOKABLE void keyInput(const QString &key);
    // Text typed on the system keyboard.
    Q_INVOKABLE void textEdited(const QString &text);
    // The pupil tapped the field: back to editing, keyboard asked for.
    Q_INVOKABLE void fieldTapped();
    // The confirm key, the done action or the confirm picture; ignored while
    // a right answer is being finished.
    Q_INVOKABLE void confirm();
    // Shows the word for 1200 ms; nothing while shown or without a word.
    Q_INVOKABLE void tipTapped();
    // The word in the pupil's accent, when it has a recording.
    Q_INVOKABLE void playWordVoice();
    // Once: forgets the watched field, stops the tip, the keyboard session
    // and the step's sounds (also run by the destructor).
    Q_INVOKABLE void dispose();

signals:
    void pageModelChanged();
    void paramsChanged();
    void sessionIdChanged();
    void isCurrentChanged();
    void audioSessionChanged();
    void avoidanceChanged();
    void fieldChanged();
    void answerChanged();
    void panelWantedChanged();
    void busyChanged();
    void tipVisibleChanged();
    void wordPlayingChanged();
    void keyboardChanged();
    // The right-answer callback (handleOverLeadning).
    void rightAnswered();
    // The completion callback: the success sound played to its end.
    void completionRequested();

private:
    QObject *keyboardSessionObject() const;
    QObject *modeControllerObject() const;
    platform::Container *container() const;
    SingleWordSpellingController *controller() const;
    void makeKeyboard();
    void makeSounds();
    void watchField();
    void watchAnswer();
    void answerArrived(const SingleWordSpellingState &next);
    void readPageParams();
    void setBusy(bool busy);
    void hideTip();
    void requestKeyboardIfWanted();
    static QCoro::Task<void> finishRightAnswer(QPointer<WordLearningWriteStepModel> self);
    static QCoro::Task<void> addWrongWord(QPointer<WordLearningWriteStepModel> self, qint64 wordsBasicId);

    platform::Container *container_ = nullptr;
    QPointer<QObject> pageModel_;
    QMetaObject::Connection pageConnection_;
    SingleWordSpellingParams params_;
    QString sessionId_;
    bool isCurrent_ = false;
    QPointer<QObject> audioSession_;
    QPointer<core::KeyboardAvoidanceController> avoidance_;
    QPointer<QQuickItem> field_;
    bool fieldWatched_ = false;
    std::shared_ptr<core::KeyboardModeController> mode_;
    std::unique_ptr<core::KeyboardInputSession> keyboard_;
    std::unique_ptr<SingleWordSpellingAudioSession> sounds_;
    platform::Subscription<SingleWordSpellingState> answerSubscription_;
    QString answerKey_;
    SingleWordSpellingState answer_;
    platform::Clock::TimerId tipTimer_ = 0;
    bool tipVisible_ = false;
    bool busy_ = false;
    bool complete_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
