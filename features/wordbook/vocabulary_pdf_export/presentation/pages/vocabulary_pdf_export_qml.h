#pragma once

class QQmlEngine;

namespace movra::platform {
class Container;
}

namespace movra::features::wordbook::vocabulary_pdf_export {

// The views of the vocabulary PDF export and its page at
// "/wordbook/export-pdf"; the page's controller lives in `container`.
void registerVocabularyPdfExportQml(QQmlEngine &engine, platform::Container &container);

} // namespace movra::features::wordbook::vocabulary_pdf_export
