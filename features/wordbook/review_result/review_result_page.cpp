/*
 * Shows which words a review covered and hands them to the spelling exercise. The route's record
 * is taken once and parsed into ids. A spelling tap stores those ids first and then replaces the
 * page, so the exercise travels with just its settings in the address and the ids in storage. Two
 * flags keep a second tap from starting the same move again.
 */
#include "features/wordbook/review_result/review_result_page.h"

#include "features/wordbook/review_result/reviewed_word_ids.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "platform/state/engine_container.h"

#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"

#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "platform/router/router.h"
#include "platform/state/container.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::review_result {

ReviewResultPage::ReviewResultPage(QObject *parent) : QObject(parent) {}

ReviewResultPage::~ReviewResultPage() = default;

QCoro::Task<void> ReviewResultPage::push(platform::Router &router, const router::ReviewResultParams &params)
{
    // Both values must be at least 1; a bookId of 0 shows the toast and leaves the current page in
    // place.
    if (params.bookId <= 0 || params.reviewDay <= 0) {
        core::AppToast::show(QStringLiteral("复习信息异常，请刷新后重试"));
        co_return;
    }
    auto replacing = router::navigate(router, router::NavMode::replace, params.toLocation(params.path()));
    co_await std::move(replacing);
}

router::SpellExerciseParams ReviewResultPage::spellingParams(int tab)
{
    router::SpellExerciseParams params;
    params.selectType = router::FastSelectType::bookUnit;
    params.navType = router::WordbookEntrySource::home;
    params.sequenceType = router::WordListSequence::normal;
    params.tabSelectIndex = tab;
    return params;
}

QCoro::Task<bool> ReviewResultPage::openSpelling(platform::Router &router, QStringList ids, int tab,
                                                 std::function<bool()> stillShown)
{
    bool stored = false;
    // A throwing write is logged and leaves stored false, so it ends like a refused one: no
    // navigation.
    try {
        stored = WordbookStudyStorage::setCheckedWordIds(ids);
    } catch (...) {
        core::AppLog::error(QStringLiteral("复习单词无法保存"), std::current_exception());
    }
    // Checked after the write and before navigating, so a page that has gone cannot replace
    // whatever is shown now. An empty stillShown counts as still shown.
    if (!stored || (stillShown && !stillShown()))
        co_return false;
    const router::SpellExerciseParams params = spellingParams(tab);
    auto replacing = router::navigate(router, router::NavMode::replace, params.toLocation(params.path()));
    co_await std::move(replacing);
    co_return true;
}

void ReviewResultPage::setRouter(std::shared_ptr<platform::Router> router)
{
    router_ = std::move(router);
}

std::shared_ptr<platform::Router> ReviewResultPage::router() const
{
    // A router set by hand wins over the engine's; without a container the result is null and
    // spellNow does nothing.
    if (router_)
        return router_;
    platform::Container *container = platform::EngineContainer::of(this);
    return container ? container->read(router::appRouterProvider) : nullptr;
}

QVariant ReviewResultPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void ReviewResultPage::setRouteParams(const QVariant &params)
{
    // The first convertible value sticks and later ones are ignored. A value of another type is
    // dropped without using up that one chance.
    if (params_ || !params.canConvert<router::ReviewResultParams>())
        return;
    params_ = params.value<router::ReviewResultParams>();
    ids_ = reviewedWordIds(params_->allIdList);
    emit routeParamsChanged();
}

void ReviewResultPage::spell(int tab)
{
    // Tabs are 0 to 2. spelling_ blocks taps while an opening is under way, left_ after one has
    // succeeded.
    if (tab < 0 || tab > 2 || spelling_ || left_)
        return;
    spellNow(tab);
}

QCoro::Task<void> ReviewResultPage::spellNow(int tab)
{
    const std::shared_ptr<platform::Router> shown = router();
    if (!shown)
        co_return;
    spelling_ = true;
    // The navigation replaces this page, so the object may be destroyed during the wait; members
    // are touched again only after the check below.
    QPointer<ReviewResultPage> self(this);
    auto opening = openSpelling(*shown, ids_, tab, [self] { return !self.isNull(); });
    const bool opened = co_await std::move(opening);
    if (!self)
        co_return;
    spelling_ = false;
    // Stays false when nothing opened, so the user can tap again.
    left_ = opened;
}

} // namespace movra::features::wordbook::review_result

#include "moc_review_result_page.cpp"
