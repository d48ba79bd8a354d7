/*
 * Edits the sentences of one unit in a self-made book, page by page. Page loads, refreshes and
 * sentence changes wait their turn in queue_, so one request runs at a time in the order the calls
 * came. Because a call may wait, it records what it was made for: loads carry a token of
 * switches_, and changes carry a Target with the list version. When the turn comes, and again
 * after the reply, that record is compared with the present state. The three changes share one
 * path, from change through inTurn to runChange, and differ in their send and apply functions.
 */
#include "features/wordbook/my_book/presentation/providers/sentence_content_editor_controller.h"

#include "features/sentence/data/repositories/textbook_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <cstdlib>

// The shifts keep equal hashes in different fields from cancelling out: without them, a unitId and
// a bookId of 7 would XOR to 0.
std::size_t std::hash<movra::router::SentenceContentEditorParams>::operator()(
    const movra::router::SentenceContentEditorParams &params) const noexcept
{
    return qHash(params.unitId) ^ (qHash(params.bookId) << 1) ^ (qHash(params.bookName) << 2)
           ^ (qHash(params.title) << 3);
}

namespace movra::features::wordbook::my_book {

namespace {

using EditorValue = SentenceContentEditorState;
using EditorSentence = shared::UnitSentenceInfoBean;

void editorToast(const char *text) { core::AppToast::show(QString::fromUtf8(text)); }

void logEditorFailure(const char *operation, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("SentenceContentEditorController.") + QString::fromLatin1(operation)
                        + QStringLiteral(" 失败: ") + core::errorText(failure));
}

// Where the target's sentence stands now in the list it was picked from
// (an earlier change may have moved it): the equal sentence nearest to
// where it was; none once a load replaced the list.
std::optional<int> sentencePositionOf(const std::vector<EditorSentence> &list, const EditorSentence &sentence, int near)
{
    std::optional<int> best;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // With equal sentences at 1 and 5 and near at 4, the result is 5. The strict comparison
        // lets the earlier one win a tie, so 2 and 6 give 2.
        if (list[static_cast<std::size_t>(i)] == sentence && (!best || std::abs(i - near) < std::abs(*best - near)))
            best = i;
    }
    return best;
}

} // namespace

// A sentence as the pupil saw it when acting on it.
struct SentenceContentEditorController::Target
{
    int index = 0;
    int pageIndex = 0;
    qint64 pageId = 0;
    // Page switches, loads and rebuilds raise the version, but a change applied locally does not.
    // Changes queued behind another one therefore remain valid.
    std::uint64_t listVersion = 0;
    platform::RequestGate::Token life = 0;
    EditorSentence sentence;
};

SentenceContentEditorController::SentenceContentEditorController(router::SentenceContentEditorParams params)
    : params_(std::move(params))
{
}

SentenceContentEditorController::~SentenceContentEditorController() = default;

// Returns a copy that callers may alter and publish. It is empty once the controller is unmounted
// and while the state has no value or has an error.
std::optional<EditorValue> SentenceContentEditorController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue() || current.hasError())
        return std::nullopt;
    return current.value();
}

void SentenceContentEditorController::publish(EditorValue next)
{
    setState(platform::AsyncValue<EditorValue>::data(std::move(next)));
}

QCoro::Task<EditorValue> SentenceContentEditorController::build()
{
    // Work begun before a rebuild is cut off in all three ways: by life, by page switch and by
    // list version. queue_ is kept, so new requests still wait for old ones to end.
    lifecycle_.invalidate();
    switches_.invalidate();
    ++listVersion_;
    repository_ = ref().watch(sentence::textbookRepositoryProvider);
    const auto repository = repository_;
    const qint64 bookId = params_.bookId;
    const qint64 unitId = params_.unitId;
    auto askingPages = repository->getSelfBookUnitPageList(bookId, unitId);
    auto pages = co_await std::move(askingPages);
    EditorValue built;
    built.pageList = std::move(pages.data);
    // A unit without pages, or whose first page has no id, builds with an empty sentence list and
    // sends no second request.
    if (!built.pageList.empty() && built.pageList.front().pageId) {
        auto askingSentences = repository->getSelfBookPageSentenceList(bookId, *built.pageList.front().pageId, unitId);
        auto sentences = co_await std::move(askingSentences);
        built.sentenceList = std::move(sentences.data);
    }
    co_return built;
}

QCoro::Task<void> SentenceContentEditorController::retry()
{
    auto self = retain();
    // Does nothing while a value is shown, so it cannot throw away a usable list.
    if (!mounted() || currentValue())
        co_return;
    setState(platform::AsyncValue<EditorValue>::loading());
    try {
        auto rebuilding = rebuildSelfAndWait();
        co_await std::move(rebuilding);
    } catch (...) {
        // The rebuilt provider shows its error.
    }
}

// Chains the request behind the last one in queue_. If a delete fails while a move waits, the move
// still runs, and the delete's error reaches the delete's own caller. A request must not itself
// await inTurn, since it would wait for an entry that cannot finish before it does.
QCoro::Task<void> SentenceContentEditorController::inTurn(std::function<QCoro::Task<void>()> request)
{
    const platform::SharedFuture<void> before = queue_;
    // The lambda captures nothing and takes both values as parameters, so they live in the
    // coroutine's frame. The captures of next thus stay valid while its task is suspended.
    auto run = [](platform::SharedFuture<void> previous, std::function<QCoro::Task<void>()> next) -> QCoro::Task<void> {
        if (previous.isValid()) {
            try {
                auto waiting = previous.get();
                co_await std::move(waiting);
            } catch (...) {
                // Its caller heard of it.
            }
        }
        auto running = next();
        co_await std::move(running);
    };
    const platform::SharedFuture<void> mine(run(before, std::move(request)));
    // There is no suspension between reading queue_ above and setting it here, so two callers
    // cannot end up behind the same entry.
    queue_ = mine;
    auto waiting = mine.get();
    co_await std::move(waiting);
}

QCoro::Task<void> SentenceContentEditorController::switchPage(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index < 0 || index >= static_cast<int>(current->pageList.size())
        || index == current->currentPageIndex)
        co_return;
    // The token is taken when the page is chosen, not when the load's turn comes, which lets a
    // waiting load notice a later choice.
    const auto token = switches_.begin();
    // Changes picked on the old page that still wait in the queue now fail stillShows and are not
    // sent.
    ++listVersion_;
    current->currentPageIndex = index;
    current->loadingSentences = true;
    current->sentenceError = nullptr;
    publish(std::move(*current));
    auto loading = inTurn([this, index, token] { return loadPage(index, token); });
    co_await std::move(loading);
}

QCoro::Task<void> SentenceContentEditorController::reloadPage()
{
    auto self = retain();
    auto current = currentValue();
    // Acts after a failed page load and nowhere else. Clearing sentenceError below makes a second
    // call return here while the first still loads.
    if (!current || !current->sentenceError || !current->currentPage())
        co_return;
    const int index = current->currentPageIndex;
    const auto token = switches_.begin();
    ++listVersion_;
    current->loadingSentences = true;
    current->sentenceError = nullptr;
    publish(std::move(*current));
    auto loading = inTurn([this, index, token] { return loadPage(index, token); });
    co_await std::move(loading);
}

// If page 3 is chosen while the load of page 2 still waits in the queue, the load of page 2 ends
// here without a request. Errors go into sentenceError and are not thrown to the caller.
QCoro::Task<void> SentenceContentEditorController::loadPage(int index, platform::RequestGate::Token switchToken)
{
    auto self = retain();
    const auto life = lifecycle_.generation();
    auto current = currentValue();
    // A newer switch loads its own page.
    if (!current || !switches_.isCurrent(switchToken) || index != current->currentPageIndex)
        co_return;
    // A page without an id sends nothing and ends up with an empty list and no error.
    const std::optional<qint64> pageId = current->pageList[static_cast<std::size_t>(index)].pageId;
    std::vector<EditorSentence> sentences;
    std::exception_ptr failure;
    if (pageId) {
        try {
            const auto repository = repository_;
            auto asking = repository->getSelfBookPageSentenceList(params_.bookId, *pageId, params_.unitId);
            sentences = (co_await std::move(asking)).data;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    auto latest = currentValue();
    // A stale reply leaves loadingSentences untouched, because the newer switch has its own load
    // to clear it.
    if (!latest || !isActive(lifecycle_, life) || !switches_.isCurrent(switchToken))
        co_return;
    if (failure)
        logEditorFailure("loadPage", failure);
    ++listVersion_;
    // After a failure this list is empty, so the sentences of the page shown before do not remain
    // beside the error.
    latest->sentenceList = std::move(sentences);
    latest->loadingSentences = false;
    latest->sentenceError = failure;
    publish(std::move(*latest));
}

QCoro::Task<void> SentenceContentEditorController::refresh()
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !current->currentPage() || !current->currentPage()->pageId)
        co_return;
    const int index = current->currentPageIndex;
    const qint64 pageId = *current->currentPage()->pageId;
    // Reading the generation instead of beginning a new one means a refresh never cancels a page
    // switch, while a later switch makes this reply stale.
    const auto token = switches_.generation();
    auto reloading = inTurn([this, index, pageId, token]() -> QCoro::Task<void> {
        // The inner lambda is the coroutine and receives its values as parameters, so it does not
        // depend on the captures of the outer closure. An error passes through to the caller of
        // refresh, and the shown list stays.
        return [](SentenceContentEditorController &owner, int page, qint64 id,
                  platform::RequestGate::Token switchToken) -> QCoro::Task<void> {
            const auto keep = owner.retain();
            const auto life = owner.lifecycle_.generation();
            const auto repository = owner.repository_;
            auto asking = repository->getSelfBookPageSentenceList(owner.params_.bookId, id, owner.params_.unitId);
            auto sentences = co_await std::move(asking);
            auto latest = owner.currentValue();
            if (!latest || !owner.isActive(owner.lifecycle_, life) || !owner.switches_.isCurrent(switchToken)
                || latest->currentPageIndex != page)
                co_return;
            // The list is replaced as a whole, so positions and sentences picked before this point
            // no longer count.
            ++owner.listVersion_;
            latest->sentenceList = std::move(sentences.data);
            latest->loadingSentences = false;
            latest->sentenceError = nullptr;
            owner.publish(std::move(*latest));
        }(*this, index, pageId, token);
    });
    co_await std::move(reloading);
}

std::optional<SentenceContentEditorController::Target> SentenceContentEditorController::targetOf(int index) const
{
    const auto current = currentValue();
    // While a page loads, the listed sentences may still belong to the page before it, so no
    // change may be picked from them.
    if (!current || current->sentenceList.empty() || current->pageList.empty() || !current->currentPage()
        || !current->currentPage()->pageId || current->loadingSentences || index < 0
        || index >= static_cast<int>(current->sentenceList.size()))
        return std::nullopt;
    return Target{.index = index,
                  .pageIndex = current->currentPageIndex,
                  .pageId = *current->currentPage()->pageId,
                  .listVersion = listVersion_,
                  .life = lifecycle_.generation(),
                  .sentence = current->sentenceList[static_cast<std::size_t>(index)]};
}

// The page index alone would not do: after a refresh the index is the same but the list is new,
// and the version tells them apart.
bool SentenceContentEditorController::stillShows(const Target &target) const
{
    const auto current = currentValue();
    return current && isActive(lifecycle_, target.life) && listVersion_ == target.listVersion
           && current->currentPageIndex == target.pageIndex;
}

// A change that became stale while waiting is not sent. The closures in pending live in this
// coroutine's frame, so their captures last until the request has ended.
QCoro::Task<void> SentenceContentEditorController::runChange(Target picked, Change pending)
{
    const auto keep = retain();
    if (!stillShows(picked))
        co_return;
    // An earlier change may have shifted the sentence: picked at index 3 and queued behind a
    // delete at index 1, it is now found at 2, and send gets 2.
    const auto at = sentencePositionOf(currentValue()->sentenceList, picked.sentence, picked.index);
    if (!at)
        co_return;
    try {
        auto sending = pending.send(*at);
        co_await std::move(sending);
    } catch (...) {
        // The failure toast appears even after a page switch, as long as the controller is
        // mounted. The error stops here, so the caller's task ends normally.
        if (mounted()) {
            logEditorFailure(pending.operation, std::current_exception());
            editorToast(pending.failed);
        }
        co_return;
    }
    if (!mounted())
        co_return;
    // A move has no success text, hence the null check.
    if (pending.succeeded)
        editorToast(pending.succeeded);
    // The request has succeeded, but if another page or a new list is shown by now, the local edit
    // must not touch it.
    if (!stillShows(picked))
        co_return;
    auto latest = *currentValue();
    const auto now = sentencePositionOf(latest.sentenceList, picked.sentence, *at);
    // When apply returns false the list was not altered, and nothing is published.
    if (now && pending.apply(latest.sentenceList, *now))
        publish(std::move(latest));
}

QCoro::Task<void> SentenceContentEditorController::change(int index, ChangeOf makeChange)
{
    auto self = retain();
    const auto target = targetOf(index);
    if (!target)
        co_return;
    // Built right away from the picked target, so the request keeps the sentence and page the
    // pupil acted on, however long it waits.
    Change made = makeChange(*target);
    auto changing = inTurn([this, picked = *target, made = std::move(made)] { return runChange(picked, made); });
    co_await std::move(changing);
}

QCoro::Task<void> SentenceContentEditorController::deleteSentence(int index)
{
    auto deleting = change(index, [this](const Target &picked) {
        // The closures hold copies of the repository, the params and the target, so they do not
        // reach back into the controller.
        return Change{.operation = "deleteSentence",
                      .failed = kDeleteFailed,
                      .succeeded = kDeleted,
                      .send = [repository = repository_, params = params_, picked](int at) {
                          // The sentence's key, else its place.
                          return repository->deleteSentenceByIdOrder(
                              params.bookId, picked.pageId, picked.sentence.showOrder.value_or(at), params.unitId);
                      },
                      .apply = [](std::vector<EditorSentence> &list, int at) {
                          // The position was looked up in this same list just before, so it is
                          // within range.
                          list.erase(list.begin() + at);
                          return true;
                      }};
    });
    co_await std::move(deleting);
}

QCoro::Task<void> SentenceContentEditorController::moveSentence(int index, int type)
{
    // Any other type returns before anything is queued or sent.
    if (type != 1 && type != 2)
        co_return;
    auto moving = change(index, [this, type](const Target &picked) {
        return Change{.operation = "moveSentence",
                      .failed = kMoveFailed,
                      .succeeded = nullptr,
                      // The place in the list, not the key.
                      .send = [repository = repository_, pageId = picked.pageId,
                               type](int at) { return repository->topSelfTextBookPageSentence(pageId, at, type); },
                      .apply = [type](std::vector<EditorSentence> &list, int at) {
                          // Type 1 swaps with the sentence before and type 2 with the one after:
                          // at 2, type 1 swaps 1 and 2. At the ends of the list there is no
                          // neighbour, so the list stays as it is.
                          const int other = type == 1 ? at - 1 : at + 1;
                          if (other < 0 || other >= static_cast<int>(list.size()))
                              return false;
                          std::swap(list[static_cast<std::size_t>(at)], list[static_cast<std::size_t>(other)]);
                          return true;
                      }};
    });
    co_await std::move(moving);
}

QCoro::Task<void> SentenceContentEditorController::updateSentence(int index, QString nameCn, QString nameEn)
{
    auto updating = change(index, [this, nameCn, nameEn](const Target &picked) {
        return Change{.operation = "updateSentence",
                      .failed = kUpdateFailed,
                      .succeeded = kUpdated,
                      .send = [repository = repository_, picked, nameCn, nameEn](int at) {
                          // As with deleting, the sentence's own showOrder goes first, and the
                          // position found when the turn came stands in if it has none.
                          return repository->updateSelfTextBookPageSentence(nameCn, nameEn, picked.pageId,
                                                                            picked.sentence.showOrder.value_or(at));
                      },
                      .apply = [nameCn, nameEn](std::vector<EditorSentence> &list, int at) {
                          // The two texts are replaced in place after the request succeeded. The
                          // sentence's other fields and its position stay.
                          list[static_cast<std::size_t>(at)].nameCn = nameCn;
                          list[static_cast<std::size_t>(at)].nameEn = nameEn;
                          return true;
                      }};
    });
    co_await std::move(updating);
}

} // namespace movra::features::wordbook::my_book
