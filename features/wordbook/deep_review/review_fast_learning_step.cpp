/*
 * Feeds the re-learn view from the controller's state and turns its taps into controller calls.
 * Changes come in through arrived(), which stores the value and emits stateChanged(); the property
 * getters compute their answers from that stored value on each read. The taps fetch the controller
 * anew through controller(), which gives null after dispose(). nextOrComplete() moves to the next
 * card or, on the last one, ends the step through handOver(), which an empty pass reaches from
 * arrived() as well. changeNextStep is called at most once per step.
 */
#include "features/wordbook/deep_review/review_fast_learning_step.h"

#include "features/wordbook/fast_learning/fast_learning_page.h"

#include "core/network/network_error_texts.h"
#include "platform/state/container.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::deep_review {

ReviewFastLearningStep::ReviewFastLearningStep(platform::Container &container, ReviewFastLearningParams params,
                                               DeepReviewStepHooks hooks, QObject *parent)
    : QObject(parent), container_(container), params_(std::move(params)), hooks_(std::move(hooks))
{
    subscription_ = container_.listen(reviewFastLearningControllerProvider(params_),
                                      [this](const platform::AsyncValue<ReviewFastLearningState> &value) {
                                          arrived(value);
                                      });
    // The value already there takes the same path as later changes, so a pass that is empty from
    // the start hands over too.
    arrived(subscription_.read());
}

ReviewFastLearningStep::~ReviewFastLearningStep() { dispose(); }

// A value wins over an error: if a reload fails while the old cards are still held, they stay on
// screen. "error" shows only when there is no value at all.
QString ReviewFastLearningStep::body() const
{
    if (value_.hasValue())
        return value_.value().list.empty() ? QStringLiteral("empty") : QStringLiteral("card");
    return value_.hasError() ? QStringLiteral("error") : QStringLiteral("loading");
}

QString ReviewFastLearningStep::errorMessage() const
{
    return value_.hasError() ? core::userFacingErrorMessage(value_.error()) : QString();
}

QVariantMap ReviewFastLearningStep::card() const
{
    // An empty map stands for no card; past this check both the value and selectWordObject can be
    // read.
    if (!value_.hasValue() || !value_.value().selectWordObject)
        return {};
    const ReviewFastLearningState &state = value_.value();
    const FastQuestionsBean &shown = *state.selectWordObject;
    QVariantMap view = shown.toVariantMap();
    view.insert(QStringLiteral("collected"), shown.collectStatus.value_or(0) == 1);
    view.insert(QStringLiteral("mastered"), shown.masterStatus.value_or(0) == 1);
    view.insert(QStringLiteral("loadingDetail"), state.loadingDetail);
    view.insert(QStringLiteral("detailError"), state.errorMessage.value_or(QString()));
    const auto &detail = state.detailState;
    // A detail may exist without its word, so hasDetail needs both, while the mode fields below
    // need only the detail. Without one they take fixed defaults: study mode 0, sentencesTypeShow
    // 1, sentence mode on.
    const bool hasDetail = detail && detail->selectWordObject;
    view.insert(QStringLiteral("hasDetail"), hasDetail);
    view.insert(QStringLiteral("detailWord"), hasDetail ? QVariant(detail->selectWordObject->toVariantMap()) : QVariant());
    view.insert(QStringLiteral("studyMode"), detail ? static_cast<int>(detail->studyMode) : 0);
    view.insert(QStringLiteral("sentencesTypeShow"), detail ? static_cast<int>(detail->sentencesTypeShow) : 1);
    view.insert(QStringLiteral("isSentenceMode"), detail ? detail->isSentenceMode : true);
    view.insert(QStringLiteral("sessionKey"), fast_learning::fastLearningSessionKey(state.bookId, detail));
    view.insert(QStringLiteral("bookId"), state.bookId);
    view.insert(QStringLiteral("selectType"), state.selectType);
    return view;
}

QString ReviewFastLearningStep::buttonText() const
{
    // isLast() compares with the size minus one: with three cards only index 2 gives kLast, and an
    // empty list gives it too, as 0 >= -1.
    const bool last = value_.hasValue() && value_.value().isLast();
    return QString::fromUtf8(last ? kLast : kNext);
}

void ReviewFastLearningStep::toggleCollect()
{
    if (ReviewFastLearningController *owner = controller())
        owner->toggleCollect();
}

void ReviewFastLearningStep::toggleMaster()
{
    if (ReviewFastLearningController *owner = controller())
        owner->toggleMaster();
}

void ReviewFastLearningStep::selectStudyMode(int mode)
{
    if (ReviewFastLearningController *owner = controller())
        owner->selectDetailStudyMode(static_cast<StudyMode>(mode));
}

void ReviewFastLearningStep::toggleSentenceMode()
{
    if (ReviewFastLearningController *owner = controller())
        owner->toggleDetailSentenceMode();
}

void ReviewFastLearningStep::retryDetail()
{
    if (ReviewFastLearningController *owner = controller())
        owner->retryDetail();
}

void ReviewFastLearningStep::retry()
{
    if (ReviewFastLearningController *owner = controller())
        owner->refresh();
}

// Null once disposed or when the subscription is no longer active, so a late tap does not read the
// provider again and bring a new controller to life. Callers must check the result.
ReviewFastLearningController *ReviewFastLearningStep::controller() const
{
    if (disposed_ || !subscription_.isActive())
        return nullptr;
    return &container_.read(reviewFastLearningControllerProvider(params_).notifier());
}

void ReviewFastLearningStep::arrived(const platform::AsyncValue<ReviewFastLearningState> &value)
{
    if (disposed_)
        return;
    value_ = value;
    emit stateChanged();
    // A value can still be marked as loading during a reload; an empty list counts as final only
    // once that has ended.
    if (value.hasValue() && !value.isLoading() && value.value().list.empty()) {
        // After the listeners of this change have run.
        QMetaObject::invokeMethod(this, [this] { handOver(); }, Qt::QueuedConnection);
    }
}

QCoro::Task<void> ReviewFastLearningStep::nextOrComplete()
{
    ReviewFastLearningController *owner = controller();
    if (submitting_ || !owner || !value_.hasValue() || value_.value().list.empty())
        co_return;
    submitting_ = true;
    // The hooks and the awaited move can lead to this step being deleted, so members are touched
    // afterwards only if self is still set.
    const QPointer<ReviewFastLearningStep> self(this);
    // The provider disposes itself without listeners. This extra one keeps the controller alive
    // until the move ends, even if dispose() drops subscription_ meanwhile.
    const auto keep = container_.listen(reviewFastLearningControllerProvider(params_),
                                        [](const platform::AsyncValue<ReviewFastLearningState> &) {});
    if (!value_.value().isLast()) {
        auto moving = owner->next();
        const qint64 left = co_await std::move(moving);
        // A step disposed during the move reports nothing, even if the controller did move on.
        if (!self || self->disposed_)
            co_return;
        report(left);
    } else {
        // The last card is reported before the hand-over, since changeNextStep may end this step.
        report(owner->complete());
        handOver();
    }
    if (self)
        self->submitting_ = false;
}

void ReviewFastLearningStep::report(qint64 wordId)
{
    // Id 0 means that no card was left, so there is nothing to report.
    if (params_.enterType == DeepReviewEntryType::matchGame && wordId != 0 && hooks_.progressChange)
        hooks_.progressChange(kRelearned, wordId);
}

void ReviewFastLearningStep::handOver()
{
    // The queued call from arrived() can run after dispose() or after another hand-over, so both
    // are checked here rather than by the callers.
    if (disposed_ || handedOver_ || !hooks_.changeNextStep)
        return;
    // Set before the hook runs, so a call that comes back in from the hook stops at the check
    // above.
    handedOver_ = true;
    hooks_.changeNextStep(kWordChoiceStep, {.enterType = params_.enterType});
}

// May be called by the owner and again by the destructor; the second call does nothing. Releasing
// the subscription gives up this step's hold on the controller.
void ReviewFastLearningStep::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    subscription_ = {};
}

} // namespace movra::features::wordbook::deep_review
