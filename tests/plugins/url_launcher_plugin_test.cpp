/*
 * Checks which addresses the launcher plug-in passes on to the system and which it refuses. The
 * fixture routes several schemes to a sink that records each opened URL, so no browser or mail
 * program starts. Every address is tried with both canLaunch and launch, whose answers have to
 * agree.
 */
#include "plugins/url_launcher_plugin.h"

#include "tests/plugins/plugin_test_support.h"

#include <QDesktopServices>
#include <QUrl>

namespace movra::plugins {
namespace {

using test::callChannel;

// Stands in for the system browser.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

class UrlLauncherPluginTest : public ::testing::Test
{
protected:
    UrlLauncherPluginTest()
    {
        // Includes "file" and "movra", which the plug-in must refuse: if one got through, the sink
        // would record it and the count below would fail.
        for (const char *scheme : {"http", "https", "mailto", "file", "movra"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "open");
    }
    ~UrlLauncherPluginTest() override
    {
        // Has to name the same schemes as the constructor, since a handler left behind would
        // outlive sink.
        for (const char *scheme : {"http", "https", "mailto", "file", "movra"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    platform::LocalMessenger messenger;
    UrlLauncherPlugin plugin{messenger};
    UrlSink sink;
};

TEST_F(UrlLauncherPluginTest, OpensOnlyWebAndMailAddresses)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.com/h5/privacyAgreement.html", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a?b=c", true},
        {"mailto:help@example.com", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"movra://open", false},
        {"javascript:alert(1)", false},
        {"not a url", false},
        {"", false},
    };
    for (const auto &[url, launchable] : cases) {
        sink.opened.clear();
        EXPECT_EQ(callChannel(messenger, UrlLauncherPlugin::kChannel, "canLaunch", {{"url", url}}).value(), launchable)
            << url;
        // A refused address is answered with false, while an argument that is not text gives an
        // error, as the next test shows.
        EXPECT_EQ(callChannel(messenger, UrlLauncherPlugin::kChannel, "launch", {{"url", url}}).value(), launchable)
            << url;
        // canLaunch must only ask: if it opened the address too, the sink would hold two entries
        // instead of one.
        EXPECT_EQ(sink.opened.size(), launchable ? 1 : 0) << url;
    }
}

TEST_F(UrlLauncherPluginTest, NeedsATextAddress)
{
    EXPECT_EQ(test::errorCode(callChannel(messenger, UrlLauncherPlugin::kChannel, "launch", {{"url", 1}})), "bad-args");
    EXPECT_TRUE(callChannel(messenger, UrlLauncherPlugin::kChannel, "closeWebView").isNotImplemented());
}

} // namespace
} // namespace movra::plugins

#include "url_launcher_plugin_test.moc"
