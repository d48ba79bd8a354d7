#pragma once

// What the page of "/wordbook/complete-exercise" binds to and calls: the
// summary's controller for the route's parameters, watched while the page
// lives; the counts and the know column; the word rows as a list model;
// the two toggles and "我知道了", which clears the hand-over (the view pops
// the page). The container is the engine's container unless one is
// set.

#include "features/wordbook/complete_exercise/complete_exercise_state.h"
#include "features/wordbook/complete_exercise/complete_exercise_words_model.h"

#include "router/wordbook_params.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::complete_exercise {

class CompleteExerciseController;

class CompleteExercisePage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CompleteExercisePageModel)
    Q_INTERFACES(QQmlParserStatus)
    // A router::CompleteExerciseParams (the route's record); read once, when
    // the model is complete.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    // The value is { num, times, showKnow, empty }.
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool showKnow READ showKnow NOTIFY routeParamsChanged)
    Q_PROPERTY(movra::features::wordbook::complete_exercise::CompleteExerciseWordsModel *words READ words CONSTANT)

public:
    explicit CompleteExercisePage(QObject *parent = nullptr);
    ~CompleteExercisePage() override;

    // The summary in place of the exercise page.
    static QCoro::Task<void> push(platform::Router &router, const router::CompleteExerciseParams &params);

    void setContainer(platform::Container *container);

    QVariant routeParams() const;
    void setRouteParams(const QVariant &params);
    shared::QmlAsyncValue state() const { return state_; }
    bool showKnow() const;
    CompleteExerciseWordsModel *words() { return &words_; }
    const std::optional<CompleteExerciseState> &shownState() const { return shown_; }
    CompleteExerciseController *controller() const;

    Q_INVOKABLE void toggleWrong(int index);
    Q_INVOKABLE void toggleCollect(int index);
    // "我知道了": the hand-over is cleared.
    Q_INVOKABLE void complete();
    Q_INVOKABLE void retry();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();

    platform::Container *container_ = nullptr;
    bool started_ = false;
    std::optional<router::CompleteExerciseParams> params_;
    platform::Subscription<platform::AsyncValue<CompleteExerciseState>> subscription_;
    shared::QmlAsyncValue state_;
    std::optional<CompleteExerciseState> shown_;
    CompleteExerciseWordsModel words_;
};

} // namespace movra::features::wordbook::complete_exercise
