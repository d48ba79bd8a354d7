#pragma once

// Stand-in until word detail lands: the tap-a-word meaning dialog.

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace movra::app {

class WordMeaningDialog
{
public:
    WordMeaningDialog() = delete;

    // Opens the meaning dialog of `word` over `context`'s page. Nothing to
    // show yet: completes at once.
    static QCoro::Task<void> show(QObject *context, QString word);
};

} // namespace movra::app
