/*
 * Holds the state of a read-along page: the pages with their sentences, the selected tab, sentence
 * and word, and the recording and scores of each sentence. build loads the first state, and
 * changeTab or retryPage fetch a page's sentences later through fetchPage. Changes follow one
 * pattern: take a copy from currentValue, alter it and publish it whole, doing nothing when there
 * is no settled value. evaluateRecording only asks the repository; its result enters the state
 * through saveEvaluation.
 */
#include "features/sentence/presentation/lecture_text_follow_details_controller.h"

#include "features/sentence/data/repositories/textbook_repository.h"
#include "features/sentence/voice/sentence_evaluation_words.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <QHash>

// Fields hashed here must also count in the type's equality, or two equal records could hash
// differently and be taken for separate keys.
std::size_t std::hash<movra::router::LectureTextFollowDetailsParams>::operator()(
    const movra::router::LectureTextFollowDetailsParams &params) const noexcept
{
    return qHashMulti(0, params.writeId, params.unitId, params.bookId, params.bookName, int(params.dataType),
                      int(params.courseTestArticle), params.pageIndex, params.sentenceIndex);
}

namespace movra::features::sentence {

// Converts a score out of 100 to stars out of 5 with one decimal. Score 85 gives 85 * 50 + 50 =
// 4300, then 43 tenths, so 4.3. The score is not clamped, so 120 gives 6.0.
double followStarRate(qint64 score)
{
    // Tenths of a star, score × 50 ÷ 100, halves upward (floor of x + ½).
    const qint64 doubled = score * 50 + 50;
    // Integer division truncates toward zero, so negative numbers need their own branch to round
    // down: score -2 gives -50, then -(149 / 100) = -1 tenth.
    const qint64 tenths = doubled >= 0 ? doubled / 100 : -((-doubled + 99) / 100);
    return double(tenths) / 10.0;
}

LectureTextFollowDetailsController::LectureTextFollowDetailsController(router::LectureTextFollowDetailsParams params)
    : params_(std::move(params))
{
}

// Returns a copy, so changes stay invisible until published. It is empty when unmounted, loading
// or failed, which turns the methods built on it into no-ops.
std::optional<LectureTextFollowDetailsState> LectureTextFollowDetailsController::currentValue() const
{
    if (!mounted())
        return std::nullopt;
    const auto &current = state();
    if (!current.hasValue() || current.isLoading() || current.hasError())
        return std::nullopt;
    return current.value();
}

void LectureTextFollowDetailsController::publish(LectureTextFollowDetailsState state)
{
    setState(platform::AsyncValue<LectureTextFollowDetailsState>::data(std::move(state)));
}

QCoro::Task<LectureTextFollowDetailsState> LectureTextFollowDetailsController::build()
{
    // Makes page loads begun before this rebuild outdated; fetchPage compares the number when its
    // load returns.
    ++generation_;
    repository_ = ref().watch(textbookRepositoryProvider);
    loader_ = std::make_shared<LectureTextFollowDetailsLoader>(repository_, params_);
    // A local reference keeps this loader alive through the await, even if another build replaces
    // loader_.
    const auto loader = loader_;
    auto loading = loader->load();
    co_return co_await std::move(loading);
}

QCoro::Task<void> LectureTextFollowDetailsController::changeTab(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || index == current->tabCurrentPageIndex || index < 0
        || std::size_t(index) >= current->pageList.size())
        co_return;
    current->tabCurrentPageIndex = index;
    // Sentences are fetched only if the page has none and is not loading. A page that failed
    // earlier is therefore tried again when it is selected.
    const bool fetch = current->pageList[std::size_t(index)].sentenceList.empty()
        && !current->loadingPageIndices.contains(index);
    // Published before the fetch, so the tab moves at once and fetchPage starts from a state with
    // the new tab.
    publish(std::move(*current));
    if (fetch)
        co_await fetchPage(index);
}

QCoro::Task<void> LectureTextFollowDetailsController::retryPage(int index)
{
    auto self = retain();
    const auto current = currentValue();
    if (!current || !current->failedPages.contains(index))
        co_return;
    co_await fetchPage(index);
}

// Loads one page's sentences, with at most one load per page at a time. Failures are not thrown to
// the caller but stored in failedPages, where retryPage looks for them.
QCoro::Task<void> LectureTextFollowDetailsController::fetchPage(int index)
{
    auto self = retain();
    auto current = currentValue();
    if (!current || current->loadingPageIndices.contains(index))
        co_return;
    current->loadingPageIndices.insert(index);
    current->failedPages.erase(index);
    // Copied because the state is moved away by the publish below, while the loader still needs
    // the list.
    const std::vector<FollowPageData> pages = current->pageList;
    publish(std::move(*current));

    const quint64 generation = generation_;
    const auto loader = loader_;
    std::optional<std::vector<FollowPageData>> fetched;
    std::exception_ptr failure;
    try {
        auto fetching = loader->loadSentences(pages, index);
        fetched = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
        core::AppLog::debug(kLoadSentencesFailed + core::errorText(failure) + QLatin1Char('\n')
                            + core::errorTypeName(failure));
    }
    // A result that arrives after unmounting or a rebuild is dropped, as its pages belong to an
    // older state.
    if (!mounted() || generation != generation_)
        co_return;
    // Read again, since the tab, a recording or another page may have changed during the await.
    // Only this page's entry is taken from the result: if pages 1 and 2 load together, neither
    // overwrites the other.
    auto now = currentValue();
    if (!now)
        co_return;
    if (fetched && std::size_t(index) < fetched->size() && std::size_t(index) < now->pageList.size())
        now->pageList[std::size_t(index)] = (*fetched)[std::size_t(index)];
    // Cleared after success and failure alike; a mark left behind would block further loads of
    // this page.
    now->loadingPageIndices.erase(index);
    if (failure)
        now->failedPages.insert_or_assign(index, failure);
    publish(std::move(*now));
}

void LectureTextFollowDetailsController::sentenceChange(int index)
{
    auto current = currentValue();
    if (!current || !current->currentPage())
        return;
    current->pageList[std::size_t(current->tabCurrentPageIndex)].currentIndex = index;
    // The selected word was an index into the previous sentence, so it is reset to -1, meaning
    // none.
    current->textSelectIndex = -1;
    publish(std::move(*current));
}

void LectureTextFollowDetailsController::showChineseChange(int eyeType)
{
    auto current = currentValue();
    if (!current)
        return;
    current->eyeType = eyeType;
    publish(std::move(*current));
}

void LectureTextFollowDetailsController::textShow(int wordIndex)
{
    auto current = currentValue();
    if (!current)
        return;
    current->textSelectIndex = wordIndex;
    publish(std::move(*current));
}

void LectureTextFollowDetailsController::wordModalCancel()
{
    auto current = currentValue();
    // With no word selected nothing is published, which spares listeners an unchanged state.
    if (!current || current->textSelectIndex == -1)
        return;
    current->textSelectIndex = -1;
    publish(std::move(*current));
}

// The pointer leads into the `state` passed in and is null for an index out of range. Write
// through it before that state is moved into publish.
shared::UnitSentenceInfoBean *LectureTextFollowDetailsController::sentenceAt(LectureTextFollowDetailsState &state,
                                                                             int pageIndex, int sentenceIndex) const
{
    if (pageIndex < 0 || std::size_t(pageIndex) >= state.pageList.size())
        return nullptr;
    auto &sentences = state.pageList[std::size_t(pageIndex)].sentenceList;
    if (sentenceIndex < 0 || std::size_t(sentenceIndex) >= sentences.size())
        return nullptr;
    return &sentences[std::size_t(sentenceIndex)];
}

// The indices come from the caller, so the path reaches the intended sentence even if the tab has
// changed since.
void LectureTextFollowDetailsController::rememberRecording(const QString &path, int pageIndex, int sentenceIndex)
{
    auto current = currentValue();
    if (!current)
        return;
    shared::UnitSentenceInfoBean *sentence = sentenceAt(*current, pageIndex, sentenceIndex);
    if (!sentence)
        return;
    sentence->myAudio = path;
    publish(std::move(*current));
}

void LectureTextFollowDetailsController::saveEvaluation(const QString &path, int pageIndex,
                                                        const shared::VoiceEvaluationBean &result, int sentenceIndex)
{
    auto current = currentValue();
    if (!current)
        return;
    shared::UnitSentenceInfoBean *sentence = sentenceAt(*current, pageIndex, sentenceIndex);
    if (!sentence)
        return;
    const qint64 score = readAfterScore(result.score);
    auto words = toWordList(result.textScoreList.value_or(std::vector<shared::VoiceEvaluationWordBean>{}));
    // Without word scores the sentence keeps its existing words, so its text does not vanish; the
    // overall scores below are stored all the same.
    if (words.empty()) {
        core::AppLog::debug(QStringLiteral("[evaluateSentenceAudio] textScoreList 为空，score=")
                            + result.score.value_or(QString())
                            + QStringLiteral(" words 保持原色，请核对 voiceEvaluationV2 响应"));
    } else {
        sentence->textList = std::move(words);
    }
    sentence->score = score;
    sentence->rate = followStarRate(score);
    sentence->pronFluency = readAfterScore(result.pronFluency);
    sentence->pronAccuracy = readAfterScore(result.pronAccuracy);
    sentence->pronCompletion = readAfterScore(result.pronCompletion);
    sentence->myAudio = path;
    publish(std::move(*current));
}

QCoro::Task<std::optional<shared::VoiceEvaluationBean>>
LectureTextFollowDetailsController::evaluateRecording(QString recordedPath, QString sentenceText)
{
    // The local copy keeps the repository alive through the await, even if a rebuild replaces the
    // member.
    const auto repository = repository_;
    try {
        auto asking = repository->evaluateSentenceAudio(std::move(recordedPath), std::move(sentenceText));
        co_return (co_await std::move(asking)).data;
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        core::AppLog::debug(kEvaluationFailed + core::errorText(failure) + QLatin1Char('\n')
                            + core::errorTypeName(failure));
        // Logged here but passed on, so the caller has to handle the failure; the state is left
        // untouched.
        throw;
    }
}

} // namespace movra::features::sentence
