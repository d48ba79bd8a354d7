#include "features/wordbook/my_book/presentation/pages/add_words_page.h"

#include "features/wordbook/my_book/presentation/providers/add_words_controller.h"

#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/route_page_item.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "router/app_route_observer.h"
#include "router/app_router_provider.h"
#include "shared/utils/clipboard_copy.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/loading_overlay.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>

namespace movra::features::wordbook::my_book {

namespace {

platform::FailureReport report(const char *flow)
{
    return [flow](std::exception_ptr failure) {
        core::AppLog::warning(QStringLiteral("AddWordsPage.") + QString::fromLatin1(flow) + QStringLiteral(" 失败: ")
                              + core::errorText(failure));
    };
}

} // namespace

AddWordsPage::AddWordsPage(QObject *parent) : QObject(parent) {}

AddWordsPage::~AddWordsPage()
{
    if (followsRoute_)
        router::routeObserver()->unsubscribe(*this);
    dismissOverlay();
    subscription_ = {};
}

void AddWordsPage::didPop()
{
    // The popped page may outlive its route for a while: the overlay and the
    // controller go with the route.
    dismissOverlay();
    subscription_ = {};
}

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
    if (subscription_.isActive() || !params.canConvert<router::AddWordsParams>())
        return;
    params_ = params.value<router::AddWordsParams>();
    emit paramsChanged();
}

QVariantMap AddWordsPage::view() const
{
    return {{QStringLiteral("words"), state_.words},
            {QStringLiteral("unitName"), state_.unitName},
            {QStringLiteral("submitting"), state_.submitting},
            {QStringLiteral("ocrLoading"), state_.ocrLoading}};
}

platform::Container *AddWordsPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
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
    state_ = subscription_.read();
    emit stateChanged();
    if (auto *page = platform::RoutePageItem::of(this); page && page->route()) {
        router::routeObserver()->subscribe(*this, page->route());
        followsRoute_ = true;
    }
}

void AddWordsPage::setWords(const QString &text)
{
    if (AddWordsController *owner = controller(); owner && text != state_.words)
        owner->onWordsChanged(text);
}

void AddWordsPage::setUnitName(const QString &text)
{
    if (AddWordsController *owner = controller(); owner && text != state_.unitName)
        owner->onUnitNameChanged(text);
}

void AddWordsPage::dismissOverlay()
{
    if (!std::exchange(showsOverlay_, false))
        return;
    shared::LoadingOverlay::instance().dismiss();
}

void AddWordsPage::scan() { platform::runAndReport(scanNow(), report("scan")); }

QCoro::Task<void> AddWordsPage::scanNow()
{
    platform::Container *scope = container();
    if (!scope || !controller() || scanning_)
        co_return;
    QPointer<AddWordsPage> self(this);
    scanning_ = true;
    const auto done = qScopeGuard([self] {
        if (!self)
            return;
        self->dismissOverlay();
        self->scanning_ = false;
    });
    // The keyboard closes before the picker opens.
    if (auto *item = qobject_cast<QQuickItem *>(parent()); item && item->window() && item->window()->activeFocusItem())
        item->window()->activeFocusItem()->setFocus(false);
    try {
        const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
        std::optional<QString> path;
        if (hooks.pickPhoto) {
            auto picking = hooks.pickPhoto(QPointer<QObject>(parent() ? parent() : this));
            path = co_await std::move(picking);
        }
        if (!path || !self)
            co_return;
        self->showsOverlay_ = true;
        shared::LoadingOverlay::instance().show(QString::fromUtf8(kRecognizing));
        AddWordsController *owner = self->controller();
        if (!owner)
            co_return;
        const auto keep = owner->retain();
        auto reading = owner->scanOcr(*path);
        co_await std::move(reading);
    } catch (...) {
        if (self && !core::wasNetworkErrorNotified(std::current_exception()))
            core::AppToast::show(QString::fromUtf8(kPhotoFailed));
    }
}

void AddWordsPage::submit() { platform::runAndReport(submitNow(), report("submit")); }

QCoro::Task<void> AddWordsPage::submitNow()
{
    AddWordsController *owner = controller();
    if (!owner || state_.submitting || state_.words.trimmed().isEmpty())
        co_return;
    QPointer<AddWordsPage> self(this);
    const auto keep = owner->retain();
    auto submitting = owner->submit();
    const bool taken = co_await std::move(submitting);
    if (!taken || !self || !self->controller())
        co_return;
    const AddWordsState result = self->state_;
    const QVariantMap properties{{QStringLiteral("successNum"), result.successNum},
                                 {QStringLiteral("haveNum"), result.haveNum},
                                 {QStringLiteral("failNum"), result.failNum},
                                 {QStringLiteral("failWords"), result.failWords},
                                 {QStringLiteral("page"), QVariant::fromValue<QObject *>(self.data())}};
    const shared::DialogOptions options{.barrierDismissible = false,
                                        .opener = qobject_cast<QQuickItem *>(self->parent())};
    auto showing = shared::AppDialogs::show(resultDialogUrl(), properties, options);
    const std::optional<QVariant> closed = co_await std::move(showing);
    if (!self || !closed)
        co_return;
    if (AddWordsController *still = self->controller())
        still->resultCancel();
    if (platform::Container *scope = self->container())
        scope->read(router::appRouterProvider)->pop();
}

void AddWordsPage::copyFailWords()
{
    platform::runAndReport(shared::copyTextToClipboard(this, state_.failWords, QStringLiteral("已复制")),
                           report("copyFailWords"));
}

} // namespace movra::features::wordbook::my_book

#include "moc_add_words_page.cpp"
