#pragma once

// What the page of "/wordbook/select-unit" ("请选择内容") binds to and
// calls: the picker controller of its (exerciseType, slsHome), kept alive
// while the page lives; its value for AsyncContent ({userCollectNum,
// userWrongNum, selectedCount}); the units as a list model; the marks and
// expansions forwarded to the controller; and the confirm flow: the order
// dialog when the controller asks for it (acted on only while the page is
// still there), then a toast or the exercise page, pushed and not waited
// for.

#include "features/wordbook/exercise_content_picker/exercise_content_picker_unit_model.h"
#include "features/wordbook/exercise_content_picker/exercise_content_picker_state.h"

#include "features/wordbook/word_kit/data/wordbook_navigator.h"

#include "shared/widgets/qml_async_value.h"

#include "router/wordbook_params.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::exercise_content_picker {

class ExerciseContentPickerController;

class ExerciseContentPickerPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ExerciseContentPickerPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The route's ExerciseContentPickerParams.
    Q_PROPERTY(QVariant routeParams READ routeParams WRITE setRouteParams NOTIFY routeParamsChanged)
    Q_PROPERTY(int exerciseType READ exerciseType NOTIFY routeParamsChanged)
    // The item dialogs open over.
    Q_PROPERTY(QQuickItem *view MEMBER view_ NOTIFY viewChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::exercise_content_picker::ExerciseContentPickerUnitModel *units READ units
                   CONSTANT)

public:
    static constexpr const char *kWordImportPath = "/wordbook/select-unit-add-words";

    explicit ExerciseContentPickerPage(QObject *parent = nullptr);
    ~ExerciseContentPickerPage() override;

    // Tests hand these in; pages find the engine's container and its router.
    void setContainer(platform::Container *container);
    void setPush(WordbookPush push);

    QVariant routeParams() const { return QVariant::fromValue(params_); }
    void setRouteParams(const QVariant &params);
    int exerciseType() const { return static_cast<int>(params_.exerciseType); }
    shared::QmlAsyncValue state() const { return state_; }
    ExerciseContentPickerUnitModel *units() { return &units_; }
    // The shown data, or null.
    const ExerciseContentPickerState *shownData() const;

    Q_INVOKABLE void toggleUnit(int unitIndex);
    Q_INVOKABLE void toggleWord(int unitIndex, int wordIndex);
    Q_INVOKABLE void toggleExpand(int unitIndex);
    // 1 collected words, 2 wrong words, 3 the checked words.
    Q_INVOKABLE void openOrder(int orderType);
    Q_INVOKABLE void openWordImport();
    // Loads again (every choice is lost); resolve() once it settled.
    Q_INVOKABLE void retry(const QJSValue &resolve = {});
    QCoro::Task<void> openOrderNow(int orderType);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeParamsChanged();
    void viewChanged();
    void stateChanged();

private:
    platform::Container *container() const;
    ExerciseContentPickerController *controller() const;
    WordbookPush push() const;
    void watch();
    void readState();
    void handleResult(const ExerciseContentPickerActionResult &result);
    void pushLocation(const QString &location);
    QCoro::Task<void> runRetry(QJSValue resolve);

    platform::Container *container_ = nullptr;
    WordbookPush push_;
    router::ExerciseContentPickerParams params_;
    QPointer<QQuickItem> view_;
    bool complete_ = false;
    platform::Subscription<platform::AsyncValue<ExerciseContentPickerState>> subscription_;
    shared::QmlAsyncValue state_;
    ExerciseContentPickerUnitModel units_;
};

} // namespace movra::features::wordbook::exercise_content_picker
