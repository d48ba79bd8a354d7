/*
 * Derives figures and texts from a deep review's state: the percentage of the top line, a JSON
 * object of its fields, and id lists as comma-separated text. joinedIds writes the form that
 * parseIdList reads back, so an id list can travel as one string and keep its order. Apart from
 * appendOnce, which edits the caller's list, these functions only read what they are given.
 */
#include "features/wordbook/deep_review/deep_review_state.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace movra::features::wordbook::deep_review {

namespace {

// The total must not be 0; computedProgress checks that first. With 5 of 30 words and a weight of
// one third, 16.67 becomes 5.56 and rounds to 6.
qint64 roundedShare(std::size_t count, qint64 total, double weight)
{
    const double share = static_cast<double>(static_cast<qint64>(count) * 100) / static_cast<double>(total);
    return static_cast<qint64>(std::round(share * weight));
}

platform::Json idsJson(const std::vector<qint64> &ids)
{
    // Starts as an array, so an empty list is still written as an array.
    auto list = platform::Json::array();
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

} // namespace

qint64 DeepReviewState::computedProgress() const
{
    if (allReviewWords == 0)
        return progress;
    // A word counts in full when matched, or one third when re-learned plus two thirds when chosen
    // rightly. With 3 words, one matched and two done the longer way, this gives 33 + 22 + 44 =
    // 99, because each share is rounded alone.
    return roundedShare(matchSuccessIds.size(), allReviewWords, 1.0)
           + roundedShare(quickWordIds.size(), allReviewWords, 0.3333333333333333)
           + roundedShare(englishChineseSelectionWordsSuccessIds.size(), allReviewWords, 0.6666666666666666);
}

platform::Json DeepReviewState::toJson() const
{
    auto json = platform::Json::object();
    json["selectType"] = selectType;
    json["bookId"] = bookId;
    json["reviewDay"] = reviewDay;
    json["wordsType"] = wordsType;
    json["step"] = step;
    // A scoped enum does not convert by itself; it is written as 1 or 2.
    json["enterType"] = static_cast<int>(enterType);
    json["allIdList"] = idsJson(allIdList);
    json["reviewedWordsIds"] = idsJson(reviewedWordsIds);
    json["reviewWordsIds"] = idsJson(reviewWordsIds);
    json["allReviewWords"] = allReviewWords;
    json["progress"] = progress;
    json["reviewGroup"] = idsJson(reviewGroup);
    json["matchSuccessIds"] = idsJson(matchSuccessIds);
    json["matchErrorIds"] = idsJson(matchErrorIds);
    json["quickWordIds"] = idsJson(quickWordIds);
    json["currentGroupMatchErrorIds"] = idsJson(currentGroupMatchErrorIds);
    json["englishChineseSelectionWordsErrorIds"] = idsJson(englishChineseSelectionWordsErrorIds);
    json["englishChineseSelectionWordsSuccessIds"] = idsJson(englishChineseSelectionWordsSuccessIds);
    json["exerciseCompletedShow"] = exerciseCompletedShow;
    json["matchGameReloadToken"] = matchGameReloadToken;
    return json;
}

bool appendOnce(std::vector<qint64> &ids, qint64 id)
{
    if (std::find(ids.begin(), ids.end(), id) != ids.end())
        return false;
    ids.push_back(id);
    return true;
}

QString joinedIds(const std::vector<qint64> &ids)
{
    QStringList pieces;
    for (const qint64 id : ids)
        pieces << QString::number(id);
    return pieces.join(QLatin1Char(','));
}

std::vector<qint64> parseIdList(const QString &text)
{
    std::vector<qint64> ids;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = piece.toLongLong(&ok);
        // A number beyond the range of qint64 also fails here, so "12,,x,7" gives 12 and 7.
        if (ok)
            ids.push_back(id);
    }
    return ids;
}

} // namespace movra::features::wordbook::deep_review
