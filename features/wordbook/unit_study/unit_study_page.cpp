/*
 * Connects the unit study screen to the controller of one book. watch subscribes to the list and
 * to the card selection; readState turns each state into the value and rows that QML shows, while
 * a selection change rebuilds the rows alone. Row actions are resolved to words before they reach
 * the controller, and the study flows take a start word or unit from the shown data and open the
 * next screen. Nothing is watched until there is a container and a positive bookId; until then the
 * list actions have no controller to call.
 */
#include "features/wordbook/unit_study/unit_study_page.h"

#include "core/config/app_config.h"
#include "features/wordbook/unit_study/unit_study_controller.h"

#include "features/wordbook/word_learning/data/book_course_words_prefill.h"

#include "platform/state/engine_container.h"
#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"

#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "router/wordbook_params.h"

namespace movra::features::wordbook::unit_study {

namespace {

const QString kNoWords = QStringLiteral("暂无单词！");
const QString kNoData = QStringLiteral("暂无数据");

// Carries only the word count; the words themselves go through the row model.
QVariant unitStudyStateVariant(const UnitStudyState &state)
{
    QStringList courses;
    // A unit without a name still adds an empty entry, so positions in this list match those
    // selectCourse expects.
    for (const BookCourseBean &course : state.courses)
        courses << course.courseName.value_or(QString());
    return QVariantMap{{QStringLiteral("courses"), courses},
                       {QStringLiteral("currentCourseIndex"), state.currentCourseIndex},
                       {QStringLiteral("wordsTotal"), state.wordsTotal},
                       {QStringLiteral("coverIndex"), static_cast<int>(state.coverMode)},
                       {QStringLiteral("filterIndex"), positionOf(state.filter)},
                       {QStringLiteral("hasMore"), state.hasMore},
                       {QStringLiteral("isLoadingMore"), state.isLoadingMore},
                       {QStringLiteral("wordCount"), static_cast<int>(state.words.size())}};
}

// -1 stands for a missing status and keeps it apart from 0, which means not marked.
int markOf(const std::optional<qint64> &flag)
{
    return flag ? static_cast<int>(*flag) : -1;
}

} // namespace

UnitStudyPage::UnitStudyPage(QObject *parent) : QObject(parent) {}

UnitStudyPage::~UnitStudyPage()
{
    // QObject would cut the connection only after this class's members are destroyed, and
    // refreshRows uses them, so it is cut here first.
    QObject::disconnect(cardsConnection_);
}

QCoro::Task<void> UnitStudyPage::push(platform::Router &router, qint64 bookId, qint64 bookType, const QString &title)
{
    router::UnitStudyParams params;
    params.bookId = bookId;
    params.bookType = bookType;
    params.title = title;
    co_await params.push(router);
}

// Makes one row per word in list order, so a row number is also the word's index in the state.
// Without cards the selection flags keep their defaults.
std::vector<WordListItemData> UnitStudyPage::rowsOf(const UnitStudyState &state,
                                                    const WordCardSelectionController *cards)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.words.size());
    for (const BookCourseWordsListBean &word : state.words) {
        WordListItemData row;
        // A word without an autoId gets 0 here.
        row.wordId = word.autoId.value_or(0);
        row.word = word.wordName.value_or(QString());
        row.letterSplits = word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{});
        row.meanings = word.wordTranslateList;
        row.phonetic = word.wordSymbolEn;
        row.wordVoice = word.wordVoiceEn;
        row.masterStatus = markOf(word.masterStatus);
        row.collectStatus = markOf(word.collectStatus);
        row.coverIndex = static_cast<int>(state.coverMode);
        if (cards) {
            row.selected = cards->selectedId() == row.wordId;
            row.expanded = cards->isExpanded(row.wordId);
            row.revealed = cards->isRevealed(row.wordId);
        }
        // A missing reviewed value does not equal 1, so such a word gets no badge.
        row.badge = word.reviewed == 1 ? WordBadgeType::reviewed : WordBadgeType::none;
        rows.push_back(std::move(row));
    }
    return rows;
}

// None comes back only for an empty list. With the ids 11, 12 and 13, a selected 12 gives 1, while
// 99 or no selection gives 0.
std::optional<int> UnitStudyPage::startIndexOf(const UnitStudyState &state, const std::optional<qint64> &selectedId)
{
    if (state.words.empty())
        return std::nullopt;
    if (!selectedId)
        return 0;
    for (std::size_t i = 0; i < state.words.size(); ++i) {
        if (state.words[i].autoId == selectedId)
            return static_cast<int>(i);
    }
    return 0;
}

QStringList UnitStudyPage::filterLabels()
{
    return bookCourseWordTypeLabels();
}

QString UnitStudyPage::emptyImageUrl()
{
    return core::staticResourceUrl(QStringLiteral("course-empty.png"));
}

void UnitStudyPage::setContainer(platform::Container *container)
{
    container_ = container;
    // Subscriptions belong to the container they were made in, so they are made again in the new
    // one.
    watch();
}

void UnitStudyPage::setRouter(std::shared_ptr<platform::Router> router)
{
    router_ = std::move(router);
}

void UnitStudyPage::setBookId(qint64 bookId)
{
    // An unchanged id must not tear down the running subscription, which could dispose of the list
    // and load it again.
    if (bookId == bookId_)
        return;
    bookId_ = bookId;
    emit bookIdChanged();
    // While QML is still setting properties this waits for componentComplete; a container set by
    // hand allows watching at once.
    if (complete_ || container_)
        watch();
}

platform::Container *UnitStudyPage::container() const
{
    return container_ ? container_ : platform::EngineContainer::of(this);
}

std::shared_ptr<platform::Router> UnitStudyPage::router() const
{
    // A router set by hand takes precedence over the one in the container.
    if (router_)
        return router_;
    platform::Container *scope = container();
    return scope ? scope->read(router::appRouterProvider) : nullptr;
}

UnitStudyController *UnitStudyPage::controller() const
{
    platform::Container *scope = container();
    // The provider is disposed when unwatched, so its notifier is read only while this page holds
    // a subscription to it.
    if (!scope || !subscription_.isActive())
        return nullptr;
    return &scope->read(unitStudyControllerProvider(bookId_).notifier());
}

void UnitStudyPage::componentComplete()
{
    complete_ = true;
    // setContainer or setBookId may have subscribed already; watching again would only repeat the
    // work.
    if (!subscription_.isActive())
        watch();
}

void UnitStudyPage::watch()
{
    // Everything old is dropped before the checks, so a missing container or an invalid book
    // leaves no subscription to the previous one.
    subscription_ = {};
    cardsSubscription_ = {};
    QObject::disconnect(cardsConnection_);
    cards_ = nullptr;
    platform::Container *scope = container();
    if (!scope || bookId_ <= 0)
        return;
    // The callback is empty on purpose: this subscription keeps the selection alive for the raw
    // pointer in cards_, and its changes arrive through the changed signal instead.
    cardsSubscription_ =
        scope->listen(unitStudyCardsProvider(bookId_), [](const std::shared_ptr<WordCardSelectionController> &) {});
    cards_ = cardsSubscription_.read().get();
    cardsConnection_ =
        connect(cards_.data(), &WordCardSelectionController::changed, this, &UnitStudyPage::refreshRows);
    subscription_ = scope->listen(unitStudyControllerProvider(bookId_),
                                  [this](const platform::AsyncValue<UnitStudyState> &) { readState(); });
    // Shows the value already at hand instead of waiting for the next change.
    readState();
}

// Stricter than valueOrNull, as a value can still hold earlier data while it loads or has failed.
// The pointer leads into the provider's state, so callers take what they need from it before they
// wait.
const UnitStudyState *UnitStudyPage::shownData() const
{
    if (!subscription_.isActive())
        return nullptr;
    const auto &value = subscription_.read();
    return value.isLoading() || value.hasError() ? nullptr : value.valueOrNull();
}

void UnitStudyPage::readState()
{
    if (!subscription_.isActive())
        return;
    const auto &value = subscription_.read();
    // A retry shows the skeleton again, not the previous list.
    state_ = value.isLoading() ? shared::QmlAsyncValue::from(platform::AsyncValue<UnitStudyState>::loading(),
                                                             unitStudyStateVariant)
                               : shared::QmlAsyncValue::from(value, unitStudyStateVariant);
    // The rows are filled before stateChanged is emitted, so bindings that react to the new word
    // count find the model up to date.
    refreshRows();
    emit stateChanged();
}

void UnitStudyPage::refreshRows()
{
    // While loading or after an error the model keeps its last rows; the page state tells QML
    // which of these cases it is in.
    if (const UnitStudyState *data = shownData())
        words_.setItems(rowsOf(*data, cards_));
}

std::optional<BookCourseWordsListBean> UnitStudyPage::wordAt(int row) const
{
    const UnitStudyState *data = shownData();
    if (!data || row < 0 || row >= static_cast<int>(data->words.size()))
        return std::nullopt;
    // Returned as a copy, because a toggle replaces the state at once and still needs the word's
    // old marks to undo a failure.
    return data->words[static_cast<std::size_t>(row)];
}

void UnitStudyPage::retry()
{
    // A QCoro task starts when it is called and runs on without being awaited, so the returned
    // task can be dropped here and in the actions below.
    if (UnitStudyController *shown = controller())
        shown->retry();
}

void UnitStudyPage::selectCourse(int position)
{
    if (UnitStudyController *shown = controller())
        shown->selectCourse(position);
}

void UnitStudyPage::changeFilter(int position)
{
    // The position is the one used for the filter labels and filterIndex, not the value sent to
    // the server.
    if (UnitStudyController *shown = controller())
        shown->changeFilter(bookCourseWordTypeAt(position));
}

void UnitStudyPage::changeCoverMode(int segment)
{
    if (UnitStudyController *shown = controller())
        shown->changeCoverMode(coverModeAt(segment));
}

void UnitStudyPage::loadMore(const QJSValue &done)
{
    UnitStudyController *shown = controller();
    if (!shown) {
        // done is called even though nothing was loaded, so the list does not stay in its loading
        // state.
        if (done.isCallable())
            QJSValue(done).call({true});
        return;
    }
    // Page, controller and callback are passed as parameters, not captured: parameters live in the
    // coroutine's frame, while captures would vanish with the temporary lambda at the first wait.
    [](QPointer<UnitStudyPage> page, UnitStudyController &controller, QJSValue done) -> QCoro::Task<void> {
        // The controller comes in as a reference, so it is retained in case the page goes away
        // during the load.
        const auto keep = controller.retain();
        co_await controller.loadMore();
        // The QPointer is null once the page is destroyed, and the callback is then skipped. A
        // failed fetch also ends with true, since the controller handles that failure itself.
        if (page && done.isCallable())
            done.call({true});
    }(this, *shown, done);
}

void UnitStudyPage::selectWord(int row)
{
    UnitStudyController *shown = controller();
    if (const auto word = wordAt(row); shown && word)
        shown->selectWord(*word);
}

void UnitStudyPage::toggleCollect(int row)
{
    UnitStudyController *shown = controller();
    // The row goes along as the list index, which is how a word without an autoId is found again.
    if (const auto word = wordAt(row); shown && word)
        shown->toggleCollect(*word, row);
}

void UnitStudyPage::toggleMaster(int row)
{
    UnitStudyController *shown = controller();
    if (const auto word = wordAt(row); shown && word)
        shown->toggleMaster(*word, row);
}

void UnitStudyPage::startStudy()
{
    startStudyNow();
}

void UnitStudyPage::quickStudy()
{
    quickStudyNow();
}

void UnitStudyPage::openArticles()
{
    openArticlesNow();
}

void UnitStudyPage::openUnitTraining()
{
    openUnitTrainingNow();
}

QCoro::Task<void> UnitStudyPage::startStudyNow()
{
    const UnitStudyState *data = shownData();
    // Starts at the selected word, or at the first one when nothing is selected or the selected
    // word is no longer listed.
    const std::optional<int> index =
        data ? startIndexOf(*data, cards_ ? cards_->selectedId() : std::nullopt) : std::nullopt;
    const std::optional<BookCourseBean> course = data ? data->currentCourse() : std::nullopt;
    // Points into the shown state, so it is used only before the wait below.
    const BookCourseWordsListBean *word = index ? &data->words[static_cast<std::size_t>(*index)] : nullptr;
    auto navigator = router();
    // An empty list leaves word null, so this one check covers missing data, no words, a unit
    // without an id and a word without a usable wordsBasicId.
    if (!word || !course || !course->courseId || word->wordsBasicId.value_or(0) <= 0 || !navigator) {
        core::AppToast::show(kNoWords);
        co_return;
    }
    const WordLearningParams params =
        WordLearningParamsFactory::unit(bookId_, course->courseId.value_or(0),
                                        course->courseName.value_or(QString()).trimmed(), *word->wordsBasicId,
                                        data->wordsType());
    // Hands over the words already listed together with the start index, built from the state
    // before the wait.
    const auto prefill = BookCourseWordsPrefillX::toWordLearningPrefill(data->words, *index);
    co_await WordLearningPage::push(*navigator, params, prefill);
}

QCoro::Task<void> UnitStudyPage::quickStudyNow()
{
    const UnitStudyState *data = shownData();
    const std::optional<int> index =
        data ? startIndexOf(*data, cards_ ? cards_->selectedId() : std::nullopt) : std::nullopt;
    auto navigator = router();
    // An index exists only when there is data with at least one word, so data and the word at the
    // index can be read below without further checks.
    if (!index || !navigator) {
        core::AppToast::show(kNoData);
        co_return;
    }
    // A unit without an id does not stop this flow; 0 is passed on instead.
    const qint64 courseId = data->currentCourse() ? data->currentCourse()->courseId.value_or(0) : 0;
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::bookUnit;
    params.bookId = bookId_;
    params.bookType = bookType_;
    params.wordsType = data->wordsType();
    params.courseId = courseId;
    params.unitId = courseId;
    params.selfBookId = 0;
    params.reviewDay = QString();
    params.frequencyNumType = 0;
    params.frequencyType = 0;
    // The start word is given twice, by id and by position: with the third word selected, index is
    // 2 and this is that word's wordsBasicId.
    params.initWordsBasicId = data->words[static_cast<std::size_t>(*index)].wordsBasicId.value_or(0);
    params.index = *index;
    co_await params.push(*navigator);
}

QCoro::Task<void> UnitStudyPage::openArticlesNow()
{
    const UnitStudyState *data = shownData();
    const std::optional<BookCourseBean> course = data ? data->currentCourse() : std::nullopt;
    auto navigator = router();
    // Leaves without a toast. A course can only come from shown data, so data is not null after
    // this check.
    if (!course || course->courseId.value_or(0) <= 0 || !navigator)
        co_return;
    const auto params = router::SeriesListParams::unit(bookId_, bookType_, *course->courseId, data->wordsType());
    co_await params.pushTo(*navigator, router::SeriesListParams::listPath());
}

QCoro::Task<void> UnitStudyPage::openUnitTrainingNow()
{
    const UnitStudyState *data = shownData();
    auto navigator = router();
    // Training covers the unit as a whole, so words must be listed but no start word is worked
    // out.
    if (!data || data->words.empty() || !navigator) {
        core::AppToast::show(kNoWords);
        co_return;
    }
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::bookUnit);
    source.bookId = bookId_;
    source.bookType = bookType_;
    source.wordsType = data->wordsType();
    source.selfBookId = bookId_;
    source.courseId = data->currentCourse() ? data->currentCourse()->courseId.value_or(0) : 0;
    co_await UnitTrainingModal::show(pushOn(navigator), source);
}

} // namespace movra::features::wordbook::unit_study

#include "moc_unit_study_page.cpp"
