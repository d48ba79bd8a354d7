/*
 * Bridges the textbook catalogue state to QML and runs the page's tap, sheet and photo flows. A
 * subscription to the controller of the current type feeds onState, which refreshes the tab names,
 * the revision and the tab controller before it signals the new state; the getters read that state
 * afresh through shown(). Taps go the other way, through controller(), and come back as state
 * changes. Flows that touch the page after a wait guard it with a QPointer, tested before any
 * member is read.
 */
#include "features/wordbook/select_textbook/select_textbook_page.h"

#include "features/wordbook/select_textbook/recognized_books.h"
#include "platform/state/engine_container.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/auth/auth_notifier.h"
#include "core/logger/app_log.h"
#include "core/toast/app_toast.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"
#include "router/wordbook_params.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/tab_controller.h"

#include <QUrl>

namespace movra::features::wordbook {

namespace {

constexpr const char *kSelectTextbookQmlFolder = "qrc:/qt/qml/Movra/Features/Wordbook/SelectTextbook/qml/";

QUrl selectTextbookQml(const char *file)
{
    return QUrl(QString::fromLatin1(kSelectTextbookQmlFolder) + QString::fromLatin1(file));
}

// The pointer is borrowed from the state, so it must not be kept across a wait or a call that may
// publish a new state. Null stands for an index out of range.
const BookStageResultBean *selectTextbookStage(const SelectTextbookState &state, int index)
{
    // The sign is tested before the cast: -1 as std::size_t would become a huge index.
    if (index < 0 || index >= static_cast<int>(state.tabList.size()))
        return nullptr;
    return &state.tabList[static_cast<std::size_t>(index)];
}

// Stages of type 2 carry their books directly in sefBookList; other stages carry them one level
// down, in the editions of bookTypeList.
bool selectTextbookOwnBooks(const BookStageResultBean &stage)
{
    return stage.stageType == 2;
}

// The books a stage shows for an edition: its own books, or the edition's.
const std::vector<TextbookEnglishBean> *selectTextbookBooks(const BookStageResultBean &stage, int editionIndex)
{
    // editionIndex is ignored here, so -1 is fine for a stage with its own books.
    if (selectTextbookOwnBooks(stage))
        return stage.sefBookList ? &*stage.sefBookList : nullptr;
    if (!stage.bookTypeList || editionIndex < 0 || editionIndex >= static_cast<int>(stage.bookTypeList->size()))
        return nullptr;
    const auto &books = (*stage.bookTypeList)[static_cast<std::size_t>(editionIndex)].bookList;
    return books ? &*books : nullptr;
}

QVariantMap selectTextbookBookCard(const TextbookEnglishBean &book)
{
    // Ids cross to QML as double, the number type of JavaScript, which is exact up to 2^53. A
    // missing autoId becomes an invalid QVariant rather than -1, so such a card does not match the
    // -1 that selectAutoId gives when no book is current.
    return {{QStringLiteral("autoId"), book.autoId ? QVariant(double(*book.autoId)) : QVariant()},
            {QStringLiteral("bookName"), book.bookName.value_or(QString())},
            {QStringLiteral("bookDesc"), book.bookDesc.value_or(QString())},
            {QStringLiteral("bookCover"), book.bookCover.value_or(QString())},
            {QStringLiteral("wordsNum"), double(book.wordsNum.value_or(0))}};
}

} // namespace

SelectTextbookPage::SelectTextbookPage(QObject *parent) : QObject(parent) {}

SelectTextbookPage::~SelectTextbookPage() = default;

// Subscribes at once, without waiting for componentComplete(), using whatever type is set by then.
void SelectTextbookPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

platform::Container *SelectTextbookPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void SelectTextbookPage::setType(const QString &type)
{
    // typeSet_ lets a first call with an empty type through, which would otherwise equal the
    // initial type_ and raise no signal.
    if (typeSet_ && type == type_)
        return;
    type_ = type;
    typeSet_ = true;
    emit typeChanged();
    // Before completion the type is only stored; componentComplete() then subscribes once with the
    // final value instead of first loading the catalogue of an empty type.
    if (completed_)
        watch();
}

void SelectTextbookPage::setView(QQuickItem *view)
{
    if (view == view_)
        return;
    view_ = view;
    // Remembered apart from view_, because the QPointer turns null by itself when the item is
    // destroyed; stillShown() needs to tell that from a page that never had a view.
    viewGiven_ = view != nullptr;
    emit viewChanged();
}

void SelectTextbookPage::componentComplete()
{
    completed_ = true;
    watch();
}

void SelectTextbookPage::watch()
{
    // Drops the old subscription first, so that without a container the page reads as having no
    // data.
    state_ = {};
    platform::Container *scope = container();
    if (!scope)
        return;
    state_ = scope->listen(selectTextbookControllerProvider(type_),
                           [this](const platform::AsyncValue<SelectTextbookState> &previous,
                                  const platform::AsyncValue<SelectTextbookState> &) { onState(&previous); });
    // Takes in the state as it stands now. With no previous value, any data already there counts
    // as a new catalogue.
    onState(nullptr);
}

void SelectTextbookPage::onState(const platform::AsyncValue<SelectTextbookState> *previous)
{
    const SelectTextbookState *next = shown();
    const SelectTextbookState *before = previous ? previous->valueOrNull() : nullptr;
    // Only a changed tab list or top image counts as a new catalogue. A change of tab, edition or
    // the selecting flag leaves the revision alone, so views don't fetch all their books again for
    // it.
    if (next && (!before || before->tabList != next->tabList || before->topImage != next->topImage)) {
        tabNames_.clear();
        for (const BookStageResultBean &stage : next->tabList)
            tabNames_.append(stage.name.value_or(QString()));
        ++revision_;
        emit catalogueChanged();
    }
    // Runs before stateChanged, so handlers of that signal find a tab controller that already fits
    // the new tab count and index.
    syncTabs();
    emit stateChanged();
}

// Keeps the tab controller in step with the state in both directions. It is replaced only when the
// number of stages changes; a new catalogue with as many stages reuses it.
void SelectTextbookPage::syncTabs()
{
    const SelectTextbookState *state = shown();
    if (!state || state->tabList.empty())
        return;
    const int length = static_cast<int>(state->tabList.size());
    if (!tabs_ || tabs_->length() != length) {
        tabs_ = shared::replaceTabController(length, tabs_, this, 0, [this](int index) {
            const SelectTextbookState *current = shown();
            // Breaks the loop between the two sides: when the state moves to tab 2 and
            // syncTabIndex moves the controller there, index equals tabCurrentIndex and no second
            // selectTab follows. A swipe by the user differs and is passed on.
            if (current && index != current->tabCurrentIndex)
                selectTab(index);
        });
        emit tabControllerChanged();
    }
    shared::syncTabIndex(*tabs_, state->tabCurrentIndex);
}

// Null while there is no subscription or no data. The pointer goes into the subscription's value,
// so callers read it again after anything that may change the state.
const SelectTextbookState *SelectTextbookPage::shown() const
{
    if (!state_.isActive())
        return nullptr;
    return state_.read().valueOrNull();
}

// Gives no controller without an active subscription, so the page does not drive a catalogue it
// isn't listening to.
SelectTextbookController *SelectTextbookPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !state_.isActive())
        return nullptr;
    return &scope->read(selectTextbookControllerProvider(type_).notifier());
}

shared::QmlAsyncValue SelectTextbookPage::status() const
{
    if (!state_.isActive())
        return {};
    // Only the stage count is put into the value; the books are fetched per stage through stageAt
    // and booksOf instead of being converted on every state change.
    return shared::QmlAsyncValue::from(state_.read(), [](const SelectTextbookState &state) {
        return QVariant(QVariantMap{{QStringLiteral("stageCount"), static_cast<int>(state.tabList.size())}});
    });
}

QString SelectTextbookPage::topImage() const
{
    const SelectTextbookState *state = shown();
    return state ? state->topImage.value_or(QString()) : QString();
}

int SelectTextbookPage::tabCurrentIndex() const
{
    const SelectTextbookState *state = shown();
    return state ? state->tabCurrentIndex : 0;
}

int SelectTextbookPage::activeIndex() const
{
    const SelectTextbookState *state = shown();
    return state ? state->activeIndex : 0;
}

double SelectTextbookPage::selectAutoId() const
{
    const SelectTextbookState *state = shown();
    return state && state->selectAutoId ? double(*state->selectAutoId) : -1.0;
}

bool SelectTextbookPage::selecting() const
{
    const SelectTextbookState *state = shown();
    return state && state->selecting;
}

QVariantMap SelectTextbookPage::stageAt(int stageIndex) const
{
    const SelectTextbookState *state = shown();
    const BookStageResultBean *stage = state ? selectTextbookStage(*state, stageIndex) : nullptr;
    if (!stage)
        return {};
    QStringList editions;
    // A stage with its own books reports no editions, even if the server sent some along.
    if (!selectTextbookOwnBooks(*stage) && stage->bookTypeList) {
        for (const BookTypeResultBean &edition : *stage->bookTypeList)
            editions.append(edition.typeName.value_or(QString()));
    }
    return {{QStringLiteral("name"), stage->name.value_or(QString())},
            {QStringLiteral("id"), double(stage->id.value_or(0))},
            {QStringLiteral("ownBooks"), selectTextbookOwnBooks(*stage)},
            {QStringLiteral("editions"), editions}};
}

QVariantList SelectTextbookPage::booksOf(int stageIndex, int editionIndex) const
{
    const SelectTextbookState *state = shown();
    const BookStageResultBean *stage = state ? selectTextbookStage(*state, stageIndex) : nullptr;
    const std::vector<TextbookEnglishBean> *books = stage ? selectTextbookBooks(*stage, editionIndex) : nullptr;
    QVariantList cards;
    if (!books)
        return cards;
    cards.reserve(static_cast<qsizetype>(books->size()));
    for (const TextbookEnglishBean &book : *books)
        cards.append(selectTextbookBookCard(book));
    return cards;
}

void SelectTextbookPage::selectTab(int index)
{
    if (SelectTextbookController *notifier = controller())
        notifier->selectTab(index);
}

void SelectTextbookPage::tapEdition(int index)
{
    SelectTextbookController *notifier = controller();
    if (!notifier || !shown())
        return;
    // selectFilter does not check the index, so a wrong one is caught later by the range check in
    // openBookSheetNow.
    notifier->selectFilter(index);
    // Read again, because selectFilter may have replaced the state that an earlier pointer led to.
    const SelectTextbookState *state = shown();
    // Tab indexes count from 0, so 1 is the second tab and 2 the third.
    const int sheetTab = planMode() ? 2 : 1;
    if (state && state->tabCurrentIndex == sheetTab)
        openBookSheetNow();
}

QCoro::Task<void> SelectTextbookPage::openBookSheetNow()
{
    const SelectTextbookState *state = shown();
    const BookStageResultBean *stage = state ? selectTextbookStage(*state, state->tabCurrentIndex) : nullptr;
    if (!stage || !stage->bookTypeList || state->activeIndex < 0 ||
        state->activeIndex >= static_cast<int>(stage->bookTypeList->size()))
        co_return;
    const BookTypeResultBean &edition = (*stage->bookTypeList)[static_cast<std::size_t>(state->activeIndex)];
    // Everything taken from the state is copied into the properties before the wait, since edition
    // points into a state that can change while the sheet is open.
    const QVariantMap properties{{QStringLiteral("page"), QVariant::fromValue<QObject *>(this)},
                                 {QStringLiteral("stageIndex"), state->tabCurrentIndex},
                                 {QStringLiteral("classifyIndex"), state->activeIndex},
                                 {QStringLiteral("title"), edition.typeName.value_or(QString())}};
    shared::DialogOptions options;
    options.opener = view_;
    options.routeName = QStringLiteral("BookSheetContent");
    QPointer<SelectTextbookPage> self(this);
    // tapEdition drops the task, so a failure would reach nobody; it is logged here instead.
    try {
        auto showing = shared::AppDialogs::show(selectTextbookQml("BookSheetContent.qml"), properties, options);
        co_await std::move(showing);
    } catch (...) {
        if (self)
            core::AppLog::error(QStringLiteral("教材列表无法打开"), std::current_exception());
    }
}

bool SelectTextbookPage::isLoggedIn() const
{
    platform::Container *scope = container();
    return scope && scope->read(core::authProvider).isLoggedIn;
}

bool SelectTextbookPage::stillShown() const
{
    // Call this only once the page itself is known to live, since it reads members. A page that
    // was never given a view counts as shown as long as its subscription is active.
    return state_.isActive() && (!viewGiven_ || view_);
}

void SelectTextbookPage::tapBook(int stageIndex, int classifyIndex, int bookIndex)
{
    tapBookNow(stageIndex, classifyIndex, bookIndex);
}

// Sends the choice to the controller and, once it is confirmed, shows a toast and leaves. The
// indexes are resolved against the state at the time of the tap, before the first wait for the
// server.
QCoro::Task<void> SelectTextbookPage::tapBookNow(int stageIndex, int classifyIndex, int bookIndex)
{
    platform::Container *scope = container();
    const SelectTextbookState *state = shown();
    if (!scope || !state)
        co_return;
    QPointer<SelectTextbookPage> self(this);
    // After the login prompt the tap ends here; the book is not chosen on the user's behalf, and a
    // new tap is needed.
    if (!isLoggedIn()) {
        const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
        if (hooks.showLoginPrompt) {
            auto prompting = hooks.showLoginPrompt(view_ ? static_cast<QObject *>(view_.data()) : this);
            co_await std::move(prompting);
        }
        co_return;
    }
    const BookStageResultBean *stage = selectTextbookStage(*state, stageIndex);
    const std::vector<TextbookEnglishBean> *books = stage ? selectTextbookBooks(*stage, classifyIndex) : nullptr;
    if (!books || bookIndex < 0 || bookIndex >= static_cast<int>(books->size()))
        co_return;
    // Copied, because books and stage point into the state, which selectBook may replace while it
    // runs.
    const TextbookEnglishBean book = (*books)[static_cast<std::size_t>(bookIndex)];
    const qint64 topId = stage->id.value_or(0);
    // Not null here: a container was found, and shown() gave data, which needs an active
    // subscription.
    SelectTextbookController *notifier = controller();
    // Held until the coroutine ends, so it spans the whole request even if the page and its
    // subscription go away meanwhile.
    const auto keep = notifier->retain();
    bool chosen = false;
    bool failed = false;
    try {
        auto choosing = notifier->selectBook(book, selectTextbookOwnBooks(*stage) ? -1 : classifyIndex, topId);
        chosen = co_await std::move(choosing);
    } catch (...) {
        // Only recorded here, so that failure and success share the check below and no toast
        // appears for a page that has gone.
        failed = true;
        core::AppLog::debug(QStringLiteral("选择教材失败"));
    }
    if (!self || !stillShown())
        co_return;
    if (failed) {
        core::AppToast::show(QStringLiteral("选择失败，请稍后重试"));
        co_return;
    }
    // False means another choice was still running; that one reports its own result, so this tap
    // stays silent.
    if (!chosen)
        co_return;
    core::AppToast::show(QStringLiteral("选择成功"));
    co_await leaveAfterChoice();
}

QCoro::Task<void> SelectTextbookPage::leaveAfterChoice()
{
    platform::Container *scope = container();
    if (!scope)
        co_return;
    auto router = scope->read(router::appRouterProvider);
    if (!router)
        co_return;
    if (planMode()) {
        // If the plan page is not in the stack, the loop ends when nothing more can be popped. The
        // cap of 64 steps ends it even if popping never gets there.
        const QString plan = QString::fromLatin1(kPlanPath);
        // Pops the sheet and the pages above the study plan page.
        for (int step = 0; step < 64 && router->canPop() && router->currentMatchedLocation() != plan; ++step)
            router->pop();
        co_return;
    }
    co_await router::navigate(*router, router::NavMode::go, QString::fromLatin1(kHomePath));
}

void SelectTextbookPage::openHistory()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    if (!isLoggedIn()) {
        const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
        if (hooks.showLoginPrompt)
            hooks.showLoginPrompt(view_ ? static_cast<QObject *>(view_.data()) : this);
        return;
    }
    if (auto router = scope->read(router::appRouterProvider))
        router->open(QString::fromLatin1(kHistoryPath));
}

void SelectTextbookPage::openPhotoTutorial()
{
    openPhotoTutorialNow();
}

QCoro::Task<void> SelectTextbookPage::openPhotoTutorialNow()
{
    if (tutorialShown_)
        co_return;
    // Set before the wait and cleared after it on failure too, since the catch falls through with
    // an empty answer; otherwise the tutorial could not be opened again.
    tutorialShown_ = true;
    QPointer<SelectTextbookPage> self(this);
    shared::DialogOptions options;
    options.opener = view_;
    options.barrierDismissible = false;
    std::optional<QVariant> answer;
    try {
        auto showing = shared::AppDialogs::show(selectTextbookQml("CarameDialog.qml"), {}, options);
        answer = co_await std::move(showing);
    } catch (...) {
        core::AppLog::error(QStringLiteral("拍照识别教程无法打开"), std::current_exception());
    }
    if (!self)
        co_return;
    tutorialShown_ = false;
    // Closing the dialog in any way that does not answer "start" ends the flow without a photo
    // search.
    if (!stillShown() || !answer || answer->toString() != QLatin1String("start"))
        co_return;
    co_await searchByPhotoNow();
}

void SelectTextbookPage::setRecognizing(bool recognizing)
{
    if (recognizing == recognizing_)
        return;
    recognizing_ = recognizing;
    emit recognizingChanged();
}

// Picks a photo, has it recognized, stores the books found and opens the result page. Having no
// picker hook is treated like a cancelled pick.
QCoro::Task<void> SelectTextbookPage::searchByPhotoNow()
{
    platform::Container *scope = container();
    if (!scope || !shown())
        co_return;
    QPointer<SelectTextbookPage> self(this);
    const SelectTextbookPageHooks hooks = scope->read(selectTextbookPageHooksProvider);
    std::optional<QString> path;
    if (hooks.pickPhoto) {
        auto picking = hooks.pickPhoto(view_ ? QPointer<QObject>(view_.data()) : QPointer<QObject>(this));
        path = co_await std::move(picking);
    }
    // The order matters: self must be tested before stillShown(), which reads members of the page.
    if (!path || !self || !stillShown())
        co_return;
    // Fetched only after the picker closes, so it belongs to the subscription that is active now.
    SelectTextbookController *notifier = controller();
    if (!notifier)
        co_return;
    const auto keep = notifier->retain();
    setRecognizing(true);
    BookSearchResult found;
    try {
        auto searching = notifier->recognizeBook(*path);
        found = co_await std::move(searching);
    } catch (...) {
        core::AppLog::debug(QStringLiteral("拍照找书失败"));
        if (self) {
            // Cleared even when the view is gone, as long as the object lives; only the toast
            // depends on the page still being shown.
            setRecognizing(false);
            if (stillShown())
                core::AppToast::show(QStringLiteral("上传或识别失败，请稍后重试"));
        }
        co_return;
    }
    if (!self)
        co_return;
    setRecognizing(false);
    if (!stillShown())
        co_return;
    if (found.books.empty()) {
        core::AppToast::show(QStringLiteral("暂未找到相关书籍"));
        co_return;
    }
    // The books are stored before the route is pushed, so the result page finds them when it
    // opens. The list is moved out, but imageUrl is left intact for the route parameters below.
    scope->read(recognizedBooksProvider.notifier()).set(std::move(found.books), found.imageUrl);
    if (auto router = scope->read(router::appRouterProvider)) {
        router::TextbookRecognitionResultParams params;
        params.imgUrl = found.imageUrl;
        params.push(*router);
    }
}

void SelectTextbookPage::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(selectTextbookControllerProvider(type_));
}

} // namespace movra::features::wordbook

#include "moc_select_textbook_page.cpp"
