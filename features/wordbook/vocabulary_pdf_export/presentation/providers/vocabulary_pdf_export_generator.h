#pragma once

// Which create request a word source sends, with which body: the finished
// PDF's address ("" when the reply has none). The bodies carry the chosen
// setting, template and phonetic choice; required values are checked before
// anything is sent (RequestParameterError), and a source without a create
// request fails with "未知 selectType: " and its number.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

class VocabularyPdfExportGenerator
{
public:
    explicit VocabularyPdfExportGenerator(std::shared_ptr<VocabularyPdfExportRepository> repository);

    QCoro::Task<QString> generate(qint64 bookId, std::vector<WordPdfData> rows,
                                  router::VocabularyPdfExportRouteParams params, QString pdfType, QString phonetic,
                                  QString settingType, qint64 bookType) const;

private:
    std::shared_ptr<VocabularyPdfExportRepository> repository_;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export
