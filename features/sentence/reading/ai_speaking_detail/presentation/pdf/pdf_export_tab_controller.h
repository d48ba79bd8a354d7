#pragma once

// The PDF export tab's controller, one per (book id, catalogue id), gone
// with its last watcher. A catalogue id below 1 is a scene book: its one
// preview picture and its PDF come from the scene repository; 1 or more is
// a reading book's catalogue, whose pictures and PDF the reading lessons'
// repository gives by the catalogue id alone.

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <optional>

namespace movra::features::sentence::ai_speaking_detail {

struct PdfExportTabKey
{
    qint64 bookId = 0;
    qint64 catalogueId = 0;

    auto operator<=>(const PdfExportTabKey &) const = default;
    bool sceneBook() const { return catalogueId < 1; }
};

struct PdfExportTabState
{
    // The preview pages' picture addresses, in page order.
    QStringList imgList;
    int currentImgIndex = 0;
    bool generating = false;
    bool operator==(const PdfExportTabState &) const = default;
};

class PdfExportTabController : public platform::AsyncNotifier<PdfExportTabState>
{
public:
    explicit PdfExportTabController(PdfExportTabKey key);
    ~PdfExportTabController() override;

    // A failed request fails the load.
    QCoro::Task<PdfExportTabState> build() override;

    // The next or previous page; false (nothing changes) without data or
    // at the end.
    bool next();
    bool pre();
    // Without data nothing changes.
    void setGenerating(bool generating);
    // The PDF's address; none on any failure. `bookId` is the scene book's;
    // a catalogue sends its catalogue id instead.
    QCoro::Task<std::optional<QString>> vocabularyPdfExport(qint64 bookId);

private:
    bool moveTo(int index);

    PdfExportTabKey key_;
};

inline const platform::AsyncNotifierProviderFamily<PdfExportTabController, PdfExportTabKey>
    pdfExportTabControllerProvider{{.autoDispose = true, .name = "pdfExportTabControllerProvider"}};

} // namespace movra::features::sentence::ai_speaking_detail
