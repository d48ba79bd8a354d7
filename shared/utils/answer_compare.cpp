/*
 * Reduces both answers to a normal form and compares the results exactly. Both rules trim,
 * lower-case and fold full-width characters first; then one keeps only letters and numbers, while
 * the other drops white space and unifies apostrophes and dashes.
 */
#include "shared/utils/answer_compare.h"

#include <QRegularExpression>

namespace movra::shared {

namespace {

const QRegularExpression &notLetterOrNumber()
{
    static const QRegularExpression pattern(QStringLiteral("[^\\p{L}\\p{N}]"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression &whiteSpace()
{
    // The option makes \s match Unicode spaces too, such as U+3000, which foldFullWidth() does not
    // cover.
    static const QRegularExpression pattern(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

bool isApostropheLike(char16_t c)
{
    return c == 0x2018 || c == 0x2019 || c == 0x201A || c == 0x02BC || c == 0x02B9 || c == 0x00B4;
}

bool isHyphenLike(char16_t c)
{
    return (c >= 0x2010 && c <= 0x2015) || c == 0x2212 || c == 0xFE58 || c == 0xFE63;
}

} // namespace

QString normalizeSpellAnswer(const QString &text)
{
    return text.trimmed().toLower();
}

QString foldFullWidth(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // The two ranges run in parallel, 0xFEE0 apart: U+FF01 becomes U+0021.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
    }
    return out;
}

QString normalizeAnswerForCompare(const QString &text)
{
    return foldFullWidth(normalizeSpellAnswer(text)).remove(notLetterOrNumber());
}

bool isSameAnswer(const QString &a, const QString &b)
{
    // Two answers without any letter or number both reduce to empty text and count as the same.
    return normalizeAnswerForCompare(a) == normalizeAnswerForCompare(b);
}

QString normalizeCompleteAnswer(const QString &text)
{
    // Folding already turns U+FF07 into "'" and U+FF0D into "-", so the helpers above need not
    // list them.
    QString out = foldFullWidth(normalizeSpellAnswer(text)).remove(whiteSpace());
    for (QChar &c : out) {
        if (isApostropheLike(c.unicode()))
            c = u'\'';
        else if (isHyphenLike(c.unicode()))
            c = u'-';
    }
    return out;
}

bool isCompleteAnswer(const QString &a, const QString &b)
{
    return normalizeCompleteAnswer(a) == normalizeCompleteAnswer(b);
}

} // namespace movra::shared
