/*
 * Turns a PDF address into a local file and passes that file to the WeChat service. share() checks
 * the address, then registers with the app and looks for its installation, and only then
 * downloads, so a bad address or a missing app costs no transfer. Failures found here leave as
 * ResponseError through fail(); exceptions from the WeChat calls are not caught.
 */
#include "shared/pdf/pdf_share_service.h"

#include "shared/pdf/pdf_file_name.h"
#include "core/outside_address/outside_address_rule.h"

#include "core/device/app_platform.h"
#include "core/network/response_error.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>

namespace movra::shared {

namespace {

[[noreturn]] void fail(const char *message)
{
    throw core::ResponseError(core::ResponseBase{.code = -1, .msg = QString::fromUtf8(message)});
}

} // namespace

PdfShareService::Options PdfShareService::defaultOptions()
{
    Options options;
    options.allowLoopbackHttp = core::buildAllowsLoopbackHttp();
    return options;
}

PdfShareService::PdfShareService(std::shared_ptr<platform::HttpClient> pdfClient,
                                 std::shared_ptr<WeChatService> weChat, Options options)
    : pdfClient_(std::move(pdfClient)), weChat_(std::move(weChat)), options_(std::move(options))
{
    // Filled in once so that download() can call it unchecked: an empty std::function would throw
    // there and show up as a failed download.
    if (!options_.folder)
        options_.folder = [] { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); };
}

bool PdfShareService::isShareSupported()
{
    return !core::AppPlatform::isDesktop();
}

bool PdfShareService::copyLink(const QString &address)
{
    const QString trimmed = address.trimmed();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (trimmed.isEmpty() || !clipboard)
        return false;
    clipboard->setText(trimmed, QClipboard::Clipboard);
    return true;
}

QCoro::Task<void> PdfShareService::share(QString address, QString title)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || !core::isAllowedServerAddress(QUrl(trimmed), options_.allowLoopbackHttp))
        fail(kInvalidAddress);
    // The local copy keeps the WeChat service alive across the awaits. This object itself must
    // also outlive the task, because download() reads its members after them.
    const std::shared_ptr<WeChatService> weChat = weChat_;
    co_await weChat->registerApp();
    if (!co_await weChat->isWeChatInstalled())
        fail(kNotInstalled);
    const QString fileName = pdfShareFileName(trimmed, title);
    const QString path = co_await download(trimmed, fileName);
    if (!co_await weChat->shareFile(path, fileName))
        fail(kShareFailed);
}

QCoro::Task<QString> PdfShareService::download(QString address, QString fileName)
{
    const std::shared_ptr<platform::HttpClient> client = pdfClient_;
    QString path;
    bool saved = false;
    try {
        const QString folder = options_.folder() + QStringLiteral("/pdf_share");
        if (QDir().mkpath(folder)) {
            path = folder + u'/' + fileName;
            const platform::HttpResponse response = co_await client->get(address);
            // QSaveFile writes to a temporary file and renames it on commit, so an interrupted
            // write leaves an earlier file of this name intact.
            QSaveFile file(path);
            saved = file.open(QIODevice::WriteOnly) && file.write(response.body) == response.body.size()
                    && file.commit();
        }
    } catch (const std::exception &) {
        saved = false;
    }
    // Thrown outside the try block so that the handler above cannot catch it. A folder that could
    // not be made also ends here.
    if (!saved)
        fail(kDownloadFailed);
    co_return path;
}

} // namespace movra::shared
