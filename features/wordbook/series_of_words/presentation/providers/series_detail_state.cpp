/*
 * Derives what the article page shows or opens from its state: the playback rate, the title and
 * the id for follow-reading.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_detail_state.h"

namespace movra::features::wordbook::series_of_words {

double SeriesDetailState::playbackRate() const
{
    // An index outside 0 to 5 falls back to index 3, rate 1.0.
    return speed >= 0 && speed < int(kSeriesDetailSpeeds.size()) ? kSeriesDetailSpeeds[speed]
                                                                  : kSeriesDetailSpeeds[kDefaultSpeedIndex];
}

QString seriesArticleTitle(const SeriesDetailState &state)
{
    const auto title = state.article ? state.article->title : std::nullopt;
    for (const auto &text : {title ? title->cn : std::nullopt, title ? title->en : std::nullopt}) {
        // A title of spaces trims to empty, so the English one gets its turn.
        const QString trimmed = text.value_or(QString()).trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QStringLiteral("串词成文");
}

qint64 seriesFollowWriteId(const SeriesDetailState &state, const router::SeriesDetailParams &params)
{
    const qint64 id = state.writingId.value_or(0);
    // Kind 0 with writingId 12 gives 12; kind 1, or writingId 0, gives the route's id.
    if (state.courseTestArticle != 0 || id < 1)
        return params.writeId.value_or(0);
    return id;
}

} // namespace movra::features::wordbook::series_of_words
