#include "features/wordbook/series_of_words/presentation/providers/series_detail_state.h"

namespace movra::features::wordbook::series_of_words {

double SeriesDetailState::playbackRate() const
{
    return speed >= 0 && speed < int(kSeriesDetailSpeeds.size()) ? kSeriesDetailSpeeds[speed]
                                                                  : kSeriesDetailSpeeds[kDefaultSpeedIndex];
}

} // namespace movra::features::wordbook::series_of_words
