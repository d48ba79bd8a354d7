#pragma once

#include <QString>

namespace movra::shared {

// A title made safe as one file name: characters that file systems refuse
// (\ / : * ? " < > |, U+0000 to U+001F, U+007F) become "_", runs of "_"
// shrink to one, leading and trailing blanks, "." and "_" go, and the result
// keeps at most 50 UTF-16 units (never half a surrogate pair), trimmed again.
// No separator survives, and "." or ".." alone come out empty.
QString sanitizePdfFileName(const QString &text);

// The name a downloaded PDF is saved and shared under: the cleaned title;
// else the cleaned, percent-decoded last path segment of the address; else
// "学习资料"; with ".pdf" appended unless it already ends so (any case).
QString pdfShareFileName(const QString &address, const QString &title);

} // namespace movra::shared
