#pragma once

// What the page of "/wordbook/select-result" binds to and calls: the check
// result's controller, watched while the page lives; the word count; the
// rows as a list model; the collect taps and "我知道了", which clears the
// hand-over (the view pops the page). The container is the engine's
// container unless one is set.

#include "features/wordbook/word_dictation/presentation/pages/dictation_check_result_rows_model.h"

#include "shared/widgets/qml_async_value.h"

#include "platform/state/subscription.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::platform {
class Container;
class Router;
} // namespace movra::platform

namespace movra::features::wordbook::word_dictation {

class DictationCheckResultController;

class DictationCheckResultPage : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DictationCheckResultPageModel)
    Q_INTERFACES(QQmlParserStatus)
    // The value is { count }; a missing check's error reads "暂无听写检查数据".
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)
    Q_PROPERTY(movra::features::wordbook::word_dictation::DictationCheckResultRowsModel *words READ words CONSTANT)

public:
    static constexpr const char *kPath = "/wordbook/select-result";

    explicit DictationCheckResultPage(QObject *parent = nullptr);
    ~DictationCheckResultPage() override;

    // The result in place of the page that opened it.
    static QCoro::Task<void> push(platform::Router &router);

    void setContainer(platform::Container *container);

    shared::QmlAsyncValue state() const { return state_; }
    DictationCheckResultRowsModel *words() { return &words_; }
    const std::optional<DictationCheckResultState> &shownState() const { return shown_; }
    DictationCheckResultController *controller() const;

    Q_INVOKABLE void collect(int index);
    // "我知道了": both hand-over keys are removed.
    Q_INVOKABLE void complete();
    Q_INVOKABLE void retry();

    // Watches from classBegin when the engine's context is there, so that
    // the first bindings see the data and no loading view is made for it.
    void classBegin() override;
    void componentComplete() override;

signals:
    void stateChanged();

private:
    platform::Container *container() const;
    void watch();
    void readState();

    platform::Container *container_ = nullptr;
    bool started_ = false;
    platform::Subscription<platform::AsyncValue<DictationCheckResultState>> subscription_;
    shared::QmlAsyncValue state_;
    std::optional<DictationCheckResultState> shown_;
    DictationCheckResultRowsModel words_;
};

} // namespace movra::features::wordbook::word_dictation
