/*
 * Cuts pictures and links out of disclaimer HTML while keeping its text. Regular expressions first
 * strip elements, tags and attributes from the source; an offline document then parses the rest,
 * and images or anchors still found in its fragments are removed or turned into plain text. The
 * result is that document's own toHtml(), not the cleaned input.
 */
#include "shared/utils/restricted_rich_text.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <vector>

namespace movra::shared {

namespace {

// Elements whose whole content goes, and tags that go alone.
const QRegularExpression &disclaimerDroppedBlocks()
{
    // \1 ties the closing tag to the opening name, and the lazy .*? stops at the first match, so
    // text between two script blocks survives.
    static const QRegularExpression pattern(
        QStringLiteral("<(script|style|iframe|object|embed|svg|math|template|noscript)\\b[^>]*>.*?</\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

const QRegularExpression &disclaimerDroppedTags()
{
    static const QRegularExpression pattern(
        QStringLiteral("</?(script|style|link|meta|base|img|image|iframe|object|embed|svg|input|form)\\b[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// Inline style attributes may name outside pictures (background-image).
const QRegularExpression &disclaimerStyleAttributes()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\s(style|background|src|srcset|href|xlink:href)\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A document that loads nothing from anywhere.
class OfflineDisclaimerDocument : public QTextDocument
{
protected:
    // Replaces the base version, which can read local files, with an empty answer for every
    // resource.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

} // namespace

QString restrictDisclaimerRichText(const QString &html)
{
    if (html.trimmed().isEmpty())
        return {};
    QString cleaned = html;
    // Blocks go before single tags: with its tags already gone, a script's body would no longer
    // match and would stay as visible text.
    cleaned.remove(disclaimerDroppedBlocks());
    cleaned.remove(disclaimerDroppedTags());
    cleaned.remove(disclaimerStyleAttributes());

    OfflineDisclaimerDocument document;
    document.setHtml(cleaned);
    // Whatever picture or link the parser still made is taken out.
    struct Span
    {
        int start;
        int length;
        bool image;
    };
    // Spans are collected first because editing the document during the walk would upset its
    // iterators.
    std::vector<Span> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Tested before the anchor, since a picture inside a link is both and must be removed,
            // not just unlinked.
            if (format.isImageFormat())
                spans.push_back({fragment.position(), fragment.length(), true});
            else if (format.isAnchor() || format.hasProperty(QTextFormat::AnchorHref))
                spans.push_back({fragment.position(), fragment.length(), false});
        }
    }
    // Runs from the end so that a removal does not shift spans still to come: taking out one
    // character at 3 first would move a span from 10 to 9.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        QTextCursor cursor(&document);
        cursor.setPosition(it->start);
        cursor.setPosition(it->start + it->length, QTextCursor::KeepAnchor);
        if (it->image) {
            cursor.removeSelectedText();
            continue;
        }
        QTextCharFormat plain = cursor.charFormat();
        plain.setAnchor(false);
        plain.clearProperty(QTextFormat::AnchorHref);
        plain.clearProperty(QTextFormat::AnchorName);
        // Replaces the whole format; merging would leave the cleared href in place.
        cursor.setCharFormat(plain);
    }
    // toHtml() gives markup even for an empty document, so a disclaimer made only of pictures is
    // caught here and returned as an empty string.
    if (document.toPlainText().trimmed().isEmpty())
        return {};
    return document.toHtml();
}

} // namespace movra::shared
