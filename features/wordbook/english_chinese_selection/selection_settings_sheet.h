#pragma once

// Opens the selection's settings sheet over the page: its switch shows the
// page model's optionWrong, live, and hands each toggle to setWrongOption.

#include <qcoro/qcorotask.h>

#include <QUrl>

class QObject;
class QQuickItem;

namespace movra::features::wordbook::english_chinese_selection {

class SelectionSettingsSheet
{
public:
    SelectionSettingsSheet() = delete;

    static QUrl viewUrl();
    // Completes when the sheet closes.
    static QCoro::Task<void> show(QQuickItem *opener, QObject *pageModel);
    // show() without waiting; a sheet that cannot open is logged.
    static void open(QQuickItem *opener, QObject *pageModel);
};

} // namespace movra::features::wordbook::english_chinese_selection
