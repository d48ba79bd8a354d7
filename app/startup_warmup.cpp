/*
 * Makes its Qt calls on a pool thread for their loading side effects alone; the results are
 * dropped and nothing waits for the job.
 */
#include "app/startup_warmup.h"

#include <QImageReader>
#include <QThreadPool>
#include <QtNetwork/qtnetworkglobal.h>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#endif

namespace movra::app {

void StartupWarmup::start()
{
    QThreadPool::globalInstance()->start([] {
        QImageReader::supportedImageFormats();
#if QT_CONFIG(ssl)
        QSslConfiguration::defaultConfiguration();
#endif
    });
}

} // namespace movra::app
