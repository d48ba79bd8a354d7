/*
 * Takes a pad from model preparation to recognised text. prepareModel moves the phase through
 * checking and, if needed, downloading to ready or failed; only in ready does a pen lift start the
 * debounce timer, whose expiry runs recognize(). Work that suspends takes a gate token first and
 * compares it on resuming, so a newer request or a cancellation makes the older answer count for
 * nothing. A QPointer covers the case where the session is deleted meanwhile.
 */
#include "vanto_handwriting_keyboard/src/session/handwriting_session.h"

#include "vanto_handwriting_keyboard/src/recognition/handwriting_recognition.h"
#include "vanto_handwriting_keyboard/src/session/handwriting_controller.h"

#include <QPointer>

namespace movra::handwriting {

HandwritingSession::HandwritingSession(HandwritingOptions options, std::shared_ptr<HandwritingRecognition> recognition,
                                       QObject *parent)
    : QObject(parent), options_(std::move(options)), controller_(new HandwritingController(this)),
      recognition_(recognition ? std::move(recognition) : createHandwritingRecognition())
{
    // Every new stroke, point or clear drops the pending timer and any answer still on its way.
    connect(controller_, &HandwritingController::changed, this, &HandwritingSession::cancelRecognition);
}

HandwritingSession::~HandwritingSession()
{
    dispose();
}

void HandwritingSession::setPhase(HandwritingModelPhase phase)
{
    if (disposed_)
        return;
    phase_ = phase;
    emit changed();
}

QCoro::Task<void> HandwritingSession::prepareModel()
{
    if (disposed_)
        co_return;
    QPointer<HandwritingSession> self(this);
    // A local reference keeps the recogniser alive if the session is deleted during an await.
    std::shared_ptr<HandwritingRecognition> recognition = recognition_;
    const auto token = preparationGate_.begin();
    setPhase(HandwritingModelPhase::checking);
    try {
        const bool present = co_await recognition->isModelDownloaded();
        // self is tested first because the gate belongs to the session. A newer prepareModel()
        // makes this token stale, and the older run then leaves the phase alone.
        if (!self || !self->preparationGate_.isCurrent(token))
            co_return;
        if (present) {
            setPhase(HandwritingModelPhase::ready);
            co_return;
        }
        setPhase(HandwritingModelPhase::downloading);
        const bool downloaded = co_await recognition->downloadModel();
        if (!self || !self->preparationGate_.isCurrent(token))
            co_return;
        setPhase(downloaded ? HandwritingModelPhase::ready : HandwritingModelPhase::failed);
    } catch (...) {
        if (self && self->preparationGate_.isCurrent(token))
            self->setPhase(HandwritingModelPhase::failed);
    }
    co_return;
}

void HandwritingSession::scheduleRecognition(TextCallback callback)
{
    if (disposed_ || phase_ != HandwritingModelPhase::ready)
        return;
    // Each call restarts the wait: with a debounce of 800 ms, calls at 0 and 500 ms lead to one
    // recognition at 1300 ms.
    stopDebounce();
    debounceTimer_ = platform::Clock::instance().startTimer(
        options_.debounce, [self = QPointer(this), callback = std::move(callback)]() -> void {
            if (!self)
                return;
            // The timer has fired, so its id is forgotten and stopDebounce() will not try to stop
            // it.
            self->debounceTimer_ = 0;
            // Session and callback are parameters, not captures: parameters are copied into the
            // coroutine's frame, whereas captures would vanish with this temporary lambda at the
            // first suspension.
            [](QPointer<HandwritingSession> session, TextCallback done) -> QCoro::Task<void> {
                const std::optional<QString> text = co_await session->recognize();
                if (session && text && done)
                    done(*text);
            }(self, callback);
        });
}

QCoro::Task<std::optional<QString>> HandwritingSession::recognize()
{
    if (disposed_ || phase_ != HandwritingModelPhase::ready || controller_->isEmpty())
        co_return std::nullopt;
    QPointer<HandwritingSession> self(this);
    std::shared_ptr<HandwritingRecognition> recognition = recognition_;
    const auto token = recognitionGate_.begin();
    std::vector<HandwritingCandidate> candidates;
    try {
        candidates = co_await recognition->recognizeCandidates(*controller_->points());
    } catch (...) {
        co_return std::nullopt; // the strokes stay for the next try
    }
    // Must come before the clear below, which invalidates the token itself. A stale answer leaves
    // the drawing as it is, so strokes added meanwhile are kept.
    if (!self || !self->recognitionGate_.isCurrent(token))
        co_return std::nullopt;
    // Clearing the drawing cancels through the controller's change; the
    // answer is taken already.
    self->controller_->clear();
    if (candidates.empty())
        co_return std::nullopt;
    co_return candidates.front().text;
}

void HandwritingSession::cancelRecognition()
{
    stopDebounce();
    recognitionGate_.invalidate();
}

void HandwritingSession::resetInput()
{
    if (disposed_)
        return;
    // Needed besides clear(), which emits nothing for an empty drawing and would then leave a
    // timer or request running.
    cancelRecognition();
    controller_->clear();
}

void HandwritingSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so that setPhase() ignores anything that arrives later and the destructor's call
    // after an explicit dispose() does nothing.
    disposed_ = true;
    preparationGate_.invalidate();
    cancelRecognition();
    disconnect(controller_, nullptr, this, nullptr);
    // Applies to a recogniser passed in by the caller as well. It is not awaited, as this also
    // runs from the destructor.
    recognition_->dispose();
}

QObject *HandwritingSession::controllerObject() const
{
    return controller_;
}

void HandwritingSession::prepare()
{
    prepareModel();
}

void HandwritingSession::penUp()
{
    scheduleRecognition([self = QPointer(this)](const QString &text) {
        if (self)
            emit self->recognized(text);
    });
}

void HandwritingSession::stopDebounce()
{
    // An id of 0 means that no timer is running; the exchange resets it in the same step.
    if (debounceTimer_ != 0)
        platform::Clock::instance().stopTimer(std::exchange(debounceTimer_, 0));
}

} // namespace movra::handwriting

#include "moc_handwriting_session.cpp"
