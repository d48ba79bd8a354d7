#pragma once

// The re-learn step as its view runs it: watches the pass's cards, moves
// on with one button (a second tap while a move runs is ignored), reports
// each card left as re-learned for a match-game pass, and on the last card
// hands over to the word choice. A pass without cards hands over at once.

#include "features/wordbook/deep_review/deep_review_step_hooks.h"
#include "features/wordbook/deep_review/review_fast_learning_controller.h"

#include "platform/state/subscription.h"

#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::deep_review {

class ReviewFastLearningStep : public QObject
{
    Q_OBJECT
    // "loading", "error", "empty" or "card".
    Q_PROPERTY(QString body READ body NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    // The shown card's fields and its detail's state for the views.
    Q_PROPERTY(QVariantMap card READ card NOTIFY stateChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY stateChanged)

public:
    static constexpr const char *kNext = "下一个";
    static constexpr const char *kLast = "下一步";

    ReviewFastLearningStep(platform::Container &container, ReviewFastLearningParams params, DeepReviewStepHooks hooks,
                           QObject *parent = nullptr);
    ~ReviewFastLearningStep() override;

    const platform::AsyncValue<ReviewFastLearningState> &value() const { return value_; }
    ReviewFastLearningController *controller() const;
    bool submitting() const { return submitting_; }

    QString body() const;
    QString errorMessage() const;
    QVariantMap card() const;
    QString buttonText() const;

    // The next button ("下一个", or "下一步" on the last card).
    QCoro::Task<void> nextOrComplete();
    Q_INVOKABLE void next() { nextOrComplete(); }
    Q_INVOKABLE void toggleCollect();
    Q_INVOKABLE void toggleMaster();
    Q_INVOKABLE void selectStudyMode(int mode);
    Q_INVOKABLE void toggleSentenceMode();
    Q_INVOKABLE void retryDetail();
    Q_INVOKABLE void retry();
    void dispose();

signals:
    void stateChanged();

private:
    void arrived(const platform::AsyncValue<ReviewFastLearningState> &value);
    void report(qint64 wordId);
    void handOver();

    platform::Container &container_;
    ReviewFastLearningParams params_;
    DeepReviewStepHooks hooks_;
    platform::Subscription<platform::AsyncValue<ReviewFastLearningState>> subscription_;
    platform::AsyncValue<ReviewFastLearningState> value_ = platform::AsyncValue<ReviewFastLearningState>::loading();
    bool submitting_ = false;
    bool handedOver_ = false;
    bool disposed_ = false;
};

} // namespace movra::features::wordbook::deep_review
