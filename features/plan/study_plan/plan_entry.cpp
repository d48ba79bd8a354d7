#include "features/plan/plan_entry.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::plan {

namespace {

template <class Word>
std::optional<wordbook::WordLearningPrefill> prefillOf(const std::vector<Word> &words, qint64 index)
{
    if (index < 0 || index >= static_cast<qint64>(words.size()))
        return std::nullopt;
    std::vector<wordbook::WordTabBean> tabs;
    tabs.reserve(words.size());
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

QCoro::Task<void> sendPlanWordMark(std::shared_ptr<wordbook::WordBookRepository> repository, PlanWordMark mark,
                                   bool set, qint64 wordsBasicId)
{
    if (mark == PlanWordMark::collect)
        co_await (set ? repository->addCollectWord(wordsBasicId) : repository->cancelCollectWord(wordsBasicId));
    else
        co_await (set ? repository->masterWordBasic(wordsBasicId) : repository->cancelMasterWordBasic(wordsBasicId));
}

QString planWordMarkFailureText(PlanWordMark mark, bool set)
{
    return QString(set ? QStringLiteral("添加") : QStringLiteral("取消"))
           + (mark == PlanWordMark::collect ? QStringLiteral("收藏") : QStringLiteral("掌握")) + QStringLiteral("异常");
}

} // namespace movra::features::plan

std::size_t std::hash<movra::router::PlanBookParams>::operator()(const movra::router::PlanBookParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::PlanBookParams::planReviewPath()));
}
