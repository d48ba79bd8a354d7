/*
 * Builds the prefill for a word's learning view from a plan or review word list and a position in
 * it, and reports failed collect and master marks to the log and to the pupil. Both list types go
 * through one template, which needs only that their beans share the field names it reads. The hash
 * at the end lets PlanBookParams serve as a key in standard hashed containers.
 */
#include "features/plan/plan_entry.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

namespace movra::features::plan {

namespace {

template <class Word>
std::optional<wordbook::WordLearningPrefill> prefillOf(const std::vector<Word> &words, qint64 index)
{
    // The size is cast to signed so that a negative index is not compared as a huge unsigned one.
    // An empty list has no valid index, so even 0 gives nullopt.
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<wordbook::WordTabBean> tabs;
    tabs.reserve(words.size());
    // One tab per word, in the same order, so that index means the same position in the tabs as in
    // the list.
    for (const Word &word : words)
        tabs.push_back({.wordName = word.wordName, .wordsBasicId = word.wordsBasicId});
    const Word &word = words[static_cast<std::size_t>(index)];
    return wordbook::WordLearningPrefill::of(word.enLetterSplitDataList, index, std::move(tabs), word.wordName,
                                             word.wordSymbolEn, word.wordTranslateList, word.wordVoiceEn,
                                             word.wordsBasicId.value_or(0), word.collectStatus, word.masterStatus);
}

} // namespace

std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanUserBookPlanBean> &words,
                                                                   qint64 index)
{
    return prefillOf(words, index);
}

std::optional<wordbook::WordLearningPrefill> toWordLearningPrefill(const std::vector<PlanReviewWordBean> &words,
                                                                   qint64 index)
{
    return prefillOf(words, index);
}

} // namespace movra::features::plan

namespace movra::features::plan {

void logPlanWordMarkFailure(const QString &owner, PlanWordMark mark, const std::exception_ptr &failure)
{
    core::AppLog::debug(owner + (mark == PlanWordMark::collect ? QStringLiteral(".toggleCollect")
                                                                : QStringLiteral(".toggleMaster"))
                        + QStringLiteral(" 失败: ") + core::errorText(failure));
}

void toastPlanWordMarkFailure(PlanWordMark mark, bool set, const std::exception_ptr &failure)
{
    // The pupil has already seen a message for this failure, so a second one is left out.
    if (core::wasNetworkErrorNotified(failure))
        return;
    // The text is put together from two choices: set false with collect reads "取消收藏异常".
    core::AppToast::show(QString(set ? QStringLiteral("添加") : QStringLiteral("取消"))
                         + (mark == PlanWordMark::collect ? QStringLiteral("收藏") : QStringLiteral("掌握"))
                         + QStringLiteral("异常"));
}

} // namespace movra::features::plan

std::size_t std::hash<movra::router::PlanBookParams>::operator()(const movra::router::PlanBookParams &params) const noexcept
{
    // The review path is just a fixed base for the location string; params that give the same
    // location get the same hash.
    return qHash(params.toLocation(movra::router::PlanBookParams::planReviewPath()));
}
