/*
 * Makes and owns the step screens' audio sessions through one AudioSessionHost. They are made
 * once, when the object is complete and has a coordinator, whichever comes last; dispose drops
 * them for good, and sessionsChanged tells QML both times. An object made in C++ without
 * classBegin counts as complete from the start, so setting its coordinator makes the sessions at
 * once.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_step_sessions.h"

#include "features/wordbook/word_learning/presentation/pages/word_learning_page_coordinator.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::wordbook {

WordLearningStepSessions::WordLearningStepSessions(QObject *parent) : QObject(parent) {}

WordLearningStepSessions::~WordLearningStepSessions()
{
    dispose();
}

void WordLearningStepSessions::setCoordinator(WordLearningPageCoordinator *coordinator)
{
    if (coordinator_ || !coordinator || disposed_)
        return;
    coordinator_ = coordinator;
    if (complete_)
        make();
}

QObject *WordLearningStepSessions::coordinatorObject() const
{
    return coordinator_.data();
}

void WordLearningStepSessions::setCoordinatorObject(QObject *coordinator)
{
    setCoordinator(qobject_cast<WordLearningPageCoordinator *>(coordinator));
}

QQuickItem *WordLearningStepSessions::item() const
{
    return item_ ? item_.data() : qobject_cast<QQuickItem *>(parent());
}

void WordLearningStepSessions::setItem(QQuickItem *item)
{
    if (item_ == item)
        return;
    // The item is read only when the sessions are made; one set later does not move them.
    item_ = item;
    emit itemChanged();
}

void WordLearningStepSessions::componentComplete()
{
    complete_ = true;
    if (coordinator_ && !host_)
        make();
}

void WordLearningStepSessions::make()
{
    if (host_ || disposed_ || !coordinator_ || coordinator_->isDisposed())
        return;
    host_ = std::make_unique<vanto_audio::AudioSessionHost>(item());
    // The position here is the Slot value: spell is slot 4 and takes the spell scope, while slots
    // 0 and 1 share the learn scope. The enum, this table and the size of sessions_ must change
    // together.
    const WordLearningStep order[] = {WordLearningStep::learn, WordLearningStep::learn,    WordLearningStep::read,
                                      WordLearningStep::practice, WordLearningStep::spell, WordLearningStep::write};
    for (std::size_t i = 0; i < sessions_.size(); ++i)
        sessions_[i] = host_->ownAudioSession(coordinator_->audioScopeFor(order[i]));
    emit sessionsChanged();
}

std::shared_ptr<vanto_audio::AudioSession> WordLearningStepSessions::session(Slot slot) const
{
    return sessions_[static_cast<std::size_t>(slot)];
}

QObject *WordLearningStepSessions::sessionObject(Slot slot) const
{
    return session(slot).get();
}

void WordLearningStepSessions::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    // Emptied before the host is disposed, so that a getter called from here on gives null.
    sessions_ = {};
    if (host_)
        host_->dispose();
    emit sessionsChanged();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_step_sessions.cpp"
