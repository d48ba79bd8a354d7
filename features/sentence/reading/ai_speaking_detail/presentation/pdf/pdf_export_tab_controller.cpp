/*
 * Loads the preview images of a book's PDF, tracks which one is shown and asks the server for the
 * export address. The key decides in both requests whether the scene book or the outside reading
 * repository is used. Once loaded, the state is changed by copying the current value, altering one
 * field and setting the copy; without data these changes do nothing. Paging goes through moveTo,
 * which holds the index bounds.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/pdf/pdf_export_tab_controller.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "features/sentence/data/repositories/outside_reading_repository.h"

namespace movra::features::sentence::ai_speaking_detail {

PdfExportTabController::PdfExportTabController(PdfExportTabKey key) : key_(key) {}

PdfExportTabController::~PdfExportTabController() = default;

QCoro::Task<PdfExportTabState> PdfExportTabController::build()
{
    // Keeps the controller alive while the request is awaited, since key_ and ref() belong to it.
    // A failed request is not caught here and leaves through the task.
    auto self = retain();
    PdfExportTabState state;
    if (key_.sceneBook()) {
        const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
        const auto reply = co_await repository->getBookPdfPreviewImg(key_.bookId, key_.catalogueId);
        // An empty reply leaves the image list empty.
        if (!reply.data.isEmpty())
            state.imgList.append(reply.data);
    } else {
        const auto repository = ref().read(outsideReadingRepositoryProvider);
        const auto reply = co_await repository->getBookPdfPreviewImgList(key_.catalogueId);
        state.imgList = reply.data;
    }
    co_return state;
}

bool PdfExportTabController::moveTo(int index)
{
    // With three images, 0 to 2 are accepted: next() on the last asks for 3 and pre() on the first
    // for -1, and both get false with the state unchanged. An empty list refuses every index.
    const PdfExportTabState *current = state().valueOrNull();
    if (!mounted() || !current || index < 0 || index >= current->imgList.size())
        return false;
    PdfExportTabState moved = *current;
    moved.currentImgIndex = index;
    setState(State::data(std::move(moved)));
    return true;
}

bool PdfExportTabController::next()
{
    const PdfExportTabState *current = state().valueOrNull();
    return current && moveTo(current->currentImgIndex + 1);
}

bool PdfExportTabController::pre()
{
    const PdfExportTabState *current = state().valueOrNull();
    return current && moveTo(current->currentImgIndex - 1);
}

void PdfExportTabController::setGenerating(bool generating)
{
    // An unchanged flag returns early, so listeners are not given an identical state.
    const PdfExportTabState *current = state().valueOrNull();
    if (!mounted() || !current || current->generating == generating)
        return;
    PdfExportTabState flagged = *current;
    flagged.generating = generating;
    setState(State::data(std::move(flagged)));
}

// The given book id is used only for a scene book; otherwise the key's catalogue id picks the
// export. The generating flag is not touched here, so the caller sets it around this call.
QCoro::Task<std::optional<QString>> PdfExportTabController::vocabularyPdfExport(qint64 bookId)
{
    auto self = retain();
    std::optional<QString> address;
    try {
        if (key_.sceneBook()) {
            const auto repository = ref().read(aiSpeakingDetailRepositoryProvider);
            address = (co_await repository->createSceneBookPagePdfUrl(bookId)).data.pdfUrl;
        } else {
            const auto repository = ref().read(outsideReadingRepositoryProvider);
            address = (co_await repository->exportReadBookCataloguePdfDataList(key_.catalogueId)).data.pdfUrl;
        }
    } catch (...) {
        // A failed request becomes an absent address instead of an exception, so the caller must
        // check for a value.
        address.reset();
    }
    co_return address;
}

} // namespace movra::features::sentence::ai_speaking_detail
