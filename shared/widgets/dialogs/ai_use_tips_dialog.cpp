/*
 * Shows a provider's text in a dialog and keeps it current while the dialog is open. show() keeps
 * a model in its coroutine frame, feeds it from a subscription on the scope and hands it to the
 * view. A retry travels back from the view through the model to the caller's callback, with that
 * same scope.
 */
#include "ai_use_tips_dialog.h"

#include "app_dialogs.h"

#include "platform/state/container.h"

#include <memory>

namespace movra::shared {

QUrl AiUseTipsDialog::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Shared/Widgets/dialogs/qml/AiUseTipsDialog.qml"));
}

AiUseTipsModel::AiUseTipsModel(std::function<void()> retry, QObject *parent)
    : QObject(parent)
    , retry_(std::move(retry))
{
}

void AiUseTipsModel::setTips(const platform::AsyncValue<QString> &tips)
{
    const QmlAsyncValue next = QmlAsyncValue::from(tips, [](const QString &text) { return QVariant(text); });
    // An equal value emits nothing, so the view is notified only of real changes.
    if (next == tips_)
        return;
    tips_ = next;
    emit tipsChanged();
}

void AiUseTipsModel::retry()
{
    if (retry_)
        retry_();
}

QCoro::Task<void> AiUseTipsDialog::show(platform::Container &scope,
                                        const platform::ProviderOf<platform::AsyncValue<QString>> &tips, Retry retry,
                                        std::optional<QString> title)
{
    platform::Container *container = &scope;
    const auto model = std::make_unique<AiUseTipsModel>([container, retry] {
        if (retry)
            retry(*container);
    });
    AiUseTipsModel *target = model.get();
    // Declared after the model, so it is destroyed first and the listener cannot reach a deleted
    // target.
    auto subscription = scope.listen(tips, [target](const platform::AsyncValue<QString> &next) {
        target->setTips(next);
    });
    // Seeds the model with the current value before the view is created.
    model->setTips(subscription.read());
    QVariantMap properties{{QStringLiteral("model"), QVariant::fromValue<QObject *>(model.get())}};
    if (title)
        properties.insert(QStringLiteral("title"), *title);
    QUrl view = viewUrl();
    const DialogOptions options;
    co_await AppDialogs::show(std::move(view), std::move(properties), options);
}

} // namespace movra::shared

#include "moc_ai_use_tips_dialog.cpp"
