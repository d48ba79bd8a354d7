/*
 * Turns the saved wordbook controller's state into what the detail page shows, and the page's taps
 * into controller calls and pushes. watch subscribes to the provider of the page's kind; each
 * value goes through stateArrived, which rebuilds the word rows and the view map. User actions
 * take the way back: list actions look the controller up again through controller(), while the
 * study bar reads the last state and opens a route or a modal from it. The kind selects the
 * provider, the path, the title and the study types, so it has to be set before the page starts.
 */
#include "features/wordbook/my_book/presentation/pages/saved_wordbook_detail_page.h"

#include "features/wordbook/my_book/data/saved_wordbook_prefill.h"
#include "features/wordbook/my_book/presentation/providers/saved_wordbook_detail_controller.h"

#include "features/wordbook/word_kit/data/wordbook_navigator.h"
#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"

#include <algorithm>

namespace movra::features::wordbook::my_book {

namespace {

using router::SavedWordbookDetailKind;

// The keys are what the QML binds to, and some differ from the state's fields: showAllcheck
// becomes "editMode", and the selection is passed as its size alone.
QVariantMap viewOf(const SavedWordbookDetailState &state)
{
    return {{QStringLiteral("totalSize"), state.totalSize},
            {QStringLiteral("showIndex"), state.showIndex},
            {QStringLiteral("canLoadMore"), state.canLoadMore},
            {QStringLiteral("isLoading"), state.isLoadding},
            {QStringLiteral("editMode"), state.showAllcheck},
            {QStringLiteral("checkedAll"), state.checkedAll},
            {QStringLiteral("selectedCount"), static_cast<int>(state.selectWordList.size())},
            {QStringLiteral("selectIndex"), state.selectIndex},
            {QStringLiteral("showWordWriting"), state.showWordWriting},
            {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

// An empty list gives 0, which callers pass on as "no first word" instead of reading front() of an
// empty vector.
qint64 firstWordId(const SavedWordbookDetailState &state)
{
    return state.wordList.empty() ? 0 : state.wordList.front().id();
}

bool isCollect(SavedWordbookDetailKind kind) { return kind == SavedWordbookDetailKind::collect; }

router::FastSelectType selectTypeOf(SavedWordbookDetailKind kind)
{
    return isCollect(kind) ? router::FastSelectType::collect : router::FastSelectType::wrong;
}

} // namespace

// Builds the whole row list anew from the state and keeps nothing between calls. Missing optional
// texts and letter splits become empty ones. The cover and check box settings belong to the page,
// so every row gets the same value; the check and mastered marks are worked out for each word.
std::vector<WordListItemData> savedWordbookDetailRows(const SavedWordbookDetailState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    const auto &checked = state.selectWordList;
    for (const WordBookWordItem &word : state.wordList) {
        WordListItemData row;
        row.wordId = word.id();
        row.word = word.wordName.value_or(QString());
        row.letterSplits = word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{});
        row.meanings = word.wordTranslateList;
        row.phonetic = word.wordSymbolEn;
        row.wordVoice = word.wordVoiceEn;
        row.masterStatus = word.mastered() ? 1 : 0;
        row.coverIndex = state.showIndex;
        row.showCheckBox = state.showAllcheck;
        // A word without a positive id is never shown as checked, even if the selection held that
        // id. With ids 5 and 9 selected, the row of word 9 is checked and the row of word 7 is
        // not. The search is linear, so the cost grows with rows times selected words.
        row.checked = row.wordId > 0 && std::find(checked.begin(), checked.end(), row.wordId) != checked.end();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Only the select type, the filter and the first loaded word carry information; the other fields
// are set to zero or empty because a saved wordbook is addressed by its kind, not by a book, unit
// or course id. For the wrong kind with a first word of id 57, selectType is wrong,
// initWordsBasicId is 57 and index is 0.
router::FastLearningParams savedWordbookFastLearningParams(SavedWordbookDetailKind kind,
                                                           const SavedWordbookDetailState &state)
{
    router::FastLearningParams params;
    params.selectType = selectTypeOf(kind);
    params.bookId = 0;
    params.bookType = 0;
    params.wordsType = state.wordsType;
    params.courseId = 0;
    params.selfBookId = 0;
    params.unitId = 0;
    params.reviewDay = QString();
    params.frequencyNumType = 0;
    params.frequencyType = 0;
    params.initWordsBasicId = firstWordId(state);
    params.index = 0;
    return params;
}

SavedWordbookDetailPage::SavedWordbookDetailPage(QObject *parent)
    : WordbookDetailPage(QStringLiteral("SavedWordbookDetailPage"), parent)
{
}

SavedWordbookDetailPage::~SavedWordbookDetailPage() = default;

QString SavedWordbookDetailPage::pathOf(SavedWordbookDetailKind kind)
{
    return isCollect(kind) ? QStringLiteral("/wordbook/collect-book-detail")
                           : QStringLiteral("/wordbook/wrong-book-detail");
}

QCoro::Task<QVariant> SavedWordbookDetailPage::push(platform::Router &router, SavedWordbookDetailKind kind)
{
    return router.push(pathOf(kind));
}

// Accepts 0 or 1, and only until the page has started; a kind of 2 or -1 is dropped without a
// signal. The subscription and controller() both look the provider up by kind_, so a later change
// would leave the page listening to one controller and calling another.
void SavedWordbookDetailPage::setKindNumber(int kind)
{
    if (started() || kind < 0 || kind > 1)
        return;
    kind_ = static_cast<SavedWordbookDetailKind>(kind);
    emit paramsChanged();
}

QString SavedWordbookDetailPage::title() const
{
    return QString::fromUtf8(isCollect(kind_) ? kCollectTitle : kWrongTitle);
}

void SavedWordbookDetailPage::watch(platform::Container &scope)
{
    subscription_ = scope.listen(savedWordbookDetailControllerProvider(kind_),
                                 [this](const platform::AsyncValue<SavedWordbookDetailState> &value) {
                                     stateArrived(value);
                                 });
    // The value already held is handed over at once, so the page does not wait for the next change
    // to have something to show. subscription_ is assigned first because the read goes through it.
    stateArrived(subscription_.read());
}

// Rows are replaced only when the value carries data. A value without data leaves the rows of the
// model as they are and sends an empty view map.
void SavedWordbookDetailPage::stateArrived(const platform::AsyncValue<SavedWordbookDetailState> &value)
{
    state_ = value;
    const SavedWordbookDetailState *now = value.valueOrNull();
    if (now)
        words()->setItems(savedWordbookDetailRows(*now));
    showArrived(value, now ? viewOf(*now) : QVariantMap{});
}

// Gives null before the page has started, without a container, or when the container does not hold
// the provider. Callers must check for that and should not keep the pointer across a wait without
// retaining the controller.
SavedWordbookDetailController *SavedWordbookDetailPage::controller() const
{
    platform::Container *scope = container();
    if (!started() || !scope || !scope->exists(savedWordbookDetailControllerProvider(kind_)))
        return nullptr;
    return &scope->read(savedWordbookDetailControllerProvider(kind_).notifier());
}

WordListDetailActions *SavedWordbookDetailPage::actions() const { return controller(); }

// No data yet is reported as nullopt, which differs from false, meaning that words are shown and
// not all of them are checked.
std::optional<bool> SavedWordbookDetailPage::shownCheckedAll() const
{
    const SavedWordbookDetailState *shown = shownState();
    return shown ? std::optional<bool>(shown->checkedAll) : std::nullopt;
}

void SavedWordbookDetailPage::refresh(const QJSValue &done)
{
    SavedWordbookDetailController *owner = controller();
    if (!owner)
        return;
    // The lambda captures a bare controller pointer, so the result of retain() goes along with it
    // to keep the controller while the refresh runs.
    runLoadMore([owner] { return owner->refresh(); }, owner->retain(), done, [] { return true; });
}

void SavedWordbookDetailPage::selectFilter(int index)
{
    if (SavedWordbookDetailController *owner = controller())
        platform::runAndReport(owner->selectModelChange(index), reportAs("selectModelChange"));
}

void SavedWordbookDetailPage::toggleMaster(int row)
{
    SavedWordbookDetailController *owner = controller();
    // The row is turned into a word id before the task starts, so the controller is told which
    // word is meant and not a position that a newer state could shift.
    if (const auto id = wordIdAt(row); owner && id)
        platform::runAndReport(owner->toggleMaster(*id), reportAs("toggleMaster"));
}

// Needs both a router and a loaded state, since the filter comes from the state; otherwise the tap
// does nothing. As in the fast learning parameters, book id and type are 0 and the select type
// tells the source.
void SavedWordbookDetailPage::unitTraining()
{
    const SavedWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(selectTypeOf(kind_));
    source.bookId = 0;
    source.bookType = 0;
    source.wordsType = shown->wordsType;
    platform::runAndReport(UnitTrainingModal::show(pushOn(router), source), reportAs("unitTraining"));
}

void SavedWordbookDetailPage::seriesOfWords()
{
    const SavedWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    // showWordWriting is checked here as well as passed to the view, so a call that comes while
    // the state has it off opens nothing.
    if (!router || !shown || !shown->showWordWriting)
        return;
    router::SeriesListParams params;
    params.listType = isCollect(kind_) ? router::SeriesWordsListType::collect : router::SeriesWordsListType::wrong;
    params.wordsType = shown->wordsType;
    startPush(params.pushTo(*router, router::SeriesListParams::listPath()));
}

void SavedWordbookDetailPage::fastLearning()
{
    const SavedWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    startPush(savedWordbookFastLearningParams(kind_, *shown).push(*router));
}

void SavedWordbookDetailPage::startStudy()
{
    const SavedWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    // Start word 0 (no word loaded) is refused by the push with its toast.
    const qint64 start = firstWordId(*shown);
    // The title, type, start word and prefill must describe the same list. With loaded words 57
    // and 58 the start is 57, and the prefill's index 0 points at that same word.
    const auto type = isCollect(kind_) ? router::WordLearningType::collect : router::WordLearningType::wrong;
    // The first word is the one at index 0.
    startPush(WordLearningPage::push(*router,
                                     WordLearningParamsFactory::filteredList(title(), type, start, shown->wordsType),
                                     SavedWordbookPrefillX::toWordLearningPrefill(shown->wordList, 0)));
}

} // namespace movra::features::wordbook::my_book

#include "moc_saved_wordbook_detail_page.cpp"
