#pragma once

// The PDF of one article: the chosen template (0 with the Chinese
// translation, 1 English only), the request in flight under the loading
// overlay "文件准备中", and the address for the PDF dialog. A failure, or an
// answer without an address, toasts "生成pdf失败" and opens nothing. One
// instance per (writingId, courseTestArticle), disposed when no page
// watches it.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <compare>
#include <memory>

namespace movra::features::wordbook::series_of_words {

struct SeriesArticlePdfExportState
{
    int seriesOfWordIndex = 0;
    bool loadingExport = false;
    bool showPdfModal = false;
    QString pdfUrl;

    bool operator==(const SeriesArticlePdfExportState &) const = default;
};

struct SeriesArticlePdfExportKey
{
    qint64 writingId = 0;
    qint64 courseTestArticle = 0;

    auto operator<=>(const SeriesArticlePdfExportKey &) const = default;
};

// The template's request type: "1" for 0, "2" for any other index.
QString seriesArticlePdfType(int index);

class SeriesArticlePdfExportController : public platform::Notifier<SeriesArticlePdfExportState>
{
public:
    static inline const QString kPreparing = QStringLiteral("文件准备中");
    static inline const QString kFailed = QStringLiteral("生成pdf失败");

    explicit SeriesArticlePdfExportController(SeriesArticlePdfExportKey key);

    SeriesArticlePdfExportState build(platform::Ref &ref) override;

    // Nothing for the template already chosen.
    void seriesOfWordChange(int index);
    // One request at a time; never throws.
    QCoro::Task<void> exportPDF();
    void closePdfModal();

    const SeriesArticlePdfExportKey &key() const { return key_; }

private:
    SeriesArticlePdfExportKey key_;
    std::shared_ptr<vocabulary_pdf_export::VocabularyPdfExportRepository> repository_;
};

inline const platform::NotifierProviderFamily<SeriesArticlePdfExportController, SeriesArticlePdfExportKey>
    seriesArticlePdfExportControllerProvider{{.autoDispose = true, .name = "seriesArticlePdfExportControllerProvider"}};

} // namespace movra::features::wordbook::series_of_words
