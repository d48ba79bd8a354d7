/*
 * Requests the address of an article's PDF and keeps the choice, progress and result in its state.
 * exportPDF marks the state as loading, shows the overlay and awaits the repository fetched in
 * build; it ends in the modal or in a failure toast. The controller may be disposed during the
 * wait, so mounted() is checked again before the state is touched.
 */
#include "features/wordbook/series_of_words/presentation/providers/series_article_pdf_export_controller.h"

#include "shared/widgets/loading_overlay.h"

#include "core/toast/app_toast.h"

#include <utility>

namespace movra::features::wordbook::series_of_words {

QString seriesArticlePdfType(int index)
{
    // Index 0 gives "1"; every other index, such as 1 or 5, gives "2".
    return index == 0 ? QStringLiteral("1") : QStringLiteral("2");
}

SeriesArticlePdfExportController::SeriesArticlePdfExportController(SeriesArticlePdfExportKey key) : key_(key) {}

SeriesArticlePdfExportState SeriesArticlePdfExportController::build(platform::Ref &ref)
{
    repository_ = ref.read(vocabulary_pdf_export::vocabularyPdfExportRepositoryProvider);
    return {};
}

void SeriesArticlePdfExportController::seriesOfWordChange(int index)
{
    if (!mounted() || state().seriesOfWordIndex == index)
        return;
    SeriesArticlePdfExportState next = state();
    next.seriesOfWordIndex = index;
    setState(std::move(next));
}

QCoro::Task<void> SeriesArticlePdfExportController::exportPDF()
{
    auto self = retain();
    // The loading flag turns away a second export while one is running.
    if (!mounted() || state().loadingExport)
        co_return;
    SeriesArticlePdfExportState started = state();
    started.loadingExport = true;
    setState(started);
    auto &overlay = shared::LoadingOverlay::instance();
    overlay.show(kPreparing);
    QString url;
    try {
        vocabulary_pdf_export::CreateWordWritingPdfParams body;
        body.courseTestArticle = key_.courseTestArticle;
        body.writingId = key_.writingId;
        body.type = seriesArticlePdfType(started.seriesOfWordIndex);
        const auto repository = repository_;
        auto asking = repository->createWordWritingPdfUrl(std::move(body));
        url = (co_await std::move(asking)).data.pdfUrl.value_or(QString());
    } catch (...) {
        // A failure takes the same path as an answer without an address.
        url.clear();
    }
    // Dismissed before the mounted check, so the overlay also goes when the controller has been
    // disposed.
    overlay.dismiss();
    if (!mounted())
        co_return;
    // Read anew instead of reusing started, which would undo an index change made during the wait.
    SeriesArticlePdfExportState next = state();
    next.loadingExport = false;
    // An answer without an address has nothing to copy or share.
    const bool done = !url.trimmed().isEmpty();
    if (done) {
        next.showPdfModal = true;
        next.pdfUrl = url;
    }
    setState(std::move(next));
    if (!done)
        core::AppToast::show(kFailed);
}

void SeriesArticlePdfExportController::closePdfModal()
{
    if (!mounted())
        return;
    SeriesArticlePdfExportState next = state();
    next.showPdfModal = false;
    setState(std::move(next));
}

} // namespace movra::features::wordbook::series_of_words
