/*
 * Completes at once and ignores both arguments, so callers can already await it.
 */
#include "app/services/word_meaning_dialog.h"

namespace movra::app {

QCoro::Task<void> WordMeaningDialog::show(QObject *, QString)
{
    co_return;
}

} // namespace movra::app
