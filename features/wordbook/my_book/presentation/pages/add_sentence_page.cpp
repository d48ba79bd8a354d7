/*
 * Keeps the three form fields of the adding-sentences page and runs its two flows, reading a photo
 * into the sentences and submitting them. The route params must arrive before componentComplete(),
 * which subscribes to the controller they select. While that subscription is active, controller()
 * hands out the notifier, and both flows ask it again after a wait to learn whether the page is
 * still attached.
 */
#include "features/wordbook/my_book/presentation/pages/add_sentence_page.h"

#include "features/wordbook/my_book/presentation/providers/add_sentence_controller.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"
#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"

#include <QPointer>
#include <QScopeGuard>

namespace movra::features::wordbook::my_book {

AddSentencePage::AddSentencePage(QObject *parent) : PhotoFormPage(QStringLiteral("AddSentencePage"), parent) {}

// The listener captures this, so the subscription is dropped before any member is torn down.
AddSentencePage::~AddSentencePage() { subscription_ = {}; }

QCoro::Task<QVariant> AddSentencePage::push(platform::Router &router, router::AddSentenceParams params)
{
    return params.push(router);
}

QVariant AddSentencePage::routeParams() const { return params_ ? QVariant::fromValue(*params_) : QVariant(); }

void AddSentencePage::setRouteParams(const QVariant &params)
{
    // A live subscription is bound to the provider of the earlier params, so later ones are
    // ignored, as is a variant of another type.
    if (subscription_.isActive() || !params.canConvert<router::AddSentenceParams>())
        return;
    params_ = params.value<router::AddSentenceParams>();
    const auto &book = params_->bookData;
    // Written to the members directly because the setters refuse a locked field: with type "1"
    // setUnitName() would drop the record's own unit name.
    unitName_ = book.unitName.isEmpty() ? QString::fromLatin1(kDefaultUnit) : book.unitName;
    pageName_ = book.pageName.isEmpty() ? QString::fromLatin1(kDefaultPage) : book.pageName;
    sentence_ = params_->sentence;
    emit paramsChanged();
    emit fieldsChanged();
    emit titleChanged();
}

QString AddSentencePage::title() const
{
    // The controller's book name wins once the page listens; until then the route's record
    // supplies it.
    if (AddSentenceController *owner = controller())
        return owner->bookName();
    return params_ ? params_->bookData.bookName : QString();
}

void AddSentencePage::setUnitName(const QString &text)
{
    // A locked unit keeps the record's value even when the field writes back, and an equal text
    // raises no signal.
    if (text == unitName_ || unitDisabled())
        return;
    unitName_ = text;
    emit fieldsChanged();
}

void AddSentencePage::setPageName(const QString &text)
{
    if (text == pageName_ || pageDisabled())
        return;
    pageName_ = text;
    emit fieldsChanged();
}

void AddSentencePage::setSentence(const QString &text)
{
    if (text == sentence_)
        return;
    sentence_ = text;
    emit fieldsChanged();
}

AddSentenceController *AddSentencePage::controller() const
{
    platform::Container *scope = container();
    // After releaseController() the subscription is inactive, so a flow that resumes late gets
    // null here and stops.
    if (!scope || !params_ || !subscription_.isActive())
        return nullptr;
    return &scope->read(addSentenceControllerProvider(*params_).notifier());
}

void AddSentencePage::componentComplete()
{
    platform::Container *scope = container();
    if (!scope || !params_)
        return;
    // The state itself is not used: a change only makes the title be read again from the
    // controller.
    subscription_ = scope->listen(addSentenceControllerProvider(*params_),
                                  [this](const platform::AsyncValue<AddSentenceState> &) { emit titleChanged(); });
    emit titleChanged();
    followRoute();
}

void AddSentencePage::setSubmitting(bool value)
{
    if (std::exchange(submitting_, value) != value)
        emit submittingChanged();
}

void AddSentencePage::scan() { platform::runAndReport(scanNow(), reportAs("scan")); }

QCoro::Task<void> AddSentencePage::scanNow()
{
    // One scan at a time, and none during a submission, whose text has already been taken.
    if (!controller() || scanning_ || submitting_)
        co_return;
    QPointer<AddSentencePage> self(this);
    scanning_ = true;
    // Runs on every exit from here on, a thrown error included. It holds a guarded pointer because
    // the page can be destroyed during a wait.
    const auto done = qScopeGuard([self] {
        if (!self)
            return;
        self->dismissOverlay();
        self->scanning_ = false;
    });
    std::optional<QString> path;
    try {
        auto picking = pickPhoto();
        path = co_await std::move(picking);
    } catch (...) {
        // No picture: nothing happens.
        core::AppLog::debug(QStringLiteral("AddSentencePage.pick 失败: ") + core::errorText(std::current_exception()));
    }
    core::AppLog::debug(QStringLiteral("AddSentencePage: 选择图片路径：") + path.value_or(QString())
                        + QStringLiteral(", mounted:") + (self ? QStringLiteral("true") : QStringLiteral("false")));
    // No path means that the picker failed or returned nothing; both end without a toast.
    if (!path || !self)
        co_return;
    AddSentenceController *owner = self->controller();
    if (!owner)
        co_return;
    self->showOverlay(kRecognizing);
    // Held until the coroutine ends, so it spans the wait on recognize().
    const auto keep = owner->retain();
    auto reading = owner->recognize(*path);
    const SentenceOcrResult result = co_await std::move(reading);
    if (!self)
        co_return;
    self->dismissOverlay();
    // A message ends the flow without touching the sentences; an empty one does so silently.
    if (result.message) {
        if (!result.message->isEmpty())
            core::AppToast::show(*result.message);
        co_return;
    }
    if (!result.text || !self->controller())
        co_return;
    // The recognised text goes after what is there now, edits made during the wait included, and
    // the end is cut at the limit: 19990 characters plus 30 recognised keep the first 10 of the
    // new ones.
    self->sentence_ = (self->sentence_ + *result.text).left(kSentenceLimit);
    emit self->fieldsChanged();
    emit self->sentenceReplaced();
}

void AddSentencePage::submit() { platform::runAndReport(submitNow(), reportAs("submit")); }

QCoro::Task<void> AddSentencePage::submitNow()
{
    AddSentenceController *owner = controller();
    if (!owner || submitting_)
        co_return;
    const QString unit = unitName_.trimmed();
    const QString page = pageName_.trimmed();
    const QString text = sentence_;
    const char *refusal = nullptr;
    // The first failing check picks the toast, in the order unit, page, sentences. The placeholder
    // text counts as no sentences.
    if (unit.isEmpty())
        refusal = kNoUnit;
    else if (page.isEmpty())
        refusal = kNoPage;
    else if (text.isEmpty() || text == placeholder())
        refusal = kNoSentence;
    if (refusal) {
        core::AppToast::show(QString::fromUtf8(refusal));
        co_return;
    }
    QPointer<AddSentencePage> self(this);
    setSubmitting(true);
    showOverlay(kSubmittingText);
    const auto keep = owner->retain();
    auto sending = owner->submit(owner->bookName(), page, text, unit);
    const auto reply = co_await std::move(sending);
    if (!self)
        co_return;
    self->dismissOverlay();
    if (!self->controller())
        co_return;
    self->setSubmitting(false);
    // On failure the page stays open with its fields unchanged, and submitting is already off, so
    // the user can send again.
    if (!reply) {
        core::AppToast::show(QString::fromUtf8(kAddFailed));
        co_return;
    }
    if (platform::Container *scope = self->container())
        scope->read(router::appRouterProvider)->pop();
}

} // namespace movra::features::wordbook::my_book

#include "moc_add_sentence_page.cpp"
