/*
 * Counts text in grapheme clusters and cuts an edit that goes over a limit. limitTypedText() holds
 * the rule and works on its arguments alone. apply() runs it on a QML field and stores the last
 * accepted text and a re-entry flag on the field itself, so the singleton keeps no state per
 * field.
 */
#include "shared/widgets/text_length_limit.h"

#include <QQmlEngine>
#include <QVariant>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace movra::shared {

namespace {

// Unit positions of the cluster boundaries, 0 and the end included.
std::vector<int> graphemeBoundaries(const QString &text)
{
    std::vector<int> boundaries{0};
    if (text.isEmpty())
        return boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder answers -1 past the end, which stops the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        boundaries.push_back(static_cast<int>(at));
    if (boundaries.back() != text.size())
        boundaries.push_back(static_cast<int>(text.size()));
    return boundaries;
}

// The last boundary at or before `position`.
int boundaryAtOrBefore(const std::vector<int> &boundaries, int position)
{
    // The search finds the first boundary after the position, so the one before it is the answer:
    // 0, 1, 3 with position 2 gives 1.
    const auto it = std::upper_bound(boundaries.begin(), boundaries.end(), position);
    return it == boundaries.begin() ? 0 : *(it - 1);
}

} // namespace

int visibleLength(const QString &text)
{
    // There is one boundary more than clusters; an empty text has just the 0.
    return static_cast<int>(graphemeBoundaries(text).size()) - 1;
}

LimitedText limitTypedText(const QString &before, const QString &edited, int cursor, int limit)
{
    const int caret = std::clamp(cursor, 0, static_cast<int>(edited.size()));
    // A text already over the limit sets its own allowance: limit 8 with 10 characters before
    // allows 10.
    const int allowed = std::max(limit, visibleLength(before));
    const std::vector<int> boundaries = graphemeBoundaries(edited);
    const int length = static_cast<int>(boundaries.size()) - 1;
    // An edit that adds no UTF-16 units, such as a deletion, passes whole.
    if (edited.size() <= before.size() || length <= allowed)
        return {edited, caret};

    // The insertion ends at the caret; it began where the unchanged head of
    // `before` ends, so the cut never reaches text that was there.
    const int inserted = static_cast<int>(edited.size() - before.size());
    // With limit 5, "abcd" edited to "abXYZcd" and the caret at 5, 3 units were inserted and the
    // head is 2. The excess is 2, so the cut runs from 3 to 5 and leaves "abXcd" with the caret at
    // 3.
    const int head = std::max(0, caret - inserted);
    const int caretBoundary = boundaryAtOrBefore(boundaries, caret);
    const auto caretIndex = std::lower_bound(boundaries.begin(), boundaries.end(), caretBoundary) - boundaries.begin();
    const int excess = length - allowed;
    int cutFrom = boundaries[static_cast<std::size_t>(std::max<qsizetype>(0, caretIndex - excess))];
    cutFrom = std::max(cutFrom, boundaryAtOrBefore(boundaries, head));
    QString kept = edited;
    kept.remove(cutFrom, caret - cutFrom);
    int keptCaret = cutFrom;
    // Still too long (the insertion was not before the caret): keep the head.
    const std::vector<int> keptBoundaries = graphemeBoundaries(kept);
    if (static_cast<int>(keptBoundaries.size()) - 1 > allowed) {
        // The index exists, since there are more clusters than allowed, and cutting at a boundary
        // splits no cluster.
        kept.truncate(keptBoundaries[static_cast<std::size_t>(allowed)]);
        keptCaret = std::min(keptCaret, static_cast<int>(kept.size()));
    }
    return {kept, keptCaret};
}

TextLengthLimit *TextLengthLimit::create(QQmlEngine *, QJSEngine *)
{
    auto *limit = new TextLengthLimit;
    QQmlEngine::setObjectOwnership(limit, QQmlEngine::JavaScriptOwnership);
    return limit;
}

namespace {

constexpr const char *kShownText = "movraLimitShownText";
constexpr const char *kApplying = "movraLimitApplying";

} // namespace

void TextLengthLimit::apply(QObject *field, int limit) const
{
    // Writing the text below can fire the field's change handler, which calls apply() again; the
    // flag ends that inner call.
    if (!field || field->property(kApplying).toBool())
        return;
    const QString text = field->property("text").toString();
    const QVariant shown = field->property(kShownText);
    if (!shown.isValid()) {
        field->setProperty(kShownText, text);
        return;
    }
    const LimitedText limited = limitTypedText(shown.toString(), text, field->property("cursorPosition").toInt(), limit);
    if (limited.text != text) {
        field->setProperty(kApplying, true);
        field->setProperty("text", limited.text);
        // Set after the text, because the position counts in the shortened text.
        field->setProperty("cursorPosition", limited.cursor);
        field->setProperty(kApplying, false);
    }
    // This is the base against which the next call measures its edit.
    field->setProperty(kShownText, limited.text);
}

QVariantMap TextLengthLimit::limit(const QString &before, const QString &edited, int cursor, int limit) const
{
    const LimitedText limited = limitTypedText(before, edited, cursor, limit);
    return {{QStringLiteral("text"), limited.text}, {QStringLiteral("cursor"), limited.cursor}};
}

} // namespace movra::shared

#include "moc_text_length_limit.cpp"
