#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::series_of_words {

// The word-series views (Movra.Features.Wordbook.SeriesOfWords: the
// generation view, the primary button, the theme sheet) and the pages at
// "/wordbook/series-list" (a SeriesListParams) and "/wordbook/series-create"
// (a SeriesWordSelectionParams), the article home at "/wordbook/series-index"
// (a SeriesListParams) and the PDF export at "/wordbook/export-serie-pdf" (a
// SeriesArticlePdfExportParams). The pages find their services through
// `container`, attached to the engine.
void registerSeriesOfWordsQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::series_of_words
