#pragma once

// The study views' rules for QML (study_view_rules.h), and the choices they
// make from a word's map (its bean's toVariantMap()).

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

class WordLearningStudyRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int flickerMs READ flickerMs CONSTANT)

public:
    using QObject::QObject;

    int flickerMs() const;

    // In rpx; the view converts it, so that its binding follows the window.
    Q_INVOKABLE double studyWordFontRpx(const QString &word, bool phone, bool bigWords) const;
    // "letterGroups", "syllables" or "whole".
    Q_INVOKABLE QString studyWordForm(bool plain, bool syllableForm, int pieceCount) const;
    // { first, last, color } for each line that joins two tiles.
    Q_INVOKABLE QVariantList phonicsBrackets(const QVariant &lineList, int tileCount) const;
    Q_INVOKABLE double phonicsTileMinWidthRpx(bool phone) const;
    Q_INVOKABLE double phonicsTileWidth(double letterWidth, double symbolWidth, double sideSpacing,
                                        double minWidth) const;
    Q_INVOKABLE QVariantList phonicsTileCentres(const QVariantList &widths, double separation) const;
    Q_INVOKABLE int clampedSymbolIndex(int stored, int count) const;
    // What the learn step studies for the word in that mode (StudyMode's int)
    // and accent ("en" or "us"): { kind: "wholeWord" | "syllable" |
    // "phonics", split: the split's map or null }. A word that does not
    // read is studied whole.
    Q_INVOKABLE QVariantMap studyContent(const QVariant &word, int studyMode, const QString &audioType) const;
    // The accent's phonetic symbols: the preferred list, else the other one,
    // else none.
    Q_INVOKABLE QVariantList symbolList(const QVariant &word, const QString &audioType) const;
};

} // namespace movra::features::wordbook
