#pragma once

#include "shared/widgets/qml_async_value.h"

#include "platform/state/async_value.h"
#include "platform/state/provider_base.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace movra::platform {
class Container;
}

namespace movra::shared {

// Usage tips or a disclaimer from the server, drawn as a rule text.
class AiUseTipsDialog
{
public:
    AiUseTipsDialog() = delete;

    using Retry = std::function<void(platform::Container &scope)>;

    static QUrl viewUrl();
    // Shows the tips of `tips` in `scope`, following every change; the
    // error view's retry calls `retry`. Completes when the dialog closes.
    static QCoro::Task<void> show(platform::Container &scope, const platform::ProviderOf<platform::AsyncValue<QString>> &tips,
                                  Retry retry, std::optional<QString> title = std::nullopt);
};

// The dialog view's tips (AiUseTipsDialog.qml): the asynchronous text and
// the retry action. Blank tips count as empty (isBlank).
class AiUseTipsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(movra::shared::QmlAsyncValue tips READ tips NOTIFY tipsChanged)

public:
    explicit AiUseTipsModel(std::function<void()> retry, QObject *parent = nullptr);

    QmlAsyncValue tips() const { return tips_; }
    void setTips(const platform::AsyncValue<QString> &tips);

    Q_INVOKABLE void retry();
    Q_INVOKABLE bool isBlank(const QVariant &text) const { return text.toString().trimmed().isEmpty(); }

signals:
    void tipsChanged();

private:
    std::function<void()> retry_;
    QmlAsyncValue tips_;
};

} // namespace movra::shared
