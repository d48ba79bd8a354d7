/*
 * Turns the comma-separated id text of a route into a bounded list of positive ids, silently
 * dropping what does not fit.
 */
#include "features/wordbook/review_result/reviewed_word_ids.h"

#include <QStringView>

namespace movra::features::wordbook::review_result {

namespace {

bool isDecimal(QStringView piece)
{
    if (piece.isEmpty())
        return false;
    for (const QChar c : piece) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

QStringList reviewedWordIds(const QString &allIdList)
{
    QStringList ids;
    for (const QStringView piece : QStringView(allIdList).split(u',', Qt::SkipEmptyParts)) {
        // The cap counts accepted ids, not pieces.
        if (ids.size() >= kMaxReviewedWordIds)
            break;
        if (!isDecimal(piece))
            continue;
        bool ok = false;
        // Digits too large for 64 bits fail here. "7,,x,007,0" gives "7" and "7": leading zeros
        // go, duplicates stay.
        const qint64 id = piece.toLongLong(&ok);
        if (ok && id > 0)
            ids << QString::number(id);
    }
    return ids;
}

} // namespace movra::features::wordbook::review_result
