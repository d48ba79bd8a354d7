/*
 * Checks that sharing on the desktop means copying text to the clipboard, or opening the folder
 * that holds the files. The fixture redirects "file" addresses to a sink object, so no file
 * manager starts and the tests can see what would have been opened. Real files are made in a
 * temporary folder that goes away with the fixture.
 */
#include "plugins/share_plugin.h"

#include "tests/plugins/plugin_test_support.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>

namespace movra::plugins {
namespace {

using platform::Json;
using test::callChannel;
using test::errorCode;

// Stands in for the file manager.
class FolderSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class SharePluginTest : public ::testing::Test
{
protected:
    // The handler is registered for the whole process and finds the slot by name, which is why
    // FolderSink needs its meta-object. The destructor has to unregister it while sink still
    // exists.
    SharePluginTest() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "open"); }
    ~SharePluginTest() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Makes an empty file in the temporary folder and returns its full path.
    QString makeFile(const QString &name)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    platform::LocalMessenger messenger;
    SharePlugin plugin{messenger};
    FolderSink sink;
    QTemporaryDir dir;
};

TEST_F(SharePluginTest, TextGoesToTheClipboard)
{
    const auto response = callChannel(messenger, SharePlugin::kChannel, "shareText", {{"text", "apple 苹果"}});
    EXPECT_EQ(response.value(), "copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("apple 苹果"));
}

TEST_F(SharePluginTest, FilesOpenTheFolderOfTheFirstFileNeverTheFile)
{
    const QString pdf = makeFile(QStringLiteral("words.pdf"));
    const QString other = makeFile(QStringLiteral("more.pdf"));
    const auto response = callChannel(messenger, SharePlugin::kChannel, "shareFiles",
                                      {{"paths", {pdf.toStdString(), other.toStdString()}}});
    EXPECT_EQ(response.value(), "opened");
    // Two files were shared but one folder is opened, that of the first.
    ASSERT_EQ(sink.opened.size(), 1);
    EXPECT_EQ(sink.opened.first(), QUrl::fromLocalFile(dir.path()));
}

TEST_F(SharePluginTest, RejectsMissingOrRelativeFiles)
{
    const std::string existing = makeFile(QStringLiteral("a.pdf")).toStdString();
    // One missing file refuses the whole call even though the other exists. "a.pdf" was created in
    // the temporary folder, yet the bare name is refused because it is relative.
    const std::vector<std::pair<Json, std::string>> cases = {
        {{{"paths", {existing, dir.filePath("missing.pdf").toStdString()}}}, "file-not-found"},
        {{{"paths", {"a.pdf"}}}, "file-not-found"},
        {{{"paths", {dir.path().toStdString()}}}, "file-not-found"}, // a folder is not a file
        {{{"paths", Json::array()}}, "bad-args"},
        {{{"paths", {1}}}, "bad-args"},
        {nullptr, "bad-args"},
    };
    for (const auto &[args, code] : cases)
        EXPECT_EQ(errorCode(callChannel(messenger, SharePlugin::kChannel, "shareFiles", args)), code) << args.dump();
    // Checked after all rows: a refused call must not open a folder, not even that of the existing
    // file in the first row.
    EXPECT_TRUE(sink.opened.isEmpty());
}

} // namespace
} // namespace movra::plugins

#include "share_plugin_test.moc"
