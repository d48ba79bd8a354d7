#pragma once

// The home views' pure rules as QML calls them (book_progress.h).

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordbookHomeRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // { learned, mastered, learnedKnob, masteredKnob, masteredOnTop }
    Q_INVOKABLE QVariantMap progressBar(double learned, double mastered, double total) const;
    // `frame`: edgeInset, iconSize, iconGap, innerSpacing, minTabHeight,
    // minTabWidth; gives { slope, width, height, tapWidth, tapHeight }.
    // The card's book name: an absent name is empty, "-" a blank.
    Q_INVOKABLE QString normalizeTitle(const QVariant &name) const;
    Q_INVOKABLE QVariantMap tabSize(double labelWidth, double labelHeight, const QVariantMap &frame) const;
};

} // namespace movra::features::wordbook
