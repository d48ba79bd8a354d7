/*
 * Decides what the word cell of a preview row shows and flattens that decision for QML.
 * wordPdfCellOf picks a kind, the coloured pieces and the phonetic text from the template, the
 * setting and the word's data. wordPdfCellVariant then turns the finished value into a map with
 * fixed keys, without deciding anything further.
 */
#include "word_pdf_cell.h"

#include "core/theme/color_text_parser.h"

#include <QVariant>

namespace movra::features::wordbook::vocabulary_pdf_export {

WordPdfCellContent wordPdfCellOf(std::optional<VocabularyPdfType> pdfType,
                                 std::optional<VocabularyPdfSettingType> setting, const QString &phonetic,
                                 const WordPdfData &word)
{
    WordPdfCellContent cell;
    cell.word = word.word.value_or(QString());
    // Returns a fresh cell because the one being filled may already hold the word; an english
    // template must not let it through.
    if (cell.word.isEmpty() || pdfType == VocabularyPdfType::english)
        return WordPdfCellContent{};
    const QString symbol = word.wordSymbolEn.value_or(QString());
    // The symbol "kæt" becomes "/kæt/". This does not depend on the kind chosen below, so a split
    // cell can carry a phonetic line too.
    if (phonetic == QLatin1String("1") && !symbol.isEmpty())
        cell.phonetic = QStringLiteral("/") + symbol + QStringLiteral("/");

    cell.kind = WordPdfCellKind::plain;
    if (setting == VocabularyPdfSettingType::split && word.wordsSplitDataList && !word.wordsSplitDataList->empty()) {
        cell.kind = WordPdfCellKind::split;
        for (const WordSplitBean &piece : *word.wordsSplitDataList)
            cell.pieces.push_back({piece.wordsLetter.value_or(QString()), core::parseHexColor(piece.wordsSymbolShowColor)});
    } else if (setting == VocabularyPdfSettingType::phonics && word.wordsPhonicsSplitDataList) {
        cell.kind = WordPdfCellKind::phonics;
        for (const WordPhonicsBean &piece : *word.wordsPhonicsSplitDataList) {
            // The invalid fallback colour serves as a marker for "no colour" and becomes an empty
            // optional in the piece.
            const QColor color = core::letterSymbolColor(piece.wordsSymbolColor, QColor());
            cell.pieces.push_back(
                {piece.wordsLetter.value_or(QString()), color.isValid() ? std::optional(color) : std::nullopt});
        }
    }
    return cell;
}

QVariantMap wordPdfCellVariant(const WordPdfCellContent &content)
{
    // Indexed by the enum's value, so the order must follow WordPdfCellKind and a new kind needs
    // its name here.
    static const char *const kinds[] = {"empty", "plain", "split", "phonics"};
    QVariantList pieces;
    for (const WordPdfPiece &piece : content.pieces) {
        pieces.push_back(QVariantMap{{QStringLiteral("text"), piece.text},
                                     {QStringLiteral("color"), piece.color ? QVariant(*piece.color) : QVariant()}});
    }
    return QVariantMap{{QStringLiteral("kind"), QString::fromLatin1(kinds[static_cast<int>(content.kind)])},
                       {QStringLiteral("word"), content.word},
                       {QStringLiteral("pieces"), pieces},
                       {QStringLiteral("phonetic"), content.phonetic}};
}

} // namespace movra::features::wordbook::vocabulary_pdf_export
