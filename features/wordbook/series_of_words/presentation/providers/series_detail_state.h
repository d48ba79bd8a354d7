#pragma once

// The article detail page's state, replaced as a whole: the article and its
// status, the generation figure, the display settings (cover mode, speed
// index, settings panel, speed menu), the question on screen and the
// pictures of the progress view.

#include "features/wordbook/data/models/words_writing_beans.h"

#include "router/route_enums.h"
#include "router/wordbook_params.h"

#include <QString>

#include <array>
#include <optional>

namespace movra::features::wordbook::series_of_words {

// The playback rates the speed index points into.
inline constexpr std::array<double, 6> kSeriesDetailSpeeds{2.0, 1.5, 1.2, 1.0, 0.8, 0.5};
inline constexpr int kDefaultSpeedIndex = 3;

struct SeriesDetailState
{
    router::SeriesWordsListType listType = router::SeriesWordsListType::unit;
    // 0 being written, 1 written; -1 when the reply had none.
    qint64 articleStatus = -1;
    // 1 nothing covered, 2 Chinese covered, 3 English covered.
    int transShow = 1;
    bool settingShow = false;
    int speed = kDefaultSpeedIndex;
    bool selectCheck = false;
    int swiperCurrentIndex = 0;
    qint64 percentage = 0;
    qint64 courseTestArticle = 0;
    std::optional<qint64> writingId;
    std::optional<ArticleBean> article;
    QString topImage;
    QString topImageUrl;
    QString topImageUrlPhone;
    std::optional<QString> errorMessage;

    bool operator==(const SeriesDetailState &) const = default;

    std::size_t sectionCount() const { return article ? article->sectionCount() : 0; }
    std::size_t topicCount() const { return article ? article->topicCount() : 0; }
    double playbackRate() const;
};

// The article's title: its Chinese, else its English, trimmed, else "串词成文".
QString seriesArticleTitle(const SeriesDetailState &state);
// The article follow-reading opens: the reply's writingId, unless the
// article is a sample or has none above 0, then the route's writeId; 0
// when neither names one.
qint64 seriesFollowWriteId(const SeriesDetailState &state, const router::SeriesDetailParams &params);

} // namespace movra::features::wordbook::series_of_words
