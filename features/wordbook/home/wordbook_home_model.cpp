/*
 * Turns provider states into small view structs, each compared with its predecessor so that an
 * unchanged group sends no signal. start() subscribes to the home controller, the switches and the
 * plan, then reads each once. A change in the home view leads to followBook(), which moves the
 * per-book subscriptions to the current book and reads the section and course groups again. The
 * refresh calls go the other way, to the controller's notifier.
 */
#include "features/wordbook/home/wordbook_home_model.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_context.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_controller.h"
#include "features/wordbook/word_kit/presentation/providers/wordbook_home_providers.h"

#include "core/config/all_config_bean.h"
#include "core/network/api/all_config_controller.h"
#include "core/network/network_error_texts.h"

#include <QJSValue>
#include <QPointer>

namespace movra::features::wordbook {

namespace {

QVariantMap homeModelBookMap(const TextbookEnglishBean &book)
{
    QVariantMap map;
    // Absent fields become 0 or an empty string, so the four keys are present in the map whatever
    // the bean holds.
    map.insert(QStringLiteral("autoId"), book.autoId.value_or(0));
    map.insert(QStringLiteral("bookName"), book.bookName.value_or(QString()));
    map.insert(QStringLiteral("bookCover"), book.bookCover.value_or(QString()));
    map.insert(QStringLiteral("wordsNum"), book.wordsNum.value_or(0));
    return map;
}

QVariant homeModelPlanVariant(const WordbookPlanData &data)
{
    QVariantMap map;
    if (data.learning)
        map.insert(QStringLiteral("learning"), data.learning->toVariantMap());
    if (data.review)
        map.insert(QStringLiteral("review"), data.review->toVariantMap());
    return map;
}

// The callbacks are optional: a default QJSValue is undefined, hence not callable, and is skipped.
void homeModelCall(QJSValue callback, const QJSValueList &arguments = {})
{
    if (callback.isCallable())
        callback.call(arguments);
}

} // namespace

WordbookHomeModel::WordbookHomeModel(QObject *parent) : QObject(parent)
{
    // Matches what readSection() builds when no book is followed, so reading without a book
    // compares equal and sends no signal.
    section_.reviewLabel = QStringLiteral("暂无复习");
}

WordbookHomeModel::~WordbookHomeModel() = default;

void WordbookHomeModel::setContainer(platform::Container *container)
{
    container_ = container;
}

platform::Container *WordbookHomeModel::container() const
{
    if (container_)
        return container_;
    WordbookHomeContext *context = WordbookHomeContext::of(this);
    return context ? &context->container() : nullptr;
}

void WordbookHomeModel::componentComplete()
{
    start();
}

void WordbookHomeModel::start()
{
    platform::Container *scope = container();
    // Without a container started_ stays false; once it is set, a repeated call cannot subscribe
    // twice.
    if (started_ || !scope)
        return;
    started_ = true;
    homeSub_ = scope->listen(wordbookHomeControllerProvider,
                             [this](const platform::AsyncValue<WordbookHomeState> &) { readHome(); });
    configSub_ = scope->listen(core::allConfigControllerProvider,
                               [this](const platform::AsyncValue<core::AllConfigBean> &) { readConfig(); });
    planSub_ = scope->listen(wordbookPlanDataProvider,
                             [this](const platform::AsyncValue<WordbookPlanData> &) { readPlan(); });
    // The first reads take over whatever state the providers already hold.
    readHome();
    readConfig();
    readPlan();
}

void WordbookHomeModel::setWantsSelfBook(bool wants)
{
    if (wantsSelfBook_ == wants)
        return;
    wantsSelfBook_ = wants;
    emit wantsSelfBookChanged();
    followBook();
}

void WordbookHomeModel::readHome()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    const auto &state = scope->read(wordbookHomeControllerProvider);
    HomeView next;
    // An error counts only once loading has ended. During a retry after a failure the view shows
    // no error, and the stage then depends on whether the state still carries a value.
    next.hasError = state.hasError() && !state.isLoading();
    if (next.hasError)
        next.error = shared::asyncFailure(state.error());
    const WordbookHomeState *home = next.hasError ? nullptr : state.valueOrNull();
    next.hasStage = home != nullptr;
    if (home && home->stage.textbookEnglish) {
        next.hasBook = true;
        next.book = homeModelBookMap(*home->stage.textbookEnglish);
        next.params = wordbookHomeParamsOf(*home->stage.textbookEnglish);
    }
    if (next == home_)
        return;
    home_ = std::move(next);
    emit homeChanged();
    // Must run after home_ is replaced, since followBook() takes the book from it. If only the
    // book's name or cover changed, the parameters are equal and nothing is subscribed again.
    followBook();
}

void WordbookHomeModel::readConfig()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    const auto &switches = scope->read(core::allConfigControllerProvider);
    const core::AllConfigBean *loaded = switches.hasError() ? nullptr : switches.valueOrNull();
    // A failed or unloaded switch is passed on as nullopt, leaving the default to showsIndexPk().
    const bool shows = core::AllConfigBean::showsIndexPk(loaded ? std::optional(*loaded) : std::nullopt);
    if (shows == showGameEntry_)
        return;
    showGameEntry_ = shows;
    emit configChanged();
}

void WordbookHomeModel::followBook()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    // The self-textbook flag needs both the layout's wish and a book with parameters, so followed_
    // holds a value wherever selfBook is true below.
    const bool selfBook = wantsSelfBook_ && home_.params.has_value();
    if (followed_ == home_.params && followedSelfBook_ == selfBook)
        return;
    // Only a different book replaces these subscriptions. When just wantsSelfBook_ flips, they
    // stay and the self-textbook one alone is renewed.
    if (followed_ != home_.params) {
        followed_ = home_.params;
        // Assigning empty subscriptions first means that a change to no book leaves none from the
        // previous one.
        bookInfoSub_ = {};
        reviewSub_ = {};
        courseSub_ = {};
        selfBookSub_ = {};
        if (followed_) {
            bookInfoSub_ = scope->listen(wordbookHomeBookInfoProvider(*followed_),
                                         [this](const platform::AsyncValue<std::optional<HomeBookInfoBean>> &) {
                                             readSection();
                                         });
            reviewSub_ = scope->listen(wordbookTodayReviewProvider(*followed_),
                                       [this](const platform::AsyncValue<std::optional<TodayHomeReviewBean>> &) {
                                           readSection();
                                       });
            courseSub_ = scope->listen(wordbookBookHaveUnitProvider(followed_->bookId),
                                       [this](const platform::AsyncValue<BookHaveUnitBean> &) { readCourse(); });
        }
    }
    // Set before readCourse() below, which uses it to decide whether to read the self-textbook
    // provider.
    followedSelfBook_ = selfBook;
    selfBookSub_ = {};
    if (selfBook) {
        selfBookSub_ = scope->listen(wordbookShowSelfBookProvider(followed_->bookId),
                                     [this](const platform::AsyncValue<ShowSelfBookBean> &) { readCourse(); });
    }
    readSection();
    readCourse();
}

void WordbookHomeModel::readSection()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    SectionView next;
    next.reviewLabel = QStringLiteral("暂无复习");
    if (followed_) {
        const auto &info = scope->read(wordbookHomeBookInfoProvider(*followed_));
        // Ready means that the first load is over, even by an error; the counts then stay 0 if
        // there is no value.
        next.ready = !isInitialLoading(info);
        if (const auto *counts = info.valueOrNull(); counts && *counts) {
            next.learned = static_cast<int>((*counts)->studyNum.value_or(0));
            next.mastered = static_cast<int>((*counts)->masterNum.value_or(0));
        }
        const auto &review = scope->read(wordbookTodayReviewProvider(*followed_));
        // A missing review, a missing dayTab and a dayTab of 0 all keep the default label.
        if (const auto *today = review.valueOrNull(); today && *today && (*today)->dayTab.value_or(0) != 0)
            next.reviewLabel = QStringLiteral("单元复习");
    }
    if (next == section_)
        return;
    section_ = std::move(next);
    emit bookSectionChanged();
}

void WordbookHomeModel::readPlan()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    shared::QmlAsyncValue next = shared::QmlAsyncValue::from(scope->read(wordbookPlanDataProvider), homeModelPlanVariant);
    if (next == plan_)
        return;
    plan_ = std::move(next);
    emit planChanged();
}

void WordbookHomeModel::readCourse()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    CourseView next;
    if (followed_) {
        const auto &units = scope->read(wordbookBookHaveUnitProvider(followed_->bookId));
        next.ready = !isInitialLoading(units);
        if (const BookHaveUnitBean *known = units.valueOrNull()) {
            next.data = known->toVariantMap();
            next.banner = known->showsCourseStudy();
        }
        // The provider is read only while the flag is followed, so layouts that do not want it
        // never ask for it from here.
        if (followedSelfBook_) {
            const auto &flag = scope->read(wordbookShowSelfBookProvider(followed_->bookId));
            const ShowSelfBookBean *known = flag.valueOrNull();
            // Exactly 1 shows the entry; an absent flag counts as 0 and hides it.
            next.selfBook = known && known->showSelfBook.value_or(0) == 1;
        }
    }
    if (next == course_)
        return;
    course_ = std::move(next);
    emit courseChanged();
}

void WordbookHomeModel::refresh(const QJSValue &resolve, const QJSValue &reject)
{
    runRefresh(resolve, reject);
}

// The callbacks are taken by value because the coroutine outlives the call to refresh(): its frame
// keeps its own copies while it is suspended, where references could dangle.
QCoro::Task<void> WordbookHomeModel::runRefresh(QJSValue resolve, QJSValue reject)
{
    platform::Container *scope = container();
    if (!scope) {
        // With nothing to refresh the call still resolves, so a waiting caller is not left
        // hanging.
        homeModelCall(resolve);
        co_return;
    }
    // The model may be destroyed while the refresh is awaited. The guarded pointer turns null
    // then, and neither callback is called.
    QPointer<WordbookHomeModel> self(this);
    try {
        auto refreshing = scope->read(wordbookHomeControllerProvider.notifier()).refresh();
        co_await std::move(refreshing);
    } catch (...) {
        if (self)
            homeModelCall(reject, {QJSValue(core::userFacingErrorMessage(std::current_exception()))});
        co_return;
    }
    if (self)
        homeModelCall(resolve);
}

void WordbookHomeModel::refreshBookInfo()
{
    // Checking exists() first avoids creating the controller merely to refresh it.
    if (platform::Container *scope = container(); scope && scope->exists(wordbookHomeControllerProvider))
        scope->read(wordbookHomeControllerProvider.notifier()).refreshBookInfo();
}

void WordbookHomeModel::refreshPlanInfo()
{
    if (platform::Container *scope = container(); scope && scope->exists(wordbookHomeControllerProvider))
        scope->read(wordbookHomeControllerProvider.notifier()).refreshPlanInfo();
}

} // namespace movra::features::wordbook

#include "moc_wordbook_home_model.cpp"
