/*
 * Watches the conditions for a page's first-use guide and opens its dialog once they all hold.
 * Property setters, route callbacks, anchor changes and navigation activity end in schedule(),
 * which waits a frame and then a clock delay before afterWait() tests canShow(). A failed test
 * drops the attempt, and the next change starts another. Once openGuide() has run, shown_ stays
 * set and this item schedules nothing more; a detached coroutine awaits the dialog and records its
 * result.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide.h"

#include "core/keyboard/next_frame.h"
#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"
#include "features/wordbook/word_kit/presentation/widgets/guide/guide_anchors.h"
#include "platform/async/clock.h"
#include "platform/router/navigator.h"
#include "platform/router/route_page_item.h"
#include "router/app_route_observer.h"
#include "shared/widgets/app_dialogs.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QUrl>

namespace movra::features::wordbook {

namespace {

constexpr platform::Millis kGuideShowDelay{350};

// Can outlive the guide item: it holds a QPointer and its own copy of the kind, so the done flag
// is still written when the page goes while the dialog is open.
QCoro::Task<void> runFirstUseGuideDialog(QPointer<FirstUseGuide> guide, FirstUseGuideKind kind,
                                         QVariantMap properties, std::function<void()> closed)
{
    std::optional<QVariant> result;
    try {
        shared::DialogOptions options;
        options.barrierDismissible = false;
        options.canPop = false;
        // The guide dims the window itself, leaving the target clear.
        options.barrierOpacity = 0;
        options.opener = guide.data();
        options.routeName = QStringLiteral("wordbook-first-use-guide");
        result = co_await shared::AppDialogs::show(FirstUseGuide::dialogSource(), std::move(properties), options);
    } catch (const std::exception &error) {
        core::AppLog::warning(QStringLiteral("first-use guide not shown: ") + QString::fromUtf8(error.what()));
    }
    // Reached after an exception too, so guideOpen_ returns to false even when the dialog could
    // not be shown.
    closed();
    // No result, or one that is not true, leaves the flag alone, so a later page view can offer
    // the guide again.
    if (!result || !result->toBool())
        co_return;
    const bool stored = FirstUseGuideController::of(kind).complete();
    if (!stored && guide)
        core::AppToast::show(QStringLiteral("引导已关闭，记录未保存，下次可能再次显示"));
}

} // namespace

FirstUseGuide::FirstUseGuide(QQuickItem *parent)
    : GuideAnchorScope(parent)
{
    connect(guideAnchors(), &GuideAnchors::changed, this, &FirstUseGuide::schedule);
    const QPointer<FirstUseGuide> self = this;
    activityListener_ = router::navigationActivityObserver()->addListener([self] {
        if (self)
            self->schedule();
    });
}

FirstUseGuide::~FirstUseGuide()
{
    if (timer_)
        platform::Clock::instance().stopTimer(*timer_);
    router::navigationActivityObserver()->removeListener(activityListener_);
    router::routeObserver()->unsubscribe(*this);
    // An open guide closes after the frame.
    guideAnchors()->dispose();
}

QUrl FirstUseGuide::dialogSource()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/WordKit/presentation/widgets/guide/qml/GuideDialog.qml"));
}

void FirstUseGuide::setKind(const QString &kind)
{
    const auto named = guideKindNamed(kind);
    // An unknown name is ignored and the previous kind stays.
    if (!named || *named == kind_)
        return;
    kind_ = *named;
    emit kindChanged();
    schedule();
}

void FirstUseGuide::setRouteCurrent(bool current)
{
    if (current == routeCurrent_)
        return;
    routeCurrent_ = current;
    emit routeCurrentChanged();
    schedule();
}

void FirstUseGuide::setFirstFrameDone(bool done)
{
    if (done == firstFrameDone_)
        return;
    firstFrameDone_ = done;
    emit firstFrameDoneChanged();
    schedule();
}

void FirstUseGuide::setPromotionDone(bool done)
{
    if (done == promotionDone_)
        return;
    promotionDone_ = done;
    emit promotionDoneChanged();
    schedule();
}

void FirstUseGuide::componentComplete()
{
    GuideAnchorScope::componentComplete();
    followRoute();
    schedule();
}

void FirstUseGuide::itemChange(ItemChange change, const ItemChangeData &data)
{
    GuideAnchorScope::itemChange(change, data);
    // Item changes also arrive while the item is still being built; those are left to
    // componentComplete(), which does the same two steps.
    if ((change == ItemSceneChange || change == ItemParentHasChanged || change == ItemVisibleHasChanged)
        && isComponentComplete()) {
        followRoute();
        schedule();
    }
}

void FirstUseGuide::didPush()
{
    schedule();
}

void FirstUseGuide::didPopNext()
{
    schedule();
}

void FirstUseGuide::followRoute()
{
    const platform::RoutePageItem *page = platform::RoutePageItem::of(this);
    for (QQuickItem *item = parentItem(); item && !page; item = item->parentItem())
        page = qobject_cast<platform::RoutePageItem *>(item);
    // With no page above, an earlier subscription is kept; the same route is not subscribed a
    // second time.
    if (!page || page->route() == route_)
        return;
    router::routeObserver()->unsubscribe(*this);
    route_ = page->route();
    router::routeObserver()->subscribe(*this, route_);
}

bool FirstUseGuide::routesCurrent() const
{
    // Route pages can be nested, so each one above must be current in its own navigator. With none
    // above, the loop finds nothing to object to and the answer is true.
    for (QQuickItem *item = parentItem(); item; item = item->parentItem()) {
        const auto *page = qobject_cast<platform::RoutePageItem *>(item);
        if (!page)
            continue;
        const std::shared_ptr<platform::Navigator> navigator = page->route()->navigator();
        if (!navigator || !navigator->isCurrent(*page->route()))
            return false;
    }
    return true;
}

void FirstUseGuide::schedule()
{
    // pending_ folds a burst of triggers into one wait. Changes during the wait are not lost,
    // because canShow() reads the conditions at its end.
    if (pending_ || shown_ || !isComponentComplete())
        return;
    pending_ = true;
    emit stateChanged();
    const QPointer<FirstUseGuide> self = this;
    core::NextFrame::schedule([self] {
        if (!self || !self->pending_)
            return;
        self->timer_ = platform::Clock::instance().startTimer(kGuideShowDelay, [self] {
            if (self)
                self->afterWait();
        });
    });
}

void FirstUseGuide::afterWait()
{
    // The timer has fired, so its id is dropped and the destructor will not stop it. pending_ is
    // cleared before the test, so that a later trigger can start a new wait if the test fails.
    timer_.reset();
    pending_ = false;
    emit stateChanged();
    if (!canShow())
        return;
    openGuide();
}

bool FirstUseGuide::canShow() const
{
    if (!isComponentComplete() || !window() || !isVisible())
        return false;
    if (!firstFrameDone_ || !promotionDone_ || !routeCurrent_ || shown_)
        return false;
    // The first call for a kind reads the store, so the plain flags are tested ahead of it.
    if (FirstUseGuideController::of(kind_).done())
        return false;
    if (!routesCurrent())
        return false;
    return guideAnchors()->allBuilt(kind_);
}

void FirstUseGuide::openGuide()
{
    // Set before opening, so navigation activity from the dialog's own route cannot schedule a
    // second guide. It is not reset when showing fails, so this item does not try again.
    shown_ = true;
    guideOpen_ = true;
    emit stateChanged();
    if (const auto scope = vanto_audio::AudioScopeHost::maybeRead(this))
        scope->cancelTasks();
    const QPointer<FirstUseGuide> self = this;
    const QVariantMap properties{{QStringLiteral("kind"), guideKindName(kind_)},
                                 {QStringLiteral("guideAnchors"), QVariant::fromValue<QObject *>(guideAnchors())}};
    // The returned task is not awaited; QCoro lets it run on after the handle is dropped, which is
    // why the callback must check that the guide still exists.
    runFirstUseGuideDialog(self, kind_, properties, [self] {
        if (!self)
            return;
        self->guideOpen_ = false;
        emit self->stateChanged();
    });
}

} // namespace movra::features::wordbook

#include "moc_first_use_guide.cpp"
