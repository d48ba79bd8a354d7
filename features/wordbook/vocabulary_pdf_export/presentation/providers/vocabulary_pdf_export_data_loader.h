#pragma once

// Which preview request a word source sends, with which body: the word rows
// of the source for the preview table. Every body asks for the "normal"
// setting and the "all" template; required values are checked before
// anything is sent (RequestParameterError). A source without a preview gives
// no rows at once.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_export_repository.h"

#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

class VocabularyPdfExportDataLoader
{
public:
    explicit VocabularyPdfExportDataLoader(std::shared_ptr<VocabularyPdfExportRepository> repository);

    QCoro::Task<std::vector<WordPdfData>> fetch(qint64 bookId, std::vector<qint64> checkedWordIds,
                                                router::VocabularyPdfExportRouteParams params, QString phonetic,
                                                qint64 bookType) const;

private:
    std::shared_ptr<VocabularyPdfExportRepository> repository_;
};

// The route value when above 0, else the request parameter error naming it.
qint64 positive(qint64 value, const char *name);

// The phonetic option's text as the body's showPhonetic: none unless it
// is an integer, 0 hides.
std::optional<bool> showPhoneticOf(const QString &phonetic);

} // namespace movra::features::wordbook::vocabulary_pdf_export
