/*
 * Runs PdfShareService from address to plug-in call. The service downloads from an HTTP server on
 * the loopback address, saves into a temporary folder and hands the saved path to a fake plug-in
 * over a platform channel. The fixture owns the folder, the server and a default fake, and builds
 * a service around whichever messenger a test passes in. Failures are compared by their message,
 * except where the plug-in is absent altogether.
 */
#include "shared/pdf/pdf_share_service.h"

#include "core/network/response_error.h"
#include "platform/channels/local_messenger.h"
#include "platform/channels/method_channel.h"
#include "tests/support/await_task.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <thread>

namespace movra::shared {
namespace {

using platform::Json;
using test::await;

// Serves GET /files/<anything> with a small PDF, /missing with 404.
class PdfServer
{
public:
    // Binding comes before the thread starts, so port_ is settled before another thread runs. The
    // wait makes the constructor return only once the server is running.
    PdfServer()
    {
        server_.Get("/files/.*", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("%PDF-1.4 tiny", "application/pdf");
        });
        server_.Get("/missing", [](const httplib::Request &, httplib::Response &res) { res.status = 404; });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // stop() makes listen_after_bind return, which lets join() finish. Destroying a thread that is
    // still joinable would end the process.
    ~PdfServer()
    {
        server_.stop();
        thread_.join();
    }
    QString url(const char *path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(path)); }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// The messaging app's plug-in, answering each method from a table.
struct FakeSdk
{
    // Declared before the channel, which is constructed from it.
    platform::LocalMessenger messenger;
    platform::MethodChannel channel{messenger, WeChatService::kChannel};
    // The defaults let a share succeed; a test overrides single entries to make one step fail. A
    // method that is not in the table gets a null answer, because operator[] inserts one.
    std::map<std::string, Json> answers{{"registerApi", true}, {"isWeChatInstalled", true}, {"shareFile", true}};
    // Calls in order of arrival, so back() is the latest one.
    std::vector<platform::MethodCall> calls;

    FakeSdk()
    {
        // The handler keeps this pointer, so a FakeSdk must stay at one address for as long as its
        // channel can be called.
        channel.setMethodCallHandler([this](const platform::MethodCall &call, platform::MethodReply reply) {
            calls.push_back(call);
            reply.success(answers[call.method]);
        });
    }
};

class PdfShare : public ::testing::Test
{
protected:
    // The folder callback captures the fixture, so the service must not outlive the test. Loopback
    // http has to be allowed because PdfServer speaks plain http.
    PdfShareService makeService(platform::Messenger *messenger)
    {
        PdfShareService::Options options;
        options.folder = [this] { return dir_.path(); };
        options.allowLoopbackHttp = true;
        return PdfShareService(std::make_shared<platform::HttpClient>(), std::make_shared<WeChatService>(messenger),
                               options);
    }

    // The message of the ResponseError the share failed with; empty when it succeeded.
    QString failureOf(PdfShareService &service, const QString &address, const QString &title)
    {
        // Only ResponseError is turned into text. Another type of exception leaves this method and
        // fails the test that called it.
        try {
            await(service.share(address, title));
        } catch (const core::ResponseError &error) {
            EXPECT_EQ(error.code(), -1);
            return error.msg();
        }
        return {};
    }

    QTemporaryDir dir_;
    PdfServer server_;
    FakeSdk sdk_;
};

TEST_F(PdfShare, DownloadsUnderTheCleanedTitleAndSharesTheFile)
{
    auto service = makeService(&sdk_.messenger);
    // A file left by an earlier share is overwritten.
    QDir(dir_.path()).mkpath(QStringLiteral("pdf_share"));
    QFile old(dir_.filePath(QStringLiteral("pdf_share/Unit 1_ 词表.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // 22 bytes against the 13 of the served PDF, so a save that did not truncate the file would
    // leave a tail and fail the comparison below.
    old.write("old and longer content");
    old.close();

    // The blanks around the address check that it is trimmed before use. The title's colon becomes
    // an underscore and its question mark disappears.
    EXPECT_EQ(failureOf(service, QStringLiteral("  ") + server_.url("/files/x.pdf") + QStringLiteral(" "),
                        QStringLiteral("Unit 1: 词表?")),
              QString());

    const QString path = dir_.filePath(QStringLiteral("pdf_share/Unit 1_ 词表.pdf"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 tiny"));
    // The share has to be the last call. It carries the full path of the saved file, and the
    // cleaned name, not the raw title.
    ASSERT_EQ(sdk_.calls.back().method, "shareFile");
    EXPECT_EQ(sdk_.calls.back().arguments["path"], path.toStdString());
    EXPECT_EQ(sdk_.calls.back().arguments["title"], "Unit 1_ 词表.pdf");
}

TEST_F(PdfShare, EachFailureHasItsOwnText)
{
    // Each row breaks one step and leaves the others working: "share refused" has a good address
    // and a good download, so only the plug-in's false answer can cause its message.
    const struct
    {
        const char *name;
        QString address;
        std::map<std::string, Json> answers;
        const char *message;
    } cases[] = {
        {"blank address", QStringLiteral("   "), {}, PdfShareService::kInvalidAddress},
        {"plain http elsewhere", QStringLiteral("http://pdf.example/a.pdf"), {}, PdfShareService::kInvalidAddress},
        {"not installed", server_.url("/files/a.pdf"), {{"isWeChatInstalled", false}}, PdfShareService::kNotInstalled},
        {"download fails", server_.url("/missing"), {}, PdfShareService::kDownloadFailed},
        {"share refused", server_.url("/files/a.pdf"), {{"shareFile", false}}, PdfShareService::kShareFailed},
    };
    for (const auto &c : cases) {
        // A new fake for each row, so that an override such as isWeChatInstalled = false does not
        // carry over to the next one.
        FakeSdk sdk;
        for (const auto &[method, answer] : c.answers)
            sdk.answers[method] = answer;
        auto service = makeService(&sdk.messenger);
        EXPECT_EQ(failureOf(service, c.address, QStringLiteral("t")), QString::fromUtf8(c.message)) << c.name;
    }
}

TEST_F(PdfShare, OnTheDesktopOnlyCopyingTheLinkWorks)
{
    EXPECT_FALSE(PdfShareService::isShareSupported());

    // Nothing handles the channel on this messenger, so the share ends in WeChatSdkError rather
    // than in one of the ResponseError texts tested above.
    platform::LocalMessenger noPlugIn;
    auto service = makeService(&noPlugIn);
    EXPECT_THROW(await(service.share(server_.url("/files/a.pdf"), QStringLiteral("t"))), WeChatSdkError);

    // A blank link is refused with false. Otherwise the text is trimmed, here of a space and a
    // line break, before it reaches the clipboard.
    EXPECT_FALSE(PdfShareService::copyLink(QStringLiteral("  ")));
    EXPECT_TRUE(PdfShareService::copyLink(QStringLiteral(" https://pdf.example/a.pdf\n")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://pdf.example/a.pdf"));
}

} // namespace
} // namespace movra::shared
