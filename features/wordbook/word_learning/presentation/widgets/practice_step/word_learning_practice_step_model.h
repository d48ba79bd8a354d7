#pragma once

// The practise step's bridge to QML: makes the step's practice session once
// (options shuffled once per word: a new word gives the step a new
// screen), shows its options as card texts and marks, and passes the
// pupil's answers and the advance on as signals.
//
//   WordLearningPracticeStepModel {
//       word: step.word; audioSession: step.audioSession
//       onAnswered: (right) => pageModel.reportDetailAnswer(WordLearningPracticeStepModel.PracticeAnswerType)
//       onNextRequested: step.nextRequested()
//   }

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace movra::features::wordbook {

class WordLearningPracticeSession;

class WordLearningPracticeStepModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The selected word's bean map; read when the session is made.
    Q_PROPERTY(QVariantMap word READ word WRITE setWord NOTIFY wordChanged)
    // QObject type AudioSession: the step's session.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    // [{ text, mark }] in the shuffled order; mark 0 plain, 1 right, 2 wrong.
    Q_PROPERTY(QVariantList options READ options NOTIFY stateChanged)
    Q_PROPERTY(bool isAdvancing READ isAdvancing NOTIFY stateChanged)

public:
    // The answer type the page reports a practice answer with.
    enum AnswerType { PracticeAnswerType = 2 };
    Q_ENUM(AnswerType)

    explicit WordLearningPracticeStepModel(QObject *parent = nullptr);
    ~WordLearningPracticeStepModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap word() const { return word_; }
    void setWord(const QVariantMap &word);
    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);

    QVariantList options() const;
    bool isAdvancing() const;
    WordLearningPracticeSession *session() const { return practice_.get(); }

    Q_INVOKABLE void select(int index);

    // A card's text: the Chinese meanings joined by two spaces, else name.
    static QString optionText(const QVariantMap &option);

signals:
    void wordChanged();
    void audioSessionChanged();
    void stateChanged();
    void answered(bool right);
    void nextRequested();

private:
    void makeSession();

    QVariantMap word_;
    QPointer<QObject> audioSession_;
    std::unique_ptr<WordLearningPracticeSession> practice_;
    bool complete_ = false;
};

} // namespace movra::features::wordbook
