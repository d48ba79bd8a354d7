#pragma once

// The six audio sessions of the word-learning steps host, made in this
// order from the coordinator's step scopes: learn and sentence (both in the
// learn scope), read, practice, spell and write. They live as long as the
// host and are released with it, the oldest first.
//
//   WordLearningStepSessions { id: sessions; coordinator: model.coordinator }
//   ... sessions.spell

#include "vanto_audio/src/scope/audio_session_host.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

namespace movra::vanto_audio {
class AudioSession;
} // namespace movra::vanto_audio

namespace movra::features::wordbook {

class WordLearningPageCoordinator;

class WordLearningStepSessions : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A WordLearningPageCoordinator; the sessions are made once it is set.
    Q_PROPERTY(QObject *coordinator READ coordinatorObject WRITE setCoordinatorObject NOTIFY sessionsChanged)
    // The item whose nearest audio host gives the runtime; the parent item
    // by default.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QObject *learn READ learn NOTIFY sessionsChanged)
    Q_PROPERTY(QObject *sentence READ sentence NOTIFY sessionsChanged)
    Q_PROPERTY(QObject *read READ read NOTIFY sessionsChanged)
    Q_PROPERTY(QObject *practice READ practice NOTIFY sessionsChanged)
    Q_PROPERTY(QObject *spell READ spell NOTIFY sessionsChanged)
    Q_PROPERTY(QObject *write READ write NOTIFY sessionsChanged)

public:
    enum class Slot { learn, sentence, read, practice, spell, write };

    explicit WordLearningStepSessions(QObject *parent = nullptr);
    ~WordLearningStepSessions() override;

    void setCoordinator(WordLearningPageCoordinator *coordinator);
    QQuickItem *item() const;
    void setItem(QQuickItem *item);

    std::shared_ptr<vanto_audio::AudioSession> session(Slot slot) const;
    bool isDisposed() const { return disposed_; }
    void dispose();

    void classBegin() override { complete_ = false; }
    void componentComplete() override;

signals:
    void sessionsChanged();
    void itemChanged();

private:
    QObject *coordinatorObject() const;
    void setCoordinatorObject(QObject *coordinator);
    QObject *sessionObject(Slot slot) const;
    QObject *learn() const { return sessionObject(Slot::learn); }
    QObject *sentence() const { return sessionObject(Slot::sentence); }
    QObject *read() const { return sessionObject(Slot::read); }
    QObject *practice() const { return sessionObject(Slot::practice); }
    QObject *spell() const { return sessionObject(Slot::spell); }
    QObject *write() const { return sessionObject(Slot::write); }
    void make();

    QPointer<WordLearningPageCoordinator> coordinator_;
    QPointer<QQuickItem> item_;
    std::unique_ptr<vanto_audio::AudioSessionHost> host_;
    std::array<std::shared_ptr<vanto_audio::AudioSession>, 6> sessions_;
    bool complete_ = true;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook
