#pragma once

// The vocabulary PDF export: loads the server's word settings and templates
// into three filters, previews the source's word rows in pages of ten, and
// asks the server for the finished PDF's address under the application's
// loading overlay. Only the newest word-setting change applies its preview
// reply; an export without an address fails like any other. One instance per
// route record, disposed when no page watches it.

#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_state.h"

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

#include "router/wordbook_params.h"

#include "platform/async/request_gate.h"
#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

class VocabularyPdfExportController : public platform::AsyncNotifier<VocabularyPdfExportState>
{
public:
    explicit VocabularyPdfExportController(router::VocabularyPdfExportRouteParams params);

    QCoro::Task<VocabularyPdfExportState> build() override;
    // Loading, then a fresh build (options and stored ids read again).
    QCoro::Task<void> retry();

    // 0 word setting (previews again), 1 template, 2 phonetic; other
    // indexes change nothing.
    QCoro::Task<void> selectFilter(int index, QString key);
    // Opens or closes one filter's option list; the others close.
    void changeIconShow(int index);
    // "prev" one page back, anything else one page forward.
    void pageClick(const QString &direction);
    // A second tap while an export runs is ignored.
    QCoro::Task<void> exportPDF();
    void closePdfModal();

    const router::VocabularyPdfExportRouteParams &params() const { return params_; }

    // The ids the content picker stored: the text list, else the text as
    // comma-separated ids or as a JSON list; items that are no integers are
    // dropped, and anything else gives none.
    static std::vector<qint64> readWordsIdCheckList();

private:
    std::optional<VocabularyPdfExportState> currentValue() const;
    void assign(VocabularyPdfExportState next);
    QCoro::Task<std::vector<WordPdfData>> fetchDataList(QString phonetic) const;

    router::VocabularyPdfExportRouteParams params_;
    std::shared_ptr<VocabularyPdfExportRepository> repository_;
    std::vector<qint64> checkedWordIds_;
    platform::RequestGate previewGate_;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export

template<>
struct std::hash<movra::router::VocabularyPdfExportRouteParams>
{
    std::size_t operator()(const movra::router::VocabularyPdfExportRouteParams &params) const noexcept;
};

namespace movra::features::wordbook::vocabulary_pdf_export {

inline const platform::AsyncNotifierProviderFamily<VocabularyPdfExportController,
                                                   router::VocabularyPdfExportRouteParams>
    vocabularyPdfExportControllerProvider{{.autoDispose = true, .name = "vocabularyPdfExportControllerProvider"}};

} // namespace movra::features::wordbook::vocabulary_pdf_export
