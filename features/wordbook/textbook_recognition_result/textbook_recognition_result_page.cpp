/*
 * Binds the recognition controller to QML. watch() subscribes to the provider for the current
 * address, and readState() turns each value into a variant map, word rows and, for an empty
 * result, a toast and a signal. User actions go the other way, to the controller's notifier, and
 * their effects come back through the subscription. Watching begins with whichever comes first, an
 * explicit container or the component's completion, and starts over when the address changes.
 */
#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_page.h"

#include "features/wordbook/textbook_recognition_result/textbook_recognition_result_controller.h"

#include "platform/state/engine_container.h"

#include "features/wordbook/select_history_textbook/textbook_choice_flow.h"

#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "router/wordbook_params.h"

namespace movra::features::wordbook::textbook_recognition_result {

namespace {

QVariant recognitionPageStateVariant(const TextbookRecognitionResultState &state)
{
    QVariantMap map{{QStringLiteral("bookCount"), static_cast<int>(state.bookList.size())},
                    {QStringLiteral("currentBookIndex"), state.currentBookIndex},
                    {QStringLiteral("tabCurrentIndex"), state.tabCurrentIndex},
                    {QStringLiteral("canLoadmore"), state.canLoadmore},
                    {QStringLiteral("isLoadingMore"), state.isLoadingMore}};
    const auto index = static_cast<std::size_t>(state.currentBookIndex);
    // The four book keys are present only when the index names a book; without candidates the view
    // finds them undefined.
    if (index < state.bookList.size()) {
        const TextbookEnglishBean &book = state.bookList[index];
        map.insert(QStringLiteral("typeName"), book.typeName.value_or(QString()));
        map.insert(QStringLiteral("bookName"), book.bookName.value_or(QString()));
        map.insert(QStringLiteral("bookCover"), book.bookCover.value_or(QString()));
        map.insert(QStringLiteral("wordsNum"), book.wordsNum.value_or(0));
    }
    QStringList tabs;
    for (const BookCourseBean &unit : state.tabsList)
        tabs << unit.courseName.value_or(QString());
    map.insert(QStringLiteral("tabs"), tabs);
    return map;
}

// Absent ids, names and splits get plain defaults, while meanings and phonetic are handed over as
// the bean holds them.
std::vector<WordListItemData> recognitionPageRows(const TextbookRecognitionResultState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    for (const BookCourseWordsListBean &word : state.wordList) {
        WordListItemData row;
        row.wordId = word.autoId.value_or(0);
        row.word = word.wordName.value_or(QString());
        row.letterSplits = word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{});
        row.meanings = word.wordTranslateList;
        row.phonetic = word.wordSymbolEn;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

TextbookRecognitionResultPage::TextbookRecognitionResultPage(QObject *parent) : QObject(parent) {}

TextbookRecognitionResultPage::~TextbookRecognitionResultPage() = default;

QCoro::Task<void> TextbookRecognitionResultPage::push(platform::Router &router, const QString &imgUrl)
{
    router::TextbookRecognitionResultParams params;
    params.imgUrl = imgUrl;
    co_await params.push(router);
}

// Watches at once, without waiting for the component to complete, so set the address first to
// avoid subscribing for the old one.
void TextbookRecognitionResultPage::setContainer(platform::Container *container)
{
    container_ = container;
    watch();
}

void TextbookRecognitionResultPage::setGoHome(GoHome goHome)
{
    goHome_ = std::move(goHome);
}

void TextbookRecognitionResultPage::setImgUrl(const QString &imgUrl)
{
    if (imgUrl == imgUrl_)
        return;
    imgUrl_ = imgUrl;
    emit imgUrlChanged();
    // Before completion and without a container the address is only stored; componentComplete()
    // then starts the watch.
    if (complete_ || container_)
        watch();
}

platform::Container *TextbookRecognitionResultPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

void TextbookRecognitionResultPage::componentComplete()
{
    complete_ = true;
    // setContainer() may have subscribed already, and a second watch() would drop that
    // subscription and reset the no-books notice.
    if (!subscription_.isActive())
        watch();
}

// Drops the old subscription first, so nothing for the previous address arrives later, and lets
// the new address report an empty result again. The closing readState() shows the present value
// without waiting for a change.
void TextbookRecognitionResultPage::watch()
{
    subscription_ = {};
    showedNoBooks_ = false;
    if (platform::Container *scope = container()) {
        subscription_ = scope->listen(
            textbookRecognitionResultControllerProvider(imgUrl_),
            [this](const platform::AsyncValue<TextbookRecognitionResultState> &) { readState(); });
        readState();
    }
}

void TextbookRecognitionResultPage::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    state_ = shared::QmlAsyncValue::from(value, recognitionPageStateVariant);
    // Loading and errors count as no data, so words_ keeps its previous rows during both.
    const TextbookRecognitionResultState *data = value.isLoading() || value.hasError() ? nullptr : value.valueOrNull();
    if (data)
        words_.setItems(recognitionPageRows(*data));
    const bool noBooks = data && data->bookList.empty();
    // True only on the step into an empty result, so repeated empty values toast once. A loading
    // value in between resets the flag, so a retry that again finds nothing is reported again.
    const bool toldNoBooks = noBooks && !showedNoBooks_;
    // Stored before the signals, so a handler that leads back into readState() does not toast
    // twice.
    showedNoBooks_ = noBooks;
    emit stateChanged();
    if (toldNoBooks) {
        core::AppToast::show(QStringLiteral("暂未找到相关书籍"));
        emit noBooksFound();
    }
}

// Null while loading, so previousBook() and nextBook() then do nothing, not even toast. The
// pointer refers to the subscription's value; use it before anything changes the state.
const TextbookRecognitionResultState *TextbookRecognitionResultPage::shownData() const
{
    if (!subscription_.isActive())
        return nullptr;
    const auto &value = subscription_.read();
    return value.isLoading() ? nullptr : value.valueOrNull();
}

void TextbookRecognitionResultPage::retry()
{
    if (platform::Container *scope = container())
        scope->invalidate(textbookRecognitionResultControllerProvider(imgUrl_));
}

// The task is not awaited: the controller checks the range itself and turns a failed load into an
// error state, which arrives through the subscription.
void TextbookRecognitionResultPage::switchBook(int index)
{
    if (platform::Container *scope = container())
        scope->read(textbookRecognitionResultControllerProvider(imgUrl_).notifier()).switchBook(index);
}

void TextbookRecognitionResultPage::previousBook()
{
    const TextbookRecognitionResultState *data = shownData();
    if (!data)
        return;
    if (data->currentBookIndex > 0)
        switchBook(data->currentBookIndex - 1);
    else
        core::AppToast::show(QStringLiteral("已是第一本书"));
}

void TextbookRecognitionResultPage::nextBook()
{
    const TextbookRecognitionResultState *data = shownData();
    if (!data)
        return;
    // The size is cast before the subtraction, so an empty list gives -1 rather than a huge
    // unsigned value. With three books, index 1 moves on to 2, and index 2 gets the toast.
    if (data->currentBookIndex < static_cast<int>(data->bookList.size()) - 1)
        switchBook(data->currentBookIndex + 1);
    else
        core::AppToast::show(QStringLiteral("已是最后一本书"));
}

void TextbookRecognitionResultPage::tabsChange(int index)
{
    if (platform::Container *scope = container(); scope && subscription_.isActive())
        scope->read(textbookRecognitionResultControllerProvider(imgUrl_).notifier()).tabsChange(index);
}

void TextbookRecognitionResultPage::loadMore(const QJSValue &done)
{
    select_history_textbook::answerLoadMore(this, loadMoreNow(), done);
}

// Gives false without a container or an active subscription, before the controller is touched.
QCoro::Task<bool> TextbookRecognitionResultPage::loadMoreNow()
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        co_return false;
    auto &controller = scope->read(textbookRecognitionResultControllerProvider(imgUrl_).notifier());
    // Keeps the controller until this coroutine ends, even if the page drops its subscription
    // while the request runs.
    const auto keep = controller.retain();
    co_return co_await select_history_textbook::loadedWithoutThrowing(controller.loadMore());
}

void TextbookRecognitionResultPage::addChoice()
{
    addChoiceNow();
}

// The awaitable form of addChoice(). The controller does the choosing; the shared flow gets its
// task together with goHome_ and the container, and handles the outcome.
QCoro::Task<void> TextbookRecognitionResultPage::addChoiceNow()
{
    platform::Container *scope = container();
    if (!scope || !subscription_.isActive())
        co_return;
    auto &controller = scope->read(textbookRecognitionResultControllerProvider(imgUrl_).notifier());
    // Retained for the same reason as in loadMoreNow(): the choice goes on across the server's
    // reply, during which the page may stop watching.
    const auto keep = controller.retain();
    co_await select_history_textbook::finishTextbookChoice(this, controller.addChoice(), goHome_, *scope);
}

} // namespace movra::features::wordbook::textbook_recognition_result

#include "moc_textbook_recognition_result_page.cpp"
