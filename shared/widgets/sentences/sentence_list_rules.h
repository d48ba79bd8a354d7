#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::shared {

// Where a sentence list scrolls when its current sentence changes.
struct SentenceListRules
{
    // currentIndex + indexOffset clamped to the items; none for a negative
    // index or no items.
    static std::optional<int> target(int currentIndex, int indexOffset, int itemCount);

    // The list's end is in view: a measured viewport, items, and the last
    // item laid out (its trailing edge as a fraction of the viewport from
    // its top, none when it is not laid out) with a trailing edge above 0
    // and at most 1.001 once the bottom inset is added.
    static bool atBottom(double viewportExtent, int itemCount, std::optional<double> lastTrailingEdge,
                         double bottomInset);

    // The scroll target of a change from `oldIndex` to `newIndex`, or none:
    // moving forward with the end in view keeps the list still.
    static std::optional<int> follow(int oldIndex, int newIndex, int indexOffset, int itemCount, bool atBottom);
};

// The same rules for SentenceList.qml (none is -1; a trailing edge that is
// not a number means the last item is not laid out).
class SentenceListRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SentenceListRules)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE bool atBottom(double viewportExtent, int itemCount, double lastTrailingEdge, double bottomInset) const;
    Q_INVOKABLE int follow(int oldIndex, int newIndex, int indexOffset, int itemCount, bool atBottom) const;
};

} // namespace movra::shared
