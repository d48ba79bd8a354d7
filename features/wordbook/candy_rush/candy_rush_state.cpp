#include "features/wordbook/candy_rush/candy_rush_state.h"

#include <algorithm>

namespace movra::features::wordbook::candy_rush {

CandyRushState CandyRushState::initial(router::CandyRushParams params)
{
    CandyRushState state;
    state.params = std::move(params);
    return state;
}

bool CandyRushState::isComplete() const
{
    return wordsNum > 0 && matchedCount() >= wordsNum;
}

bool CandyRushState::isEmptySource() const
{
    return !loading && !errorMessage && wordsNum <= 0 && rightWordsId.empty() && wordsCrushNameList.empty()
           && wordsTranslationList.empty();
}

QString CandyRushState::showTime() const
{
    const qint64 seconds = std::max<qint64>(0, startTime);
    return QString::number(seconds / 60) + QStringLiteral("分") + QString::number(seconds % 60) + QStringLiteral("秒");
}

bool CandyRushState::inRightWord(qint64 id) const
{
    return std::find(rightWordsId.begin(), rightWordsId.end(), id) != rightWordsId.end();
}

} // namespace movra::features::wordbook::candy_rush
