/*
 * Holds the scene book page's state between the QML view and the controller of the route's kind
 * index. Route parameters come first, since setting a container or completing the component starts
 * the watch and freezes them. From then on each controller value is copied into shown_ and state_,
 * which the getters read, and signals tell the view to read again. Tab selection goes back to the
 * controller, while the current book, the active tab and the set of built pages live only here, so
 * a chapter change does not touch the controller.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/pages/ai_speaking_detail_page.h"

#include "features/sentence/reading/ai_speaking_detail/presentation/providers/ai_speaking_detail_controller.h"

#include "core/network/api/api_all_config_repository.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"

namespace movra::features::sentence::ai_speaking_detail {

namespace {

// Carries just the tab count and the AI switch; the full lists reach the view through tabs() and
// chapters().
QVariant sceneDetailStateVariant(const AiSpeakingDetailState &state)
{
    return QVariantMap{{QStringLiteral("tabCount"), static_cast<int>(state.tabList.size())},
                       {QStringLiteral("aiShow"), QVariant::fromValue(state.aiShow)}};
}

} // namespace

AiSpeakingDetailPage::AiSpeakingDetailPage(QObject *parent) : QObject(parent) {}

AiSpeakingDetailPage::~AiSpeakingDetailPage()
{
    // The callback captures this, and shown_ and state_ are declared after the subscription and so
    // destroyed before it. Dropping it first keeps a late callback from reaching them.
    subscription_ = {};
}

// The parameters are taken by value so that they live in the coroutine until the page closes; the
// router is a reference and must outlive that wait.
QCoro::Task<void> AiSpeakingDetailPage::push(platform::Router &router, router::AiSpeakingDetailParams params)
{
    auto pushing = params.push(router);
    co_await std::move(pushing);
}

// Starts the watch at once, or moves it to the new container, so route parameters must be set
// before this call.
void AiSpeakingDetailPage::setContainer(platform::Container *container)
{
    container_ = container;
    started_ = true;
    watch();
}

void AiSpeakingDetailPage::setRouteParams(const QVariant &params)
{
    // A variant holding some other type yields default parameters.
    setParams(params.value<router::AiSpeakingDetailParams>());
}

void AiSpeakingDetailPage::setParams(router::AiSpeakingDetailParams params)
{
    // The subscription is tied to the kind index it was opened with, so parameters arriving after
    // the start are ignored.
    if (started_ || params == params_)
        return;
    params_ = std::move(params);
    bookId_ = params_.autoId;
    sceneId_ = params_.sceneId;
    title_ = params_.bookName;
    emit routeParamsChanged();
    emit bookChanged();
}

QVariantList AiSpeakingDetailPage::tabs() const
{
    QVariantList out;
    if (shown_) {
        for (const ReadingDetailTab &tab : shown_->tabList)
            out.push_back(tab.toVariantMap());
    }
    return out;
}

int AiSpeakingDetailPage::tabIndex() const
{
    return shown_ ? shown_->tabCurrentIndex : 0;
}

QVariantList AiSpeakingDetailPage::chapters() const
{
    QVariantList out;
    if (!shown_)
        return out;
    bool numeric = false;
    // A scene id that is not a number converts to 0; the numeric flag keeps it from marking a book
    // whose id really is 0.
    const qint64 selected = sceneId_.toLongLong(&numeric);
    for (const shared::SceneBookInfoBean &book : shown_->catalogueList) {
        out.push_back(QVariantMap{
            {QStringLiteral("bookName"), book.bookName.value_or(QString())},
            {QStringLiteral("sceneId"), book.sceneId ? QVariant::fromValue(*book.sceneId) : QVariant()},
            {QStringLiteral("autoId"), book.autoId ? QVariant::fromValue(*book.autoId) : QVariant()},
            {QStringLiteral("selected"), numeric && book.sceneId == selected}});
    }
    return out;
}

QVariantList AiSpeakingDetailPage::builtTabs() const
{
    QVariantList out;
    for (const int position : built_)
        out.push_back(position);
    return out;
}

platform::Container *AiSpeakingDetailPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Null until the watch is running, so callers must check before using it.
AiSpeakingDetailController *AiSpeakingDetailPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(aiSpeakingDetailControllerProvider(params_.selectSceneKindIndex).notifier());
}

void AiSpeakingDetailPage::componentComplete()
{
    started_ = true;
    // setContainer may have started the watch already.
    if (!subscription_.isActive())
        watch();
}

void AiSpeakingDetailPage::watch()
{
    // Dropped before the container is looked up, so that without one the page watches nothing
    // instead of the old container.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    subscription_ = scope->listen(aiSpeakingDetailControllerProvider(params_.selectSceneKindIndex),
                                  [this](const platform::AsyncValue<AiSpeakingDetailState> &) { readState(); });
    // Takes over the value already present, without waiting for a change.
    readState();
}

void AiSpeakingDetailPage::readState()
{
    // A callback made inside listen() would come before the subscription is assigned; the read
    // after listen() covers that case.
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    const AiSpeakingDetailState *data = value.valueOrNull();
    // Compared before shown_ is replaced. No data and an empty list count as different, so the
    // first empty catalogue is also announced.
    const bool catalogueChanged = (data ? std::optional(data->catalogueList) : std::nullopt)
                                  != (shown_ ? std::optional(shown_->catalogueList) : std::nullopt);
    shown_ = data ? std::optional(*data) : std::nullopt;
    state_ = shared::QmlAsyncValue::from(value, sceneDetailStateVariant);
    emit stateChanged();
    if (catalogueChanged)
        emit chaptersChanged();
}

void AiSpeakingDetailPage::changeTab(int position)
{
    if (position < 0)
        return;
    // The page is marked as built even when there is no data yet or the tab is already selected; a
    // repeated position emits nothing.
    if (built_.insert(position).second)
        emit builtTabsChanged();
    if (!shown_ || shown_->tabCurrentIndex == position)
        return;
    // The active tab is set before the controller is asked, so the view hears of it ahead of any
    // state change from selectTab.
    if (activeTab_ != position) {
        activeTab_ = position;
        emit activeTabChanged();
    }
    if (AiSpeakingDetailController *owner = controller())
        owner->selectTab(position);
}

void AiSpeakingDetailPage::pickChapter(int row)
{
    if (!shown_ || row < 0 || row >= static_cast<int>(shown_->catalogueList.size()))
        return;
    applyChapter(shown_->catalogueList[static_cast<size_t>(row)]);
}

// False, with nothing changed, when there is no data or no following book, so the caller can tell
// that the end was reached.
bool AiSpeakingDetailPage::nextChapter()
{
    if (!shown_)
        return false;
    const auto next = nextSceneChapter(shown_->catalogueList, sceneId_);
    if (!next)
        return false;
    applyChapter(*next);
    return true;
}

// The book may be an element of shown_, so its values are copied out before any signal, whose
// handlers could lead to shown_ being replaced. Missing ids become "0", while a missing name keeps
// the previous title.
void AiSpeakingDetailPage::applyChapter(const shared::SceneBookInfoBean &book)
{
    bookId_ = QString::number(book.autoId.value_or(0));
    sceneId_ = QString::number(book.sceneId.value_or(0));
    if (book.bookName)
        title_ = *book.bookName;
    // Pages other than the first are built again for the new book when changeTab next reaches
    // them.
    built_ = {0};
    emit bookChanged();
    emit chaptersChanged();
    emit builtTabsChanged();
}

void AiSpeakingDetailPage::retry()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    // A failed switch is kept by its provider: ask it again too, or the
    // retry would only meet the same failure.
    if (scope->read(core::judgeShowAiServiceProvider).hasError())
        scope->invalidate(core::judgeShowAiServiceProvider);
    // Comes after the switch is invalidated, so the rebuilt controller does not start from the old
    // failure.
    scope->refresh(aiSpeakingDetailControllerProvider(params_.selectSceneKindIndex));
}

} // namespace movra::features::sentence::ai_speaking_detail

#include "moc_ai_speaking_detail_page.cpp"
