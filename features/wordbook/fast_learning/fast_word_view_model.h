#pragma once

// The recognize card's logic, without a window: it plays the card's word
// after the first frame, and after the next frame when a word with another
// id arrives (the session stopped first; the same id plays nothing), plays
// again on a tap, and keeps the revealed meanings by key ("id:" + word id,
// else "name:" + word name) for as long as it lives, so that a word met
// again shows its meaning at once.
//
//   FastWordViewModel {
//       word: card.word; audioType: page.audioType
//       audioSession: WordLearningAudioScope.scopeSession
//   }

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace movra::features::wordbook {
class WordLearningStudySession;
}

namespace movra::features::wordbook::fast_learning {

class FastWordViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The card's bean map (FastQuestionsBean).
    Q_PROPERTY(QVariantMap word READ word WRITE setWord NOTIFY wordChanged)
    // 0 British, 1 American: picks the phonetic and the sound.
    Q_PROPERTY(int audioType READ audioType WRITE setAudioType NOTIFY audioTypeChanged)
    // QObject type AudioSession; the study session is made on it once.
    Q_PROPERTY(QObject *audioSession READ audioSession WRITE setAudioSession NOTIFY audioSessionChanged)
    Q_PROPERTY(QString phonetic READ phonetic NOTIFY phoneticChanged)
    Q_PROPERTY(QString voice READ voice NOTIFY phoneticChanged)
    Q_PROPERTY(bool revealed READ revealed NOTIFY revealedChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    using FrameScheduler = std::function<void(std::function<void()>)>;

    explicit FastWordViewModel(QObject *parent = nullptr);
    ~FastWordViewModel() override;

    // "After the next frame": core::NextFrame unless set (tests).
    void setFrameScheduler(FrameScheduler scheduler) { frames_ = std::move(scheduler); }

    void classBegin() override {}
    void componentComplete() override;

    QVariantMap word() const { return word_; }
    void setWord(const QVariantMap &word);
    int audioType() const { return audioType_; }
    void setAudioType(int type);
    QObject *audioSession() const { return audioSession_; }
    void setAudioSession(QObject *session);
    QString phonetic() const;
    QString voice() const;
    bool revealed() const;
    bool playing() const;
    int plays() const { return plays_; }

    static QString translationKey(const QVariantMap &word);

    Q_INVOKABLE void reveal();
    // Plays the card's sound; nothing for a word without one.
    Q_INVOKABLE void play();

signals:
    void wordChanged();
    void audioTypeChanged();
    void audioSessionChanged();
    void phoneticChanged();
    void revealedChanged();
    void playingChanged();

private:
    void afterNextFrame(std::function<void()> step);
    void makeStudySession();

    QVariantMap word_;
    int audioType_ = 0;
    QPointer<QObject> audioSession_;
    std::unique_ptr<WordLearningStudySession> study_;
    QSet<QString> revealed_;
    FrameScheduler frames_;
    int plays_ = 0;
    bool complete_ = false;
};

} // namespace movra::features::wordbook::fast_learning
