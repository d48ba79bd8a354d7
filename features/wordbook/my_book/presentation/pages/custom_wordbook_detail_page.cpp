/*
 * Shows one self-made book with a tab for each unit and opens the study and editing pages from it.
 * The route params fix the book id, watch() subscribes to that book's controller, and every value
 * then passes through stateArrived(), which rebuilds the rows, lines up the tab strip and hands
 * the view map to the base page. Taps on the strip go the other way, through tabsChange() to the
 * controller. The actions that open another page read the shown state and do nothing without it or
 * without a router.
 */
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_page.h"

#include "features/wordbook/my_book/presentation/widgets/add_book_modal.h"
#include "features/wordbook/my_book/presentation/providers/custom_wordbook_detail_controller.h"

#include "features/wordbook/word_kit/data/wordbook_navigator.h"
#include "features/wordbook/word_kit/presentation/widgets/unit_training_modal.h"
#include "features/wordbook/word_learning/data/self_book_word_prefill.h"
#include "features/wordbook/word_learning/data/word_learning_params.h"

#include "platform/async/run_and_report.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "shared/utils/refresh_silently.h"

#include <algorithm>
#include <functional>

namespace movra::features::wordbook::my_book {

namespace {

QVariantMap viewOf(const CustomWordbookDetailState &state)
{
    QStringList tabs;
    // A unit without a name still gets an empty tab; skipping it would shift the later tabs away
    // from their positions in unitList, which tabCurrentIndex counts.
    for (const SelfBookUnitDataBean &unit : state.unitList)
        tabs << unit.courseName.value_or(QString());
    return {{QStringLiteral("tabs"), tabs},
            {QStringLiteral("tabCurrentIndex"), state.tabCurrentIndex},
            {QStringLiteral("wordsTotal"), state.wordsTotal},
            {QStringLiteral("showIndex"), state.showIndex},
            {QStringLiteral("canLoadMore"), state.canLoadMore},
            {QStringLiteral("isLoading"), state.isLoading},
            {QStringLiteral("editMode"), state.showAllcheck},
            {QStringLiteral("checkedAll"), state.checkedAll},
            {QStringLiteral("selectedCount"), static_cast<int>(state.selectWordList.size())},
            {QStringLiteral("showWordWriting"), state.showWordWriting},
            {QStringLiteral("wordCount"), static_cast<int>(state.wordList.size())}};
}

// 0 stands for both an empty list and a first word without an id.
qint64 firstWordId(const CustomWordbookDetailState &state)
{
    return state.wordList.empty() ? 0 : state.wordList.front().wordsBasicId.value_or(0);
}

} // namespace

// Builds one row per loaded word, in the same order, so a row's position is also its position in
// wordList. Cover mode and edit mode are copied into each row, so changing either means building
// the rows again.
std::vector<WordListItemData> customWordbookDetailRows(const CustomWordbookDetailState &state)
{
    std::vector<WordListItemData> rows;
    rows.reserve(state.wordList.size());
    const auto &checked = state.selectWordList;
    for (const SelfWordsListBean &word : state.wordList) {
        WordListItemData row;
        row.wordId = word.wordsBasicId.value_or(0);
        row.word = word.wordName.value_or(QString());
        row.letterSplits = word.enLetterSplitDataList.value_or(std::vector<shared::WordsSyllableSplitDataBean>{});
        row.meanings = word.wordTranslateList;
        row.phonetic = word.wordSymbolEn;
        row.wordVoice = word.wordVoiceEn;
        row.coverIndex = state.showIndex;
        row.showCheckBox = state.showAllcheck;
        // A word without an id has wordId 0, and the test above 0 keeps such rows unchecked
        // whatever the selection holds. With 5 and 8 selected, the rows 5, 6 and 0 come out
        // checked, unchecked and unchecked.
        row.checked = row.wordId > 0 && std::find(checked.begin(), checked.end(), row.wordId) != checked.end();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Describes a fast-learning run over the shown unit. The book id goes into both bookId and
// selfBookId, the unit is the one in the state, and the run starts from the first loaded word:
// with words 31, 32 and 33 loaded, initWordsBasicId is 31 and index is 0.
router::FastLearningParams customWordbookFastLearningParams(qint64 bookId, const CustomWordbookDetailState &state)
{
    router::FastLearningParams params;
    params.selectType = router::FastSelectType::selfBook;
    params.bookId = bookId;
    params.bookType = 0;
    params.wordsType = 0;
    params.courseId = 0;
    params.selfBookId = bookId;
    params.unitId = state.unitId;
    params.reviewDay = QString();
    params.frequencyNumType = 0;
    params.frequencyType = 0;
    params.initWordsBasicId = firstWordId(state);
    params.index = 0;
    return params;
}

CustomWordbookDetailPage::CustomWordbookDetailPage(QObject *parent)
    : WordbookDetailPage(QStringLiteral("CustomWordbookDetailPage"), parent)
{
}

CustomWordbookDetailPage::~CustomWordbookDetailPage() = default;

QCoro::Task<QVariant> CustomWordbookDetailPage::push(platform::Router &router, qint64 bookId, QString bookName)
{
    router::CustomWordbookDetailParams params;
    params.bookId = bookId;
    params.bookName = std::move(bookName);
    return params.push(router);
}

QVariant CustomWordbookDetailPage::routeParams() const
{
    return params_ ? QVariant::fromValue(*params_) : QVariant();
}

void CustomWordbookDetailPage::setRouteParams(const QVariant &params)
{
    // Once started, the page is subscribed under the first book id, and a new id would part
    // controller() from that subscription.
    if (started() || !params.canConvert<router::CustomWordbookDetailParams>())
        return;
    params_ = params.value<router::CustomWordbookDetailParams>();
    // The id is stored in the base page, where watch(), controller() and the pushes read it back.
    setBookId(params_->bookId);
    emit paramsChanged();
    // The title falls back to the params while no state is shown, so it changes here too.
    emit stateChanged();
}

QString CustomWordbookDetailPage::title() const
{
    // The state's name comes first, so a rename shows here although the route params still hold
    // the old name.
    if (const CustomWordbookDetailState *shown = shownState())
        return shown->bookName;
    return params_ ? params_->bookName : QString();
}

// Without a positive book id nothing is subscribed, and controller() stays null by the same test.
void CustomWordbookDetailPage::watch(platform::Container &scope)
{
    if (bookId() <= 0)
        return;
    subscription_ = scope.listen(customWordbookDetailControllerProvider(bookId()),
                                 [this](const platform::AsyncValue<CustomWordbookDetailState> &value) {
                                     stateArrived(value);
                                 });
    // The value present at subscription takes the same path as later ones, so rows and tabs are
    // filled without waiting for a change.
    stateArrived(subscription_.read());
}

// A value without data, such as a first load or its failure, leaves the rows and the tab strip as
// they are and passes an empty view map on. With data, rows and tabs are brought up to date before
// showArrived() is called.
void CustomWordbookDetailPage::stateArrived(const platform::AsyncValue<CustomWordbookDetailState> &value)
{
    state_ = value;
    const CustomWordbookDetailState *now = value.valueOrNull();
    if (now) {
        words()->setItems(customWordbookDetailRows(*now));
        syncTabController(static_cast<int>(now->unitList.size()), now->tabCurrentIndex);
    }
    showArrived(value, now ? viewOf(*now) : QVariantMap{});
}

void CustomWordbookDetailPage::syncTabController(int count, int index)
{
    // A book without units keeps the tab controller it had, or none.
    if (count <= 0)
        return;
    // The tab controller is replaced only when the number of units changes: going from 3 units to
    // 4 builds a new one, while a switch among the same 3 only moves the index. Renaming a unit
    // therefore keeps it.
    if (!tabs_ || tabs_->length() != count) {
        // A tap reaches tabsChange() through this callback; the old controller is passed in to be
        // replaced.
        tabs_ = shared::replaceTabController(count, tabs_, this, index, [this](int selected) { tabsChange(selected); });
        emit tabControllerChanged();
    }
    shared::syncTabIndex(*tabs_, index);
}

// Asks exists() before reading, so a provider that is already gone gives null here. Callers have
// to test the result each time and again after a wait.
CustomWordbookDetailController *CustomWordbookDetailPage::controller() const
{
    platform::Container *scope = container();
    if (!started() || !scope || bookId() <= 0 || !scope->exists(customWordbookDetailControllerProvider(bookId())))
        return nullptr;
    return &scope->read(customWordbookDetailControllerProvider(bookId()).notifier());
}

// The base page reaches this book's controller through the shared interface; null here means the
// same as in controller().
WordListDetailActions *CustomWordbookDetailPage::actions() const { return controller(); }

std::optional<bool> CustomWordbookDetailPage::shownCheckedAll() const
{
    const CustomWordbookDetailState *shown = shownState();
    // None means that no state is shown, which differs from a state with the box unchecked.
    return shown ? std::optional<bool>(shown->checkedAll) : std::nullopt;
}

QString CustomWordbookDetailPage::unitName() const
{
    const CustomWordbookDetailState *shown = shownState();
    // The index can lie outside the list, as with a book that has no units. With 2 units, 0 and 1
    // give a name and 2 gives an empty one.
    if (!shown || shown->tabCurrentIndex < 0 || shown->tabCurrentIndex >= static_cast<int>(shown->unitList.size()))
        return QString();
    return shown->unitList[static_cast<std::size_t>(shown->tabCurrentIndex)].courseName.value_or(QString());
}

void CustomWordbookDetailPage::routeVisible() { platform::runAndReport(routeVisibleNow(), reportAs("routeVisible")); }

QCoro::Task<void> CustomWordbookDetailPage::routeVisibleNow()
{
    CustomWordbookDetailController *owner = controller();
    // Refreshes only what is already shown; before the first state there is nothing to bring up to
    // date.
    if (!owner || !shownState())
        co_return;
    const QPointer<CustomWordbookDetailPage> self(this);
    // Both callbacks below hold the controller as a plain pointer, so it is retained until the
    // refresh has ended.
    const auto keep = owner->retain();
    std::function<QCoro::Task<void>()> refresh = [owner] { return owner->refreshAll(); };
    // Answers false once the page is destroyed or the controller is unmounted. The page is tested
    // through the guarded pointer, as it may go during the refresh.
    std::function<bool()> stillShown = [self, owner] { return self && owner->mounted(); };
    auto refreshing = shared::refreshSilently(std::move(refresh), std::move(stillShown));
    co_await std::move(refreshing);
}

void CustomWordbookDetailPage::tabsChange(int index)
{
    CustomWordbookDetailController *owner = controller();
    if (!owner)
        return;
    // The state is read after the switch has been started, not before, so the strip is set to the
    // index that the controller holds by then.
    platform::runAndReport(owner->tabsChange(index), reportAs("tabsChange"));
    // A refused switch (a page is loading) puts the tapped strip back.
    if (const CustomWordbookDetailState *shown = shownState(); shown && tabs_)
        shared::syncTabIndex(*tabs_, shown->tabCurrentIndex);
}

void CustomWordbookDetailPage::rename() { platform::runAndReport(renameNow(), reportAs("rename")); }

QCoro::Task<void> CustomWordbookDetailPage::renameNow()
{
    const CustomWordbookDetailState *shown = shownState();
    if (!controller() || !shown)
        co_return;
    const QPointer<CustomWordbookDetailPage> self(this);
    AddBookModal::Options options;
    options.title = QString::fromUtf8(kRenameTitle);
    // The dialog opens with the current name, so the user edits it instead of typing it anew.
    options.initialName = shown->bookName;
    options.opener = pageItem();
    auto asking = AddBookModal::show(std::move(options));
    const std::optional<QString> name = co_await std::move(asking);
    // A dismissed dialog gives no name; that and an empty name both leave the book as it was.
    if (!self || !name || name->isEmpty())
        co_return;
    // Fetched after the dialog and not before it, because the controller may have gone while the
    // user was typing.
    CustomWordbookDetailController *owner = self->controller();
    if (!owner)
        co_return;
    const auto keep = owner->retain();
    auto renaming = owner->renameBook(*name);
    co_await std::move(renaming);
}

void CustomWordbookDetailPage::editUnits()
{
    const auto router = appRouter();
    if (!router || !shownState())
        return;
    router::UnitListEditParams params;
    params.bookId = bookId();
    startPush(params.push(*router));
}

// Opens the word editor for the shown unit, or the adding-words page when no word is loaded and
// there is nothing to edit.
void CustomWordbookDetailPage::editWords()
{
    const CustomWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    if (shown->wordList.empty()) {
        router::AddWordsParams params;
        params.bookId = bookId();
        // That page takes the id as text: 12 goes as "12". Since the text is not empty,
        // AddWordsPage::createsUnit() is false and the words are meant for this existing unit.
        params.unitId = QString::number(shown->unitId);
        params.unitName = unitName();
        startPush(params.push(*router));
        return;
    }
    router::UnitWordEditListParams params;
    params.bookId = bookId();
    params.unitId = shown->unitId;
    params.unitName = unitName();
    params.unitType = 1;
    startPush(params.push(*router));
}

void CustomWordbookDetailPage::unitTraining()
{
    const CustomWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    // Names the same book and unit as customWordbookFastLearningParams(), with the select type
    // cast to the plain number that the source holds.
    UnitTrainingSource source;
    source.selectType = static_cast<qint64>(router::FastSelectType::selfBook);
    source.bookId = bookId();
    source.bookType = 0;
    source.selfBookId = bookId();
    source.unitId = shown->unitId;
    platform::runAndReport(UnitTrainingModal::show(pushOn(router), source), reportAs("unitTraining"));
}

void CustomWordbookDetailPage::seriesOfWords()
{
    const CustomWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    // The state's writing switch is tested here as well, so a call made while it is off opens
    // nothing.
    if (!router || !shown || !shown->showWordWriting)
        return;
    startPush(router::SeriesListParams::selfBook(bookId(), shown->unitId)
                  .pushTo(*router, router::SeriesListParams::listPath()));
}

void CustomWordbookDetailPage::fastLearning()
{
    const CustomWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    startPush(customWordbookFastLearningParams(bookId(), *shown).push(*router));
}

void CustomWordbookDetailPage::startStudy()
{
    const CustomWordbookDetailState *shown = shownState();
    const auto router = appRouter();
    if (!router || !shown)
        return;
    // Start word 0 (no word loaded) is refused by the push with its toast.
    const qint64 start = firstWordId(*shown);
    // The start word and the prefill both come from the front of wordList, so the prefilled
    // details belong to the word that the params start with. With an empty list the prefill is
    // none, as index 0 is then out of range.
    startPush(WordLearningPage::push(*router,
                                     WordLearningParamsFactory::selfBook(bookId(), shown->bookName, shown->unitId, start),
                                     SelfBookWordPrefillX::toWordLearningPrefill(shown->wordList, 0)));
}

} // namespace movra::features::wordbook::my_book

#include "moc_custom_wordbook_detail_page.cpp"
