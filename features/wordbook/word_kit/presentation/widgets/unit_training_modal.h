#pragma once

// The exercise picker that word-list pages open for the words they show:
// walkman, dictation, candy rush, English-Chinese selection, spelling,
// reading test and the PDF export, four per row, each opening its page
// with the word source passed through.

#include "features/wordbook/word_kit/data/wordbook_navigator.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <vector>

namespace movra::features::wordbook {

// The word source of the exercises, as the caller has it.
struct UnitTrainingSource
{
    qint64 selectType = 0; // wire value of FastSelectType
    qint64 bookId = 0;
    qint64 bookType = 0;
    qint64 courseId = -1;
    qint64 frequencyNumType = 0;
    qint64 frequencyType = 0;
    qint64 reviewDay = 0;
    qint64 selfBookId = 0;
    qint64 unitId = 0;
    qint64 wordsType = 0;
};

struct UnitTrainingItem
{
    int id = 0;
    QString label;
    QString icon;  // asset path
    QString route; // the page's path, for reading only
};

class UnitTrainingModal
{
public:
    UnitTrainingModal() = delete;

    static constexpr int kExportId = 8;

    // The items in display order; the master and study sources (16, 17)
    // have no export.
    static std::vector<UnitTrainingItem> itemsFor(qint64 selectType);
    // The location the item opens for `source`; empty for an unknown id.
    // The export gets the raw selectType and its numbers as texts; the
    // others the mapped source (book study when none matches), opened from
    // the picker.
    static QString locationFor(int itemId, const UnitTrainingSource &source);

    static QUrl viewUrl();
    static QVariantMap viewProperties(qint64 selectType);

    // Shows the picker (a tap outside closes it) and completes when it
    // closes; a chosen item's page is then pushed with `push`, above the
    // page that opened the picker.
    static QCoro::Task<void> show(WordbookPush push, UnitTrainingSource source);
};

} // namespace movra::features::wordbook
