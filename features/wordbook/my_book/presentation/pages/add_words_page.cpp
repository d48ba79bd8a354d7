/*
 * Mirrors the adding-words controller's state for QML and runs the photo scan and the submission
 * against it. Edits go to the controller and come back through the subscription, so state_ is
 * written only from what the subscription delivers. The params have to be set before
 * componentComplete(), since they select the provider. A submission that was taken opens the
 * result dialog, and closing that dialog resets the controller's result through resultCancel() and
 * pops the page.
 */
#include "features/wordbook/my_book/presentation/pages/add_words_page.h"

#include "features/wordbook/my_book/presentation/providers/add_words_controller.h"

#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "shared/utils/clipboard_copy.h"
#include "shared/widgets/app_dialogs.h"

#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>

namespace movra::features::wordbook::my_book {

AddWordsPage::AddWordsPage(QObject *parent) : PhotoFormPage(QStringLiteral("AddWordsPage"), parent) {}

// The listener writes to state_ and emits on this page, so it is cut off before the members go.
AddWordsPage::~AddWordsPage() { subscription_ = {}; }

QCoro::Task<QVariant> AddWordsPage::push(platform::Router &router, router::AddWordsParams params)
{
    return params.push(router);
}

QUrl AddWordsPage::resultDialogUrl()
{
    return QUrl(QStringLiteral(
        "qrc:/qt/qml/Movra/Features/Wordbook/MyBook/presentation/widgets/qml/ExportWordsResultDialog.qml"));
}

QVariant AddWordsPage::routeParams() const { return params_ ? QVariant::fromValue(*params_) : QVariant(); }

void AddWordsPage::setRouteParams(const QVariant &params)
{
    // The subscription belongs to the provider of the first params; changing them under it would
    // make controller() read another one.
    if (subscription_.isActive() || !params.canConvert<router::AddWordsParams>())
        return;
    params_ = params.value<router::AddWordsParams>();
    emit paramsChanged();
}

QVariantMap AddWordsPage::view() const
{
    // The result counts are left out: submitNow() passes them to the dialog as properties.
    return {{QStringLiteral("words"), state_.words},
            {QStringLiteral("unitName"), state_.unitName},
            {QStringLiteral("submitting"), state_.submitting},
            {QStringLiteral("ocrLoading"), state_.ocrLoading}};
}

AddWordsController *AddWordsPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(addWordsControllerProvider(*params_).notifier());
}

void AddWordsPage::componentComplete()
{
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    subscription_ = scope->listen(addWordsControllerProvider(*params_), [this](const AddWordsState &next) {
        state_ = next;
        emit stateChanged();
    });
    // Takes the value present at subscription, so the first view does not wait for a change.
    state_ = subscription_.read();
    emit stateChanged();
    followRoute();
}

void AddWordsPage::setWords(const QString &text)
{
    // Text equal to the mirrored state is not sent, so a field that was just filled from view does
    // not write back to the controller.
    if (AddWordsController *owner = controller(); owner && text != state_.words)
        owner->onWordsChanged(text);
}

void AddWordsPage::setUnitName(const QString &text)
{
    if (AddWordsController *owner = controller(); owner && text != state_.unitName)
        owner->onUnitNameChanged(text);
}

void AddWordsPage::scan() { platform::runAndReport(scanNow(), reportAs("scan")); }

QCoro::Task<void> AddWordsPage::scanNow()
{
    // Set until the guard below runs, so a second tap during picking or recognition does nothing.
    if (!controller() || scanning_)
        co_return;
    QPointer<AddWordsPage> self(this);
    scanning_ = true;
    // Declared outside the try block, so the overlay is closed and the flag cleared after an early
    // return as well as after a caught error.
    const auto done = qScopeGuard([self] {
        if (!self)
            return;
        self->dismissOverlay();
        self->scanning_ = false;
    });
    try {
        auto picking = pickPhoto();
        const std::optional<QString> path = co_await std::move(picking);
        if (!path || !self)
            co_return;
        self->showOverlay(kRecognizing);
        AddWordsController *owner = self->controller();
        if (!owner)
            co_return;
        // Keeps the controller retained while scanOcr() is awaited; it is released when the try
        // block is left.
        const auto keep = owner->retain();
        auto reading = owner->scanOcr(*path);
        // Nothing is returned to the page: what the scan changes in the state arrives through the
        // listener.
        co_await std::move(reading);
    } catch (...) {
        // Covers the picker and the recognition alike. A network error that has already been shown
        // gets no second toast.
        if (self && !core::wasNetworkErrorNotified(std::current_exception()))
            core::AppToast::show(QString::fromUtf8(kPhotoFailed));
    }
}

void AddWordsPage::submit() { platform::runAndReport(submitNow(), reportAs("submit")); }

QCoro::Task<void> AddWordsPage::submitNow()
{
    AddWordsController *owner = controller();
    // Words made only of whitespace count as none, and a running submission is not repeated.
    if (!owner || state_.submitting || state_.words.trimmed().isEmpty())
        co_return;
    QPointer<AddWordsPage> self(this);
    const auto keep = owner->retain();
    auto submitting = owner->submit();
    const bool taken = co_await std::move(submitting);
    // False from submit() ends the flow without a dialog; the page stays as it is.
    if (!taken || !self || !self->controller())
        co_return;
    // Read after the wait, so it is the state as the listener last left it and not the one from
    // before the submission.
    const AddWordsState result = self->state_;
    // The page travels as a QObject pointer so that the dialog's copy button can call
    // copyFailWords() on it.
    const QVariantMap properties{{QStringLiteral("successNum"), result.successNum},
                                 {QStringLiteral("haveNum"), result.haveNum},
                                 {QStringLiteral("failNum"), result.failNum},
                                 {QStringLiteral("failWords"), result.failWords},
                                 {QStringLiteral("page"), QVariant::fromValue<QObject *>(self.data())}};
    const shared::DialogOptions options{.barrierDismissible = false,
                                        .opener = qobject_cast<QQuickItem *>(self->parent())};
    auto showing = shared::AppDialogs::show(resultDialogUrl(), properties, options);
    const std::optional<QVariant> closed = co_await std::move(showing);
    // A dialog that ended without a value leaves the page open and the result in place.
    if (!self || !closed)
        co_return;
    // Asked for again because the dialog may have been open for long; the reset comes before the
    // pop, while the page still has its controller.
    if (AddWordsController *still = self->controller())
        still->resultCancel();
    if (platform::Container *scope = self->container())
        scope->read(router::appRouterProvider)->pop();
}

void AddWordsPage::copyFailWords()
{
    // Copies from the live state_, not from the properties that the dialog was opened with.
    platform::runAndReport(shared::copyTextToClipboard(this, state_.failWords, QStringLiteral("已复制")),
                           reportAs("copyFailWords"));
}

} // namespace movra::features::wordbook::my_book

#include "moc_add_words_page.cpp"
