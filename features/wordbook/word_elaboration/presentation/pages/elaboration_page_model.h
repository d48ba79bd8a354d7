#pragma once

// What the word detail page and the exam details page share: the container
// of the engine's wordbook views, the page's item (dialogs open over it,
// its audio session joins its scope), the loaded state for AsyncContent,
// the word taps and the retry that waits for the reload.

#include "features/wordbook/word_elaboration/presentation/voice/elaboration_page_audio.h"

#include "shared/widgets/qml_async_value.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <functional>

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::word_elaboration {

class ElaborationPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(movra::shared::QmlAsyncValue state READ state NOTIFY stateChanged)

public:
    explicit ElaborationPageModel(QObject *parent = nullptr);
    ~ElaborationPageModel() override;

    // Tests hand the container in; pages find the engine's.
    void setContainer(platform::Container *container);
    QQuickItem *view() const { return view_; }
    void setView(QQuickItem *view);
    shared::QmlAsyncValue state() const { return state_; }
    ElaborationPageAudio &audio() { return audio_; }

    // Opens the meaning card for the tapped text; an empty text does nothing.
    Q_INVOKABLE void tapWord(const QString &word);
    Q_INVOKABLE void stop();
    // Reloads; resolve() once the reload settled (a failure shows the error view).
    Q_INVOKABLE void retry(const QJSValue &resolve = {});

    void classBegin() override {}
    void componentComplete() override;

signals:
    void viewChanged();
    void stateChanged();

protected:
    platform::Container *container() const;
    bool isComplete() const { return complete_; }
    void setState(shared::QmlAsyncValue state);
    // (Re)subscribes to the page's provider.
    virtual void watch() = 0;
    // Invalidates the provider and waits for its next result.
    virtual QCoro::Task<void> reload(platform::Container &scope) = 0;

private:
    QCoro::Task<void> runRetry(QJSValue resolve);

    platform::Container *container_ = nullptr;
    QPointer<QQuickItem> view_;
    shared::QmlAsyncValue state_;
    ElaborationPageAudio audio_;
    bool complete_ = false;
};

} // namespace movra::features::wordbook::word_elaboration
