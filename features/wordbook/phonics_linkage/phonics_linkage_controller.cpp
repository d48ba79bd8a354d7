/*
 * Keeps the state of a split word up to date: the selected piece, its highlight, and two word
 * lists fetched page by page. build() makes the first state from page 1 of both lists, and
 * selectLetter() publishes a new selection and reloads both. The load-more calls run the same two
 * fetch coroutines without a reset. Each fetch takes a token from its list's gate, awaits
 * request(), then copies the state afresh through currentValue(), edits the copy and hands it back
 * through assign(). A failed fetch ends quietly, while a failed build throws.
 */
#include "features/wordbook/phonics_linkage/phonics_linkage_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <utility>

std::size_t std::hash<movra::router::PhonicsLinkageArgs>::operator()(
    const movra::router::PhonicsLinkageArgs &args) const noexcept
{
    // The location text is built anew on every hash, so a look-up costs more as the record grows.
    // Records with the same location share a hash.
    return qHash(args.toLocation(movra::router::PhonicsLinkageArgs::path()));
}

namespace movra::features::wordbook::phonics_linkage {

namespace {

using Words = std::vector<PhonicsWordBean>;

// Takes the list by value, so the caller's state is untouched until the result is assigned. A
// reply without a list returns the words unchanged.
Words appended(Words words, const std::optional<Words> &more)
{
    if (more)
        words.insert(words.end(), more->begin(), more->end());
    return words;
}

// Only an absent value keeps the old one; a value that is present but empty overwrites it.
void keepOrTake(QString &field, const std::optional<QString> &value)
{
    if (value)
        field = *value;
}

} // namespace

PhonicsLinkageController::PhonicsLinkageController(router::PhonicsLinkageArgs args) : args_(std::move(args)) {}

QString PhonicsLinkageController::monogramName(const std::optional<Piece> &piece)
{
    if (!piece)
        return {};
    // An empty searchWordsLetter counts as absent here and falls through to wordsLetter.
    if (piece->searchWordsLetter && !piece->searchWordsLetter->isEmpty())
        return *piece->searchWordsLetter;
    return piece->wordsLetter.value_or(QString());
}

std::vector<qint64> PhonicsLinkageController::highlightFor(const core::BookUnitWordsPhonicsDataBean &split, int index)
{
    // With lines [0, 1] and [3, 4], index 4 gives [3, 4] and index 2, which is in neither, gives
    // [2].
    for (const auto &line : split.lineList.value_or(std::vector<core::PhonicesLineDataBean>{})) {
        const auto group = line.lineIndex.value_or(std::vector<qint64>{});
        if (std::find(group.begin(), group.end(), qint64(index)) != group.end())
            return group;
    }
    return {qint64(index)};
}

std::optional<PhonicsLinkageState> PhonicsLinkageController::currentValue() const
{
    // The mounted check comes before state() is touched, because coroutines get here after an
    // await that the controller may not have outlived. The result is a copy, so edits show only
    // after assign().
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue())
        return std::nullopt;
    return current.value();
}

void PhonicsLinkageController::assign(PhonicsLinkageState next)
{
    setState(platform::AsyncValue<PhonicsLinkageState>::data(std::move(next)));
}

std::optional<PhonicsLinkageController::Piece> PhonicsLinkageController::letterAt(int index) const
{
    const auto &pieces = args_.phonicsSplitData.letterSplitDataList;
    // The negative check must stay ahead of the cast, which would turn -1 into a huge size. A
    // missing piece makes request() send empty monogram and phonics texts.
    if (!pieces || index < 0 || static_cast<std::size_t>(index) >= pieces->size())
        return std::nullopt;
    return (*pieces)[static_cast<std::size_t>(index)];
}

QCoro::Task<PhonicsLinkageController::Reply> PhonicsLinkageController::request(List list, qint64 pageNo,
                                                                              std::optional<Piece> piece)
{
    // The coroutine holds its own reference, since a rebuild can replace repository_ while the
    // reply is awaited.
    const auto repository = repository_;
    const QString monogram = monogramName(piece);
    const QString phonics = piece ? piece->letterSymbol.value_or(QString()) : QString();
    const auto detailType = static_cast<qint64>(args_.type);
    auto asking = list == List::book
                      ? repository->detailBookWordList(args_.bookId, detailType, monogram, pageNo, phonics)
                      : repository->detailNotBookWordList(args_.bookId, detailType, monogram, pageNo, phonics);
    auto reply = co_await std::move(asking);
    co_return reply.data;
}

QCoro::Task<PhonicsLinkageState> PhonicsLinkageController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    // build() can run again on the same controller. Invalidating both gates makes loads of the
    // earlier run drop their replies, and as a dropped reply does not clear otherLoading_, the
    // flag is cleared here by hand.
    bookGate_.invalidate();
    otherGate_.invalidate();
    otherLoading_ = false;

    PhonicsLinkageState state;
    state.phonicsSplitData = args_.phonicsSplitData;
    state.wordName = args_.wordName;
    const auto &pieces = args_.phonicsSplitData.letterSplitDataList;
    // Without pieces there is nothing to ask for: the state carries just the split and the word
    // name, and its other fields keep their defaults.
    if (!pieces || pieces->empty())
        co_return state;

    // Both page-1 requests run at once; the build waits for both and fails
    // with the first failure.
    auto bookAsking = request(List::book, 1, letterAt(0));
    auto otherAsking = request(List::other, 1, letterAt(0));
    std::exception_ptr failure;
    std::optional<Reply> book;
    std::optional<Reply> other;
    try {
        book = co_await std::move(bookAsking);
    } catch (...) {
        // co_await is not allowed inside a handler, so the failure is stored and the second
        // request is awaited outside it.
        failure = std::current_exception();
    }
    try {
        other = co_await std::move(otherAsking);
    } catch (...) {
        // When both requests fail, the book list's failure is the one rethrown.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);

    state.letterHighlightIndexArr = highlightFor(args_.phonicsSplitData, 0);
    state.bookWords = book->wordBeans.value_or(Words{});
    // The page number in the state is the next one to ask for, and page 1 has just arrived.
    state.bookPageNo = 2;
    // An absent flag becomes 0, which ends paging, because load-more goes on only at exactly 1.
    state.bookHaveNextPage = book->haveNextPage.value_or(0);
    state.configText = book->configText.value_or(QString());
    state.configTextColor = book->configTextColor.value_or(QString());
    state.configTextMonogram = book->configTextMonogram.value_or(QString());
    state.configTextPhonics = book->configTextPhonics.value_or(QString());
    state.defaultColor = book->defaultColor.value_or(QString());
    state.videoUrl = book->videoUrl.value_or(QString());
    state.videoCover = book->videoCover.value_or(QString());
    state.otherWords = other->wordBeans.value_or(Words{});
    state.otherPageNo = 2;
    state.otherHaveNextPage = other->haveNextPage.value_or(0);
    state.totalSize = other->totalSize.value_or(0);
    co_return state;
}

QCoro::Task<void> PhonicsLinkageController::selectLetter(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index == current->playLetterSplitIndex)
        co_return;
    current->playLetterSplitIndex = index;
    // The selection and highlight are published before either request starts, so the board follows
    // the tap at once. The old words stay in the state until the replies replace them.
    current->letterHighlightIndexArr = highlightFor(args_.phonicsSplitData, index);
    current->bookPageNo = 1;
    current->bookHaveNextPage = 1;
    current->otherPageNo = 1;
    current->otherHaveNextPage = 1;
    assign(std::move(*current));
    // A QCoro task runs up to its first suspension when called, so both requests are out before
    // the first await. The fetches catch request failures themselves, so a failed book load does
    // not keep the other from being awaited.
    auto book = fetchBookWords(true);
    auto other = fetchOtherWords(true);
    co_await std::move(book);
    co_await std::move(other);
}

QCoro::Task<void> PhonicsLinkageController::loadMoreBook() { return fetchBookWords(false); }

QCoro::Task<void> PhonicsLinkageController::loadMoreOther() { return fetchOtherWords(false); }

QCoro::Task<void> PhonicsLinkageController::fetchBookWords(bool reset)
{
    auto self = retain();
    auto current = currentValue();
    if (!current)
        co_return;
    if (!reset && (current->bookLoading || current->bookHaveNextPage != 1))
        co_return;
    const qint64 page = reset ? 1 : current->bookPageNo;
    // A reset supersedes every book-list load still out.
    const auto token = reset ? bookGate_.begin() : bookGate_.generation();
    // Read before the assign below, which moves the state out of current.
    const auto piece = letterAt(current->playLetterSplitIndex);
    current->bookLoading = true;
    assign(std::move(*current));
    try {
        auto asking = request(List::book, page, piece);
        const Reply reply = co_await std::move(asking);
        auto newest = currentValue();
        // A superseded load leaves bookLoading alone, because the flag now belongs to the newer
        // load.
        if (!newest || !bookGate_.isCurrent(token))
            co_return;
        newest->bookWords = reset ? reply.wordBeans.value_or(Words{}) : appended(newest->bookWords, reply.wordBeans);
        // Appending keeps the position of earlier words, so a selected index stays valid; a
        // replaced list makes it meaningless.
        if (reset)
            newest->bookSelectIndex = -1;
        // A reply that names page 3 makes 4 the next page. If it names none, the page asked for is
        // counted instead.
        newest->bookPageNo = reply.pageNo.value_or(page) + 1;
        newest->bookHaveNextPage = reply.haveNextPage.value_or(0);
        newest->bookLoading = false;
        keepOrTake(newest->configText, reply.configText);
        keepOrTake(newest->configTextColor, reply.configTextColor);
        keepOrTake(newest->configTextMonogram, reply.configTextMonogram);
        keepOrTake(newest->configTextPhonics, reply.configTextPhonics);
        keepOrTake(newest->defaultColor, reply.defaultColor);
        keepOrTake(newest->videoUrl, reply.videoUrl);
        keepOrTake(newest->videoCover, reply.videoCover);
        assign(std::move(*newest));
    } catch (...) {
        auto newest = currentValue();
        if (!newest || !bookGate_.isCurrent(token))
            co_return;
        // The page number and next-page flag are left as they were, so another load-more asks for
        // the same page.
        newest->bookLoading = false;
        assign(std::move(*newest));
    }
}

QCoro::Task<void> PhonicsLinkageController::fetchOtherWords(bool reset)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current)
        co_return;
    if (!reset && (otherLoading_ || current->otherHaveNextPage != 1))
        co_return;
    const qint64 page = reset ? 1 : current->otherPageNo;
    const auto token = reset ? otherGate_.begin() : otherGate_.generation();
    // Set before the first suspension, so a second load-more call is turned away by the check
    // above. The flag is outside the state, so starting a load notifies no watcher.
    otherLoading_ = true;
    try {
        auto asking = request(List::other, page, letterAt(current->playLetterSplitIndex));
        const Reply reply = co_await std::move(asking);
        auto newest = currentValue();
        if (!newest || !otherGate_.isCurrent(token))
            co_return;
        otherLoading_ = false;
        newest->otherWords =
            reset ? reply.wordBeans.value_or(Words{}) : appended(newest->otherWords, reply.wordBeans);
        if (reset)
            newest->otherSelectIndex = -1;
        newest->otherPageNo = reply.pageNo.value_or(page) + 1;
        newest->otherHaveNextPage = reply.haveNextPage.value_or(0);
        // A reply without a total keeps the last known one.
        newest->totalSize = reply.totalSize.value_or(newest->totalSize);
        assign(std::move(*newest));
    } catch (...) {
        // Dropped: the list stays as it is.
        if (mounted() && otherGate_.isCurrent(token))
            otherLoading_ = false;
    }
}

void PhonicsLinkageController::selectBookWord(int index)
{
    auto current = currentValue();
    if (!current)
        return;
    current->bookSelectIndex = index;
    // -1 means no selected card. Both indices go out in one assign, so watchers get the move
    // between lists as a single change.
    current->otherSelectIndex = -1;
    assign(std::move(*current));
}

void PhonicsLinkageController::selectOtherWord(int index)
{
    auto current = currentValue();
    if (!current)
        return;
    current->otherSelectIndex = index;
    current->bookSelectIndex = -1;
    assign(std::move(*current));
}

} // namespace movra::features::wordbook::phonics_linkage
