#pragma once

// Opens the spelling settings sheet over the page: it shows the page
// model's form and hands every change to its setFormValue, so the sheet and
// the exercise behind it change together.

#include <qcoro/qcorotask.h>

#include <QUrl>

class QObject;
class QQuickItem;

namespace movra::features::wordbook::spell_exercise {

class SpellExerciseSettingsSheet
{
public:
    SpellExerciseSettingsSheet() = delete;

    static QUrl viewUrl();
    // Completes when the sheet closes.
    static QCoro::Task<void> show(QQuickItem *opener, QObject *pageModel);
    // show() without waiting; a sheet that cannot open is logged.
    static void open(QQuickItem *opener, QObject *pageModel);
};

} // namespace movra::features::wordbook::spell_exercise
