#pragma once

// What the word cell of a preview row shows: nothing (a blank row, or the
// english template), the plain word, or the word's split or phonics pieces
// in their colours, and the phonetic line.

#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_beans.h"
#include "features/wordbook/vocabulary_pdf_export/data/vocabulary_pdf_options.h"

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

enum class WordPdfCellKind { empty, plain, split, phonics };

struct WordPdfPiece
{
    QString text;
    // None: the text colour.
    std::optional<QColor> color;

    bool operator==(const WordPdfPiece &) const = default;
};

struct WordPdfCellContent
{
    WordPdfCellKind kind = WordPdfCellKind::empty;
    QString word;
    std::vector<WordPdfPiece> pieces;
    // "/symbol/" when phonetics are on and the word has one; else empty.
    QString phonetic;

    bool operator==(const WordPdfCellContent &) const = default;
};

// The split setting shows pieces only for a word with split pieces; the
// phonics setting for a word that carries its phonics list (also empty);
// any other case (an unknown setting included) shows the plain word. Split
// colours are the server's as they are, phonics colours the letter symbol
// rule (42A5F5 drawn darker).
WordPdfCellContent wordPdfCellOf(std::optional<VocabularyPdfType> pdfType,
                                 std::optional<VocabularyPdfSettingType> setting, const QString &phonetic,
                                 const WordPdfData &word);

// For QML: {kind ("empty", "plain", "split", "phonics"), word, pieces
// [{text, color (null: the text colour)}], phonetic}.
QVariantMap wordPdfCellVariant(const WordPdfCellContent &content);

} // namespace movra::features::wordbook::vocabulary_pdf_export
