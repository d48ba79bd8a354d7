/*
 * Drives the word import page: it mirrors the controller's state for QML bindings and runs two
 * coroutines, one that submits the typed text and one that picks and reads a photo. watch starts
 * once the component is complete, and controller() gives nothing without an active subscription,
 * so both coroutines end at once before that. The page can be destroyed during a wait, so each
 * coroutine holds a QPointer to it and checks that before touching members again.
 */
#include "features/wordbook/word_dictation/presentation/pages/dictation_word_import_page.h"

#include "features/wordbook/word_dictation/presentation/pages/dictation_word_import_text.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include <QPointer>
#include <QScopeGuard>

#include <utility>

namespace movra::features::wordbook::word_dictation {

DictationWordImportPage::DictationWordImportPage(QObject *parent) : QObject(parent) {}

DictationWordImportPage::~DictationWordImportPage()
{
    // state_ is declared after subscription_ and is therefore destroyed before it. Dropping the
    // subscription here ends the callback that writes to state_ while that member still exists.
    subscription_ = {};
}

QCoro::Task<void> DictationWordImportPage::push(platform::Router &router)
{
    auto pushing = router::navigate(router, router::NavMode::push, QString::fromLatin1(kPath));
    co_await std::move(pushing);
}

void DictationWordImportPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Before componentComplete the container is just stored; after it, the page moves its
    // subscription over to the new one.
    if (started_)
        watch();
}

int DictationWordImportPage::typedLimit() const { return kImportTypedLimit; }

platform::Container *DictationWordImportPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

QObject *DictationWordImportPage::view() const { return parent() ? parent() : const_cast<DictationWordImportPage *>(this); }

DictationWordImportController *DictationWordImportPage::controller() const
{
    platform::Container *scope = container();
    // Requiring an active subscription means the controller is read only while this page is
    // listening to its provider.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(dictationWordImportControllerProvider.notifier());
}

void DictationWordImportPage::componentComplete()
{
    started_ = true;
    watch();
}

void DictationWordImportPage::watch()
{
    // The old subscription goes first, so a page left without a container does not keep listening
    // to the former one.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    subscription_ = scope->listen(dictationWordImportControllerProvider, [this](const DictationWordImportState &next) {
        if (next == state_)
            return;
        state_ = next;
        emit stateChanged();
    });
    // The starting state is read by hand, and the signal is sent even when it equals the old
    // state, so bindings refresh after a container change.
    state_ = subscription_.read();
    emit stateChanged();
}

void DictationWordImportPage::submit(const QString &text) { submitNow(text); }

QCoro::Task<void> DictationWordImportPage::submitNow(QString text)
{
    DictationWordImportController *owner = controller();
    platform::Container *scope = container();
    // The submitting flag comes from the mirrored controller state, which is what makes a second
    // tap do nothing.
    if (!owner || !scope || state_.submitting)
        co_return;
    QPointer<DictationWordImportPage> self(this);
    DictationWordImportActionResult result;
    try {
        auto submitting = owner->submit(std::move(text));
        result = co_await std::move(submitting);
    } catch (...) {
        // The button works again (the controller has cleared submitting);
        // the client has toasted a connection failure itself.
        const std::exception_ptr failure = std::current_exception();
        core::AppLog::warning(QStringLiteral("导入听写单词失败：") + core::errorTypeName(failure));
        if (self)
            core::toastUnlessNotified(failure);
        co_return;
    }
    // Either the page is gone or it stopped listening during the request; in both cases the answer
    // must not navigate or show a toast.
    if (!self || !self->subscription_.isActive())
        co_return;
    // Dictation parameters win over a message: when both are set, the page is replaced and the
    // message is not shown.
    if (result.dictationParams) {
        const auto shown = scope->read(router::appRouterProvider);
        router::navigate(*shown, router::NavMode::replace,
                         result.dictationParams->toLocation(router::WordDictationParams::path()));
        co_return;
    }
    if (!result.message.isEmpty())
        core::AppToast::show(result.message);
}

void DictationWordImportPage::scan() { scanNow(); }

QCoro::Task<void> DictationWordImportPage::scanNow()
{
    platform::Container *scope = container();
    if (!scope || !controller() || scanning_)
        co_return;
    QPointer<DictationWordImportPage> self(this);
    // One photo at a time: a second tap while the photo is picked or read.
    scanning_ = true;
    // The guard runs on every way out, including the early returns and an exception, so scanning_
    // cannot stay set and block later taps.
    const auto done = qScopeGuard([self] {
        if (self)
            self->scanning_ = false;
    });
    const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
    std::optional<QString> path;
    if (hooks.pickPhoto) {
        auto picking = hooks.pickPhoto(QPointer<QObject>(view()));
        path = co_await std::move(picking);
    }
    // No photo hook, no chosen photo and a destroyed page all end here without a toast.
    if (!path || !self)
        co_return;
    // Looked up again after the picker, because the subscription may have ended while it was open.
    DictationWordImportController *owner = self->controller();
    if (!owner)
        co_return;
    auto reading = owner->recognize(*path);
    const WordOcrResult result = co_await std::move(reading);
    if (!self || !self->subscription_.isActive())
        co_return;
    // Recognized text takes precedence over an error message; with neither, nothing is shown.
    if (result.text)
        emit self->photoWordsRead(*result.text);
    else if (!result.errorMessage.isEmpty())
        core::AppToast::show(result.errorMessage);
}

QString DictationWordImportPage::appended(const QString &field, const QString &recognized) const
{
    return appendedImportText(field, recognized);
}

QVariantMap DictationWordImportPage::limitTyped(const QString &before, const QString &edited, int cursor) const
{
    const LimitedImportText limited = limitTypedImportText(before, edited, cursor);
    return {{QStringLiteral("text"), limited.text}, {QStringLiteral("cursor"), limited.cursor}};
}

} // namespace movra::features::wordbook::word_dictation

#include "moc_dictation_word_import_page.cpp"
