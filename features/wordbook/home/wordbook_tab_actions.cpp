/*
 * Carries taps on the home tab to the tab service, which is looked up again for every call through
 * the home context of this element. Without a context there is no service: the course card then
 * still shows its toast and the promotion step still signals, while the other actions end
 * silently. The book and its course data come from providers the container already holds, and an
 * empty bean stands for anything not loaded yet. The unit study and the promotion step wait for
 * the service, so they watch this element through a QPointer and emit nothing once it is
 * destroyed.
 */
#include "features/wordbook/home/wordbook_tab_actions.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_context.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"
#include "features/wordbook/word_kit/data/wordbook_tab_service.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"
#include "router/wordbook_params.h"

namespace movra::features::wordbook {

namespace {

constexpr int kTabActionsExportExercise = 8;

} // namespace

WordbookTabActions::WordbookTabActions(QObject *parent) : QObject(parent) {}

QQuickItem *WordbookTabActions::view() const
{
    // view_ is a QPointer, so a view that was set and later destroyed reads as null here and the
    // parent takes over again. The result is null when the parent is not a QQuickItem.
    if (view_)
        return view_;
    return qobject_cast<QQuickItem *>(parent());
}

void WordbookTabActions::setView(QQuickItem *view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit viewChanged();
}

bool WordbookTabActions::isBusy() const
{
    // Without a service the answer is false, so the property can be read before the element has a
    // home context.
    WordbookTabService *tabs = service();
    return tabs && tabs->isBusy();
}

WordbookTabService *WordbookTabActions::service() const
{
    WordbookHomeContext *context = WordbookHomeContext::of(this);
    return context ? &context->tabService() : nullptr;
}

TextbookEnglishBean WordbookTabActions::currentBook() const
{
    WordbookHomeContext *context = WordbookHomeContext::of(this);
    if (!context)
        return {};
    platform::Container &container = context->container();
    // Only a home controller that already exists is read; otherwise the caller gets an empty book.
    if (!container.exists(wordbookHomeControllerProvider))
        return {};
    const auto state = container.read(wordbookHomeControllerProvider);
    const WordbookHomeState *home = state.valueOrNull();
    // The book is returned by value, so a caller can hold it across a wait while the home state
    // changes. A state without a value, or a value without a book, gives the empty bean.
    return home && home->stage.textbookEnglish ? *home->stage.textbookEnglish : TextbookEnglishBean{};
}

BookHaveUnitBean WordbookTabActions::courseData() const
{
    WordbookHomeContext *context = WordbookHomeContext::of(this);
    const TextbookEnglishBean book = currentBook();
    // The book id is the key of the course data provider, so an absent, zero or negative id stops
    // here instead of becoming a key.
    if (!context || !book.autoId || *book.autoId <= 0)
        return {};
    platform::Container &container = context->container();
    const auto &provider = wordbookBookHaveUnitProvider(*book.autoId);
    if (!container.exists(provider))
        return {};
    const auto units = container.read(provider);
    const BookHaveUnitBean *known = units.valueOrNull();
    return known ? *known : BookHaveUnitBean{};
}

void WordbookTabActions::openCourseStudy()
{
    if (WordbookTabService *tabs = service())
        tabs->openCourseStudy(view(), currentBook(), courseData());
}

void WordbookTabActions::openCourseCard()
{
    // Read once and used for both the check and the opening, so the study opens with the very data
    // that passed the check.
    const BookHaveUnitBean units = courseData();
    const auto &titles = units.titleDataList;
    // Only the first title counts: a list whose first name is empty shows the toast even if its
    // second title has a name.
    const bool named = titles && !titles->empty() && !titles->front().titleName.value_or(QString()).isEmpty();
    if (!named) {
        core::AppToast::show(QStringLiteral("暂无资源"));
        return;
    }
    if (WordbookTabService *tabs = service())
        tabs->openCourseStudy(view(), currentBook(), units);
}

void WordbookTabActions::openUnitReview()
{
    if (WordbookTabService *tabs = service())
        tabs->openUnitReview(view(), currentBook());
}

void WordbookTabActions::openUnitStudy()
{
    runUnitStudy();
}

QCoro::Task<void> WordbookTabActions::runUnitStudy()
{
    WordbookTabService *tabs = service();
    if (!tabs)
        co_return;
    // This element can be destroyed while the study is opening, so the signal after the wait goes
    // through the guard.
    QPointer<WordbookTabActions> self(this);
    // A QCoro task runs at once up to its first suspension, so the service has already begun when
    // the first busyChanged makes QML read isBusy again. The second signal makes it read the value
    // after the opening has ended.
    auto opening = tabs->openUnitStudy(view(), currentBook());
    emit busyChanged();
    co_await std::move(opening);
    if (self)
        emit self->busyChanged();
}

void WordbookTabActions::openLearningRecord(int tabIndex)
{
    if (WordbookTabService *tabs = service())
        tabs->openLearningRecord(view(), currentBook(), tabIndex);
}

void WordbookTabActions::openHeatmap()
{
    if (WordbookTabService *tabs = service())
        tabs->openHeatmap(view(), currentBook());
}

void WordbookTabActions::clearRecord()
{
    if (WordbookTabService *tabs = service())
        tabs->clearRecord(view());
}

void WordbookTabActions::exerciseItemClick(int exerciseId)
{
    if (WordbookTabService *tabs = service())
        tabs->exerciseItemClick(view(), exerciseId);
}

void WordbookTabActions::openFavorites()
{
    exerciseItemClick(WordbookTabService::kFavoritesExerciseId);
}

void WordbookTabActions::openExport()
{
    exerciseItemClick(kTabActionsExportExercise);
}

void WordbookTabActions::openStudyPlan()
{
    if (WordbookTabService *tabs = service())
        tabs->openStudyPlan(view());
}

void WordbookTabActions::openGameLobby()
{
    if (WordbookTabService *tabs = service())
        tabs->openGameLobby(view());
}

void WordbookTabActions::handleProfileTap(QQuickItem *anchor)
{
    if (WordbookTabService *tabs = service())
        tabs->handleProfileTap(view(), anchor);
}

void WordbookTabActions::openSelectBook()
{
    if (WordbookTabService *tabs = service())
        tabs->openPage(router::SelectTextbookParams{}.toLocation(router::SelectTextbookParams::path()));
}

void WordbookTabActions::openWordSearch()
{
    if (WordbookTabService *tabs = service())
        tabs->openPage(QStringLiteral("/wordbook/search"));
}

void WordbookTabActions::resolvePromotionSource()
{
    runPromotionStep();
}

QCoro::Task<void> WordbookTabActions::runPromotionStep()
{
    QPointer<WordbookTabActions> self(this);
    // The view is taken once, before the wait. If view() names another item later, the step still
    // belongs to the one it began with, and its end is reported only if that item still exists.
    QPointer<QQuickItem> shown(view());
    WordbookTabService *tabs = service();
    // Without a service the step counts as finished, and promotionResolved is emitted without a
    // wait, so whoever waits for the signal is not held up.
    if (tabs) {
        try {
            auto resolving = tabs->resolvePromotionSource(shown);
            co_await std::move(resolving);
        } catch (...) {
            core::AppLog::warning(QStringLiteral("首页推广初始化失败：") + core::errorTypeName(std::current_exception()));
        }
    }
    if (self && shown)
        emit self->promotionResolved();
}

} // namespace movra::features::wordbook

#include "moc_wordbook_tab_actions.cpp"
