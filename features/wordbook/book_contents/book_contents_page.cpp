/*
 * Connects the QML screen to the book contents controller. Route parameters select the provider to
 * watch; each change it reports is turned into a header map and list rows, and stateChanged tells
 * QML. The raw beans are stored next to the row models in the same order, so a row index from QML
 * finds the ids the rows leave out. Taps either open a location or go to the controller, whose
 * changes come back through the same subscription. Nothing is watched before componentComplete,
 * and without an active subscription the calls that need the controller do nothing.
 */
#include "features/wordbook/book_contents/book_contents_page.h"

#include "features/wordbook/book_contents/book_contents_controller.h"
#include "features/wordbook/book_contents/book_contents_navigation.h"
#include "features/wordbook/book_contents/book_contents_page_hooks.h"
#include "features/wordbook/book_contents/disclaimer_rich_text.h"

#include "platform/state/engine_container.h"

#include "shared/widgets/dialogs/ai_use_tips_dialog.h"

#include "core/toast/app_toast.h"
#include "router/app_router_provider.h"
#include "router/nav_mode.h"

#include "platform/state/container.h"

#include <QJSEngine>
#include <QPointer>
#include <QQuickItem>

namespace movra::features::wordbook::book_contents {

namespace {

// A missing value becomes an invalid QVariant, which QML sees as undefined, so it stays distinct
// from an empty text.
QVariant bookContentsOptionalText(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// Keeps a missing count distinct from a real 0 in QML.
QVariant bookContentsOptionalNumber(const std::optional<qint64> &number)
{
    return number ? QVariant(*number) : QVariant();
}

// Missing values take three forms here: most texts become empty, the counts, startNum and
// collectStatus stay undefined, and the editing indexes become -1, because 0 is already the first
// row. The keys are what QML reads, and submitBookName also looks up "bookName".
QVariantMap bookContentsHeaderOf(const BookContentsState &s)
{
    return {{QStringLiteral("bookCover"), s.bookCover.value_or(QString())},
            {QStringLiteral("bookName"), s.bookName.value_or(QString())},
            {QStringLiteral("bookVersionName"), s.bookVersionName.value_or(QString())},
            {QStringLiteral("uploadUser"), s.uploadUser.value_or(QString())},
            {QStringLiteral("uploadDesc"), s.uploadDesc.value_or(QString())},
            {QStringLiteral("collectStatus"), bookContentsOptionalNumber(s.collectStatus)},
            {QStringLiteral("bottomText"), s.bottomText.value_or(QString())},
            {QStringLiteral("editShow"), s.editShow},
            {QStringLiteral("editingUnitIndex"), s.editingUnitIndex.value_or(-1)},
            {QStringLiteral("pageEditingUnitIndex"), s.pageEditingUnitIndex.value_or(-1)},
            {QStringLiteral("pageEditingPageIndex"), s.pageEditingPageIndex.value_or(-1)},
            {QStringLiteral("chapterNum"), bookContentsOptionalNumber(s.chapterNum)},
            {QStringLiteral("startNum"), bookContentsOptionalText(s.startNum)},
            {QStringLiteral("wordNum"), bookContentsOptionalNumber(s.wordNum)},
            {QStringLiteral("clickNum"), bookContentsOptionalNumber(s.clickNum)},
            {QStringLiteral("hasMore"), s.hasMore},
            {QStringLiteral("loadingMore"), s.loadingMore},
            {QStringLiteral("unitCount"), static_cast<int>(s.unitList.size())},
            {QStringLiteral("selfUnitCount"), static_cast<int>(s.selfUnitList.size())},
            {QStringLiteral("chapterCount"), static_cast<int>(s.catalogueList.size())}};
}

// Rows carry only what is drawn; tapUnit finds the unit's id by index in unitBeans_.
std::vector<QVariantMap> bookContentsUnitRows(const std::vector<shared::UnitInfoBean> &units)
{
    std::vector<QVariantMap> rows;
    for (const auto &unit : units)
        rows.push_back({{QStringLiteral("unitName"), unit.unitName.value_or(QString())}});
    return rows;
}

std::vector<QVariantMap> bookContentsSelfUnitRows(const std::vector<shared::BookUnitPageBean> &units)
{
    std::vector<QVariantMap> rows;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto &unit = units[i];
        QVariantList pages;
        // value_or returns a list by value, and the range-for keeps that temporary alive for the
        // whole loop.
        for (const auto &page : unit.bookPageDtoList.value_or(std::vector<shared::BookPageBean>{}))
            pages.append(QVariantMap{{QStringLiteral("pageName"), page.pageName.value_or(QString())}});
        // The key is the server's id, or the position when there is none: a unit without an id at
        // index 2 gets "2", and that key belongs to the place, not to the unit, once units move.
        const QString key = unit.unitId ? QString::number(*unit.unitId) : QString::number(i);
        rows.push_back({{QStringLiteral("unitKey"), key},
                        {QStringLiteral("unitName"), unit.unitName.value_or(QString())},
                        {QStringLiteral("pages"), pages}});
    }
    return rows;
}

// A missing word count shows as 0 in a chapter row, whereas the header leaves it undefined.
std::vector<QVariantMap> bookContentsChapterRows(const std::vector<reading::BookIndexCatalogueBean> &chapters)
{
    std::vector<QVariantMap> rows;
    rows.reserve(chapters.size());
    for (const auto &chapter : chapters) {
        rows.push_back({{QStringLiteral("catalogueName"), chapter.catalogueName.value_or(QString())},
                        {QStringLiteral("mediaImage"), chapter.mediaImage.value_or(QString())},
                        {QStringLiteral("durationStr"), chapter.durationStr.value_or(QString())},
                        {QStringLiteral("wordNum"), chapter.wordNum.value_or(0)}});
    }
    return rows;
}

// Drops the answer when the page was destroyed during the wait, or when done is not a function, as
// with deleteUnit's default argument.
void callBookContentsDone(QPointer<QObject> page, QJSValue done, bool result)
{
    if (page && done.isCallable())
        done.call({QJSValue(result)});
}

} // namespace

// The role names repeat the keys written by the row builders above, so a key that is renamed or
// added must change in both places.
BookContentsPage::BookContentsPage(QObject *parent)
    : QObject(parent), units_(std::vector<QByteArray>{"unitName"}),
      selfUnits_(std::vector<QByteArray>{"unitKey", "unitName", "pages"}),
      chapters_(std::vector<QByteArray>{"catalogueName", "mediaImage", "durationStr", "wordNum"})
{
}

BookContentsPage::~BookContentsPage() = default;

// A container set here takes precedence over the engine's. Once the component is complete the page
// moves its subscription to the new one at once.
void BookContentsPage::setContainer(platform::Container *container)
{
    container_ = container;
    if (complete_)
        watch();
}

// Before completion the value is only stored, so QML can assign bookId and dataType in any order
// and still cause a single subscription. Afterwards a change to either one subscribes anew by
// itself.
void BookContentsPage::setBookId(qint64 bookId)
{
    params_.bookId = bookId;
    emit paramsChanged();
    if (complete_)
        watch();
}

void BookContentsPage::setDataType(int dataType)
{
    // Any number other than 1 and 2, for example 7, selects the textbook kind.
    params_.dataType = dataType == 1   ? router::BookContentsDataType::selfCreated
                       : dataType == 2 ? router::BookContentsDataType::outsideReading
                                       : router::BookContentsDataType::textbook;
    emit paramsChanged();
    if (complete_)
        watch();
}

// The name is not part of the provider key, so a change needs no new subscription; it only travels
// on in the locations opened from here.
void BookContentsPage::setName(const QString &name)
{
    params_.name = name;
    emit paramsChanged();
}

void BookContentsPage::setDisclaimer(const QString &disclaimer)
{
    params_.disclaimer = disclaimer;
    emit paramsChanged();
}

QVariant BookContentsPage::pathRouter() const
{
    return params_.pathRouter ? QVariant(*params_.pathRouter) : QVariant();
}

void BookContentsPage::setPathRouter(const QVariant &pathRouter)
{
    // QML's null and undefined both end up as no value, which pathRouter() hands back as an
    // invalid QVariant.
    params_.pathRouter = pathRouter.isNull() || !pathRouter.isValid() ? std::nullopt
                                                                      : std::optional<QString>(pathRouter.toString());
    emit paramsChanged();
}

// The route's text only decides whether the entry is shown; openDisclaimer takes its content from
// a provider instead.
bool BookContentsPage::showsDisclaimer() const
{
    return params_.dataType != router::BookContentsDataType::outsideReading && !params_.disclaimer.isEmpty();
}

platform::Container *BookContentsPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

// Requires an active subscription because the provider is auto-disposed, and answers null
// otherwise. The pointer does not own the controller, so callers that wait also hold the handle
// from retain().
BookContentsController *BookContentsPage::controller() const
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(bookContentsControllerProvider({params_.bookId, params_.dataType}).notifier());
}

// QML calls this after the initial property values are set, so the first subscription sees the
// complete key.
void BookContentsPage::componentComplete()
{
    complete_ = true;
    watch();
}

void BookContentsPage::watch()
{
    // The old subscription goes first, even when no new one follows: with bookId 0 or no container
    // the page watches nothing and controller() answers null.
    subscription_ = {};
    platform::Container *scope = container();
    if (!scope || params_.bookId <= 0)
        return;
    subscription_ = scope->listen(bookContentsControllerProvider({params_.bookId, params_.dataType}),
                                  [this](const platform::AsyncValue<BookContentsState> &) { readState(); });
    // Shows the value the provider already holds, without waiting for its next change.
    readState();
}

void BookContentsPage::readState()
{
    // While watch() is between dropping the old subscription and storing the new one there is
    // nothing to read. A callback in that gap ends here, and watch() reads once the subscription
    // is stored.
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, bookContentsHeaderOf);
    // Without data, as on a first load or an error that carries none, the header, beans and models
    // keep their last contents and only state_ changes.
    if (const BookContentsState *data = value.valueOrNull()) {
        header_ = bookContentsHeaderOf(*data);
        // Rows are rebuilt only when the list differs, so a change such as switching edit mode
        // leaves the models untouched. Beans and rows must be replaced together, since the taps
        // use a row index on the beans.
        if (unitBeans_ != data->unitList) {
            unitBeans_ = data->unitList;
            units_.setRows(bookContentsUnitRows(unitBeans_));
        }
        if (selfUnitBeans_ != data->selfUnitList) {
            selfUnitBeans_ = data->selfUnitList;
            selfUnits_.setRows(bookContentsSelfUnitRows(selfUnitBeans_));
        }
        if (chapterBeans_ != data->catalogueList) {
            chapterBeans_ = data->catalogueList;
            chapters_.setRows(bookContentsChapterRows(chapterBeans_));
        }
    }
    emit stateChanged();
}

void BookContentsPage::push(const QString &location)
{
    platform::Container *scope = container();
    if (!scope)
        return;
    router::navigate(*scope->read(router::appRouterProvider), router::NavMode::push, location);
}

// Discards the provider's state so that it loads again; the subscription stays, and the new result
// arrives through readState().
void BookContentsPage::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(bookContentsControllerProvider({params_.bookId, params_.dataType}));
}

void BookContentsPage::loadMore(const QJSValue &done)
{
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine frame,
    // while captures would die with the temporary lambda at the first wait. The QCoro task starts
    // at once and runs on after its handle is dropped.
    [](QPointer<QObject> page, QCoro::Task<bool> loading, QJSValue callback) -> QCoro::Task<void> {
        const bool loaded = co_await std::move(loading);
        callBookContentsDone(page, callback, loaded);
    }(this, loadMoreNow(), done);
}

QCoro::Task<bool> BookContentsPage::loadMoreNow()
{
    BookContentsController *contents = controller();
    if (!contents)
        co_return false;
    // Held until the coroutine ends, so it covers a page that closes or switches books while the
    // request runs.
    const auto keep = contents->retain();
    try {
        co_await contents->loadMore();
    } catch (...) {
        // The error ends here as false, the same answer as for a missing controller; the
        // controller has already logged it.
        co_return false;
    }
    co_return true;
}

void BookContentsPage::toggleCollect()
{
    // The unnamed first parameter carries the retain() handle in the coroutine frame until the
    // task is done. The page itself is not used after the wait, so it needs no guard. The other
    // fire-and-forget calls below use the same form.
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->toggleCollect());
}

void BookContentsPage::share()
{
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->share());
}

void BookContentsPage::openDisclaimer()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    // The callback captures nothing and works on the container passed to it, so it does not depend
    // on this page still existing.
    shared::AiUseTipsDialog::show(*scope, restrictedBookDisclaimerProvider, [](platform::Container &tipsScope) {
        tipsScope.invalidate(bookDisclaimerProvider);
    });
}

void BookContentsPage::tapUnit(int index)
{
    // An index outside the current list is ignored without a message; the toast below is only for
    // a unit whose id is missing or not above 0.
    if (index < 0 || static_cast<std::size_t>(index) >= unitBeans_.size())
        return;
    const shared::UnitInfoBean &unit = unitBeans_[static_cast<std::size_t>(index)];
    if (auto location = bookContentsUnitLocation(params_, unit.unitId, unit.unitName, unit.courseId))
        push(*location);
    else
        core::AppToast::show(kBookContentsBadUnitMessage);
}

void BookContentsPage::tapSelfUnit(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= selfUnitBeans_.size())
        return;
    const shared::BookUnitPageBean &unit = selfUnitBeans_[static_cast<std::size_t>(index)];
    // A self-created unit has no course id to pass, so on the "reading" route the lesson gets an
    // empty catalogueId.
    if (auto location = bookContentsUnitLocation(params_, unit.unitId, unit.unitName, std::nullopt))
        push(*location);
    else
        core::AppToast::show(kBookContentsBadUnitMessage);
}

void BookContentsPage::tapChapter(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= chapterBeans_.size())
        return;
    push(bookContentsChapterLocation(params_, chapterBeans_[static_cast<std::size_t>(index)].catalogueId));
}

// Runs to its end without waiting, so no retain() handle is needed here or in the two startEdit
// calls.
void BookContentsPage::toggleEdit()
{
    if (BookContentsController *contents = controller())
        contents->toggleEdit();
}

void BookContentsPage::startEditUnit(int unitIndex)
{
    if (BookContentsController *contents = controller())
        contents->startEditUnit(unitIndex);
}

void BookContentsPage::startEditPage(int unitIndex, int pageIndex)
{
    if (BookContentsController *contents = controller())
        contents->startEditPage(unitIndex, pageIndex);
}

void BookContentsPage::commitUnitName(const QString &name)
{
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->commitUnitName(name));
}

void BookContentsPage::commitPageName(const QString &name)
{
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->commitPageName(name));
}

void BookContentsPage::moveUnit(int unitIndex, int direction)
{
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->moveUnit(unitIndex, direction));
}

void BookContentsPage::movePage(int unitIndex, int pageIndex, int direction)
{
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->movePage(unitIndex, pageIndex, direction));
}

void BookContentsPage::submitBookName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        core::AppToast::show(QStringLiteral("请先输入书名"));
        return;
    }
    // Compares the trimmed text with the name on display: with "Algebra" shown, " Algebra " sends
    // nothing. Before the first data header_ is empty, so the lookup gives an empty text.
    if (trimmed == header_.value(QStringLiteral("bookName")).toString())
        return;
    if (BookContentsController *contents = controller())
        [](std::shared_ptr<void>, QCoro::Task<void> task) -> QCoro::Task<void> { co_await std::move(task); }(
            contents->retain(), contents->renameBook(trimmed));
}

void BookContentsPage::addUnit()
{
    addUnitNow();
}

QCoro::Task<void> BookContentsPage::addUnitNow()
{
    platform::Container *scope = container();
    if (!scope)
        co_return;
    // Copied into the coroutine frame, so the hook functions last as long as the dialog they
    // opened.
    const BookContentsPageHooks hooks = scope->read(bookContentsPageHooksProvider);
    // Taken before the wait, because the page can be destroyed while the dialog is open and this
    // must not be used until self has been checked.
    QPointer<BookContentsPage> self(this);
    auto asking = hooks.askUnitName(qobject_cast<QQuickItem *>(view_.data()));
    const std::optional<QString> name = co_await std::move(asking);
    // self is tested first. A closed dialog and a blank name both end quietly, unlike
    // submitBookName, which shows a toast; trimming only tests for blank, and the name goes on as
    // typed.
    if (!self || !name || name->trimmed().isEmpty())
        co_return;
    // Looked up only after the dialog, since the page may have changed its book or container
    // meanwhile.
    BookContentsController *contents = controller();
    if (!contents)
        co_return;
    const auto keep = contents->retain();
    co_await contents->addUnit(*name);
}

// done gets false for a declined dialog as well as for a delete that did not happen, so it cannot
// tell the two apart.
void BookContentsPage::deleteUnit(int unitIndex, const QJSValue &done)
{
    [](QPointer<QObject> page, QCoro::Task<bool> deleting, QJSValue callback) -> QCoro::Task<void> {
        const bool deleted = co_await std::move(deleting);
        callBookContentsDone(page, callback, deleted);
    }(this, deleteUnitNow(unitIndex), done);
}

QCoro::Task<bool> BookContentsPage::deleteUnitNow(int unitIndex)
{
    platform::Container *scope = container();
    if (!scope)
        co_return false;
    const BookContentsPageHooks hooks = scope->read(bookContentsPageHooksProvider);
    QPointer<BookContentsPage> self(this);
    auto asking = hooks.confirmRemoval();
    const std::optional<bool> confirmed = co_await std::move(asking);
    // Comparing the optional with true covers both refusals: a dialog closed without an answer and
    // an explicit no.
    if (!self || confirmed != true)
        co_return false;
    BookContentsController *contents = controller();
    if (!contents)
        co_return false;
    const auto keep = contents->retain();
    co_return co_await contents->deleteUnit(unitIndex);
}

void BookContentsPage::changeCover()
{
    changeCoverNow();
}

QCoro::Task<void> BookContentsPage::changeCoverNow()
{
    platform::Container *scope = container();
    if (!scope)
        co_return;
    const BookContentsPageHooks hooks = scope->read(bookContentsPageHooksProvider);
    QPointer<BookContentsPage> self(this);
    // The page stands in as the anchor object when QML has set no view.
    auto picking = hooks.pickCover(view_ ? view_ : QPointer<QObject>(this));
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path)
        co_return;
    BookContentsController *contents = controller();
    if (!contents)
        co_return;
    const auto keep = contents->retain();
    bool changed = true;
    // Every failure, including SelfTextbookEditBusy when another edit is still on the wire, ends
    // as the same failure toast.
    try {
        co_await contents->changeCover(*path);
    } catch (...) {
        changed = false;
    }
    // The cover may already have been changed by now; a page that is gone just shows no toast
    // about it.
    if (!self)
        co_return;
    core::AppToast::show(changed ? QStringLiteral("修改成功") : QStringLiteral("上传失败"));
}

} // namespace movra::features::wordbook::book_contents

#include "moc_book_contents_page.cpp"
