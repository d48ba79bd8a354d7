#pragma once

// The read step's logic for its view: makes the word's voice session on the
// step's audio session once the step is complete, plays the standard
// pronunciation one frame after the step becomes current (only if it still
// is), follows the recorder (its phase, messages, interruptions and finished
// recordings) and shows its messages and a failed scoring as toasts.
//
//   WordLearningReadStepModel {
//       word: slot.model.word; audioType: slot.model.audioType
//       audioSession: slot.session; pageModel: slot.model; isCurrent: slot.isCurrent
//       onScored: (score) => slot.model.reportDetailAnswer(WordLearningReadStepModel.ReadAnswerType)
//   }

#include "features/wordbook/word_learning/presentation/widgets/read_step/word_learning_voice_session.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::features::wordbook {

class WordLearningReadStepModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The selected word's map; its name and autoId are read when the voice
    // session is made.
    Q_PROPERTY(QVariant word READ word WRITE setWord NOTIFY wordChanged)
    // WordAudioType as int: 0 British, 1 American.
    Q_PROPERTY(int audioType READ audioType WRITE setAudioType NOTIFY wordChanged)
    // QObject type AudioSession: the read step's session.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    // A WordLearningPageModel: its controller evaluates the recordings.
    Q_PROPERTY(QObject *pageModel READ pageModel WRITE setPageModel NOTIFY pageModelChanged)
    Q_PROPERTY(bool isCurrent READ isCurrent WRITE setCurrent NOTIFY isCurrentChanged)

    Q_PROPERTY(QString wordName READ wordName NOTIFY wordChanged)
    Q_PROPERTY(QString phonetic READ phonetic NOTIFY wordChanged)
    Q_PROPERTY(QString standardUrl READ standardUrl NOTIFY wordChanged)
    // The recorder is starting or recording.
    Q_PROPERTY(bool recording READ recording NOTIFY voiceChanged)
    Q_PROPERTY(bool evaluating READ evaluating NOTIFY voiceChanged)
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY voiceChanged)
    // -1 none, 2 the standard pronunciation, 3 the pupil's recording.
    Q_PROPERTY(int playbackMark READ playbackMark NOTIFY voiceChanged)
    // -1 without an evaluation.
    Q_PROPERTY(int score READ score NOTIFY voiceChanged)
    Q_PROPERTY(double rate READ rate NOTIFY voiceChanged)
    // The evaluation's per-word list as maps (with their phoneList); empty
    // without one.
    Q_PROPERTY(QVariantList textScoreList READ textScoreList NOTIFY voiceChanged)

public:
    // The answer type the steps host reports for a scored reading.
    enum AnswerType { ReadAnswerType = 1 };
    Q_ENUM(AnswerType)

    static constexpr const char *kScoringFailedMessage = "评分失败，请稍后重试";

    explicit WordLearningReadStepModel(QObject *parent = nullptr);
    ~WordLearningReadStepModel() override;

    QVariant word() const { return word_; }
    void setWord(const QVariant &word);
    int audioType() const { return audioType_; }
    void setAudioType(int type);
    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);
    QObject *pageModel() const { return pageModel_; }
    void setPageModel(QObject *model);
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);
    // Tests: replaces the page model's evaluation.
    void setEvaluator(WordLearningVoiceSession::Evaluate evaluate);

    QString wordName() const;
    qint64 wordId() const;
    QString phonetic() const;
    QString standardUrl() const;
    bool recording() const { return running_; }
    bool evaluating() const;
    bool hasRecording() const;
    int playbackMark() const;
    int score() const;
    double rate() const;
    QVariantList textScoreList() const;
    WordLearningVoiceSession *voice() const { return voice_.get(); }

    // The recorder started (starting or recording) or stopped.
    Q_INVOKABLE void recordingChanged(bool running);
    // A message of the recorder (start failed, too short, too long, no sound).
    Q_INVOKABLE void recorderMessage(const QString &text);
    Q_INVOKABLE void recorderInterrupted();
    // A recording that passed the quality policy.
    Q_INVOKABLE void recordingCompleted(const QString &path);
    Q_INVOKABLE void playStandard();
    Q_INVOKABLE void playRecording();
    Q_INVOKABLE void playPhone(const QString &ipaId);
    // The step went away (also run by the destructor).
    Q_INVOKABLE void dispose();

    void classBegin() override { complete_ = false; }
    void componentComplete() override;

signals:
    void wordChanged();
    void audioSessionChanged();
    void pageModelChanged();
    void isCurrentChanged();
    void voiceChanged();
    // A recording was scored.
    void scored(int score);

private:
    void makeVoice();
    void scheduleArrival();
    QCoro::Task<void> submit(QString path);
    WordLearningVoiceSession::Evaluate pageEvaluator() const;

    QVariant word_;
    int audioType_ = 0;
    QPointer<QObject> audioSession_;
    QPointer<QObject> pageModel_;
    WordLearningVoiceSession::Evaluate evaluator_;
    std::unique_ptr<WordLearningVoiceSession> voice_;
    bool current_ = false;
    bool running_ = false;
    bool complete_ = true;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
