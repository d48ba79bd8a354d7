// Starts the real movra program under an X server of its own with a test
// application library, and checks what a person would see. Each case has
// its own server: a window of another test on a shared display would spoil
// the screenshots.

#include "runner/splash_painter.h"
#include "runner/splash_pictures.h"
#include "tests/runner/end_to_end/magenta_share.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace movra::runner {
namespace {

struct RunResult
{
    int exitCode = -1;
    bool finished = false;
    QStringList report;
    QString output;
};

// An Xvfb server for one test case: it picks a free display number, and
// start() returns once it accepts connections.
class RunnerPrivateXServer
{
public:
    ~RunnerPrivateXServer()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(10000))
                server_.kill();
        }
    }

    // The display name, or an error text starting with "error: ".
    QString start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return QStringLiteral("error: Xvfb is not installed");
        // The display number arrives on standard output once it listens.
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
        QDeadlineTimer limit(30000);
        while (!server_.canReadLine() && !limit.hasExpired() && server_.state() != QProcess::NotRunning)
            server_.waitForReadyRead(100);
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (number.isEmpty())
            return QStringLiteral("error: Xvfb named no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
        const QString display = u':' + number;
        while (!limit.hasExpired()) {
            QProcess probe;
            probe.start(QStringLiteral("xdpyinfo"), {QStringLiteral("-display"), display});
            if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return display;
            if (probe.error() == QProcess::FailedToStart)
                return QStringLiteral("error: xdpyinfo is not installed");
            if (server_.waitForFinished(100))
                return QStringLiteral("error: Xvfb ended: ") + QString::fromLocal8Bit(server_.readAllStandardError());
        }
        return QStringLiteral("error: Xvfb does not accept connections on ") + display;
    }

private:
    QProcess server_;
};

class RunnerEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = xServer.start();
        ASSERT_FALSE(display.startsWith(QLatin1String("error: "))) << display.toStdString();
        ASSERT_TRUE(stage.isValid());
        // The program is copied, not linked, so that it finds "data" beside
        // this copy.
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOVRA_RUNNER_PATH), stage.filePath(QStringLiteral("movra"))));
        QFile::setPermissions(stage.filePath(QStringLiteral("movra")), QFile::ReadOwner | QFile::ExeOwner);
        QDir(stage.path()).mkdir(QStringLiteral("shots"));
    }

    void installApplication(const char *library)
    {
        QDir(stage.path()).mkdir(QStringLiteral("data"));
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(library), stage.filePath(QStringLiteral("data/libapp.so"))));
    }

    // Runs the staged program from another working folder.
    RunResult run(QStringList arguments, QStringList environment = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        for (const QString &pair : environment)
            env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::tempPath());
        process.setProcessChannelMode(QProcess::MergedChannels);
        arguments.prepend(QStringLiteral("--report=") + reportPath());
        arguments.prepend(QStringLiteral("--shots=") + stage.filePath(QStringLiteral("shots")));
        process.start(stage.filePath(QStringLiteral("movra")), arguments);
        RunResult result;
        result.finished = process.waitForFinished(60000);
        if (!result.finished)
            process.kill();
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = QString::fromUtf8(process.readAll());
        QFile report(reportPath());
        if (report.open(QIODevice::ReadOnly))
            result.report = QString::fromUtf8(report.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return result;
    }

    QString reportPath() const { return stage.filePath(QStringLiteral("report.txt")); }
    QImage shot(const char *name) const { return QImage(stage.filePath(QStringLiteral("shots/%1.png").arg(name))); }

    // Keeps the screenshots for a person to look at when asked to.
    void keepShots(const QString &prefix) const
    {
        const QString keep = qEnvironmentVariable("MOVRA_KEEP_SCREENSHOTS");
        if (keep.isEmpty())
            return;
        for (const char *name : {"splash", "app"})
            QFile::copy(stage.filePath(QStringLiteral("shots/%1.png").arg(name)),
                        QDir(keep).filePath(QStringLiteral("%1-%2.png").arg(prefix, name)));
    }

    // The "shown" line: the logical geometry and pixel ratio, then the
    // geometry in device pixels as the X server has it ("unknown" when the
    // test library was built without xcb).
    static int indexOfShown(const QStringList &lines, const QString &logical, const QString &native)
    {
        const int plain = indexOf(lines, QStringLiteral("shown ") + logical + QStringLiteral(" native=unknown"));
        return plain >= 0 ? plain : indexOf(lines, QStringLiteral("shown ") + logical + QStringLiteral(" native=") + native);
    }

    static int indexOf(const QStringList &lines, const QString &prefix)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(prefix))
                return i;
        return -1;
    }

    RunnerPrivateXServer xServer;
    QString display;
    QTemporaryDir stage;
};

// The mean difference per channel between a screenshot and the splash
// painted directly.
double differenceFromSplash(const QImage &shot, double scale)
{
    QImage expected(shot.size(), QImage::Format_RGB32);
    QPainter painter(&expected);
    paintSplash(painter, shot.size(), scale, SplashPictures::load());
    painter.end();
    const QImage actual = shot.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x)
            total += std::abs(qRed(a[x]) - qRed(e[x])) + std::abs(qGreen(a[x]) - qGreen(e[x]))
                + std::abs(qBlue(a[x]) - qBlue(e[x]));
    }
    return total / (3.0 * actual.width() * actual.height());
}

TEST_F(RunnerEndToEndTest, TheWindowAppearsUnderTheSplashAndDrawsOnScreenUntilDismiss)
{
    installApplication(MOVRA_E2E_APP_PATH);
    const RunResult result = run({QStringLiteral("课本"), QStringLiteral("--route=/wordbook")});
    ASSERT_TRUE(result.finished) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    const QStringList &r = result.report;
    const std::string text = r.join(u'\n').toStdString();

    // Arguments without the program name, in order, as UTF-8.
    EXPECT_EQ(r.mid(2, 2), (QStringList{QStringLiteral("arg 课本"), QStringLiteral("arg --route=/wordbook")})) << text;

    // The splash covers the window, which shows before the view's first
    // frame: that frame is drawn on screen, under the splash.
    const int shown = indexOfShown(r, QStringLiteral("10 10 1280 720 dpr=1"), QStringLiteral("10 10 1280 720"));
    const int rendered = indexOf(r, QStringLiteral("first-render visible=1"));
    const int firstFrame = indexOf(r, QStringLiteral("first-frame"));
    ASSERT_GE(shown, 0) << text;
    ASSERT_GT(rendered, shown) << text;
    EXPECT_EQ(indexOf(r, QStringLiteral("first-render visible=0")), -1) << text;
    EXPECT_GT(firstFrame, rendered) << text;

    EXPECT_GE(indexOf(r, QStringLiteral("bogus not-implemented")), 0) << text;
    EXPECT_GE(indexOf(r, QStringLiteral("dismiss success null")), 0) << text;

    const QImage splash = shot("splash");
    ASSERT_EQ(splash.size(), QSize(1280, 720)) << text;
    EXPECT_LT(differenceFromSplash(splash, 1.0), 2.0);
    EXPECT_EQ(e2e::magentaShare(splash), 0.0);
    EXPECT_GT(e2e::magentaShare(shot("app")), 0.99);
    keepShots(QStringLiteral("window"));
}

TEST_F(RunnerEndToEndTest, ThePhoneLayoutFollowsAResize)
{
    installApplication(MOVRA_E2E_APP_PATH);
    const RunResult result = run({QStringLiteral("--resize=400x800")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    const QImage splash = shot("splash");
    ASSERT_EQ(splash.size(), QSize(400, 800)) << result.report.join(u'\n').toStdString();
    EXPECT_LT(differenceFromSplash(splash, 1.0), 2.0);
    EXPECT_GT(e2e::magentaShare(shot("app")), 0.99);
    keepShots(QStringLiteral("phone"));
}

TEST_F(RunnerEndToEndTest, TheWindowIsScaledByTheScreensPixelRatio)
{
    installApplication(MOVRA_E2E_APP_PATH);
    // At 1.25 the origin (10, 10) is 12.5 device pixels: truncated to 12,
    // where rounding would give 13. Small enough for the test screen once
    // scaled.
    const RunResult result = run({QStringLiteral("--resize=600x400")}, {QStringLiteral("QT_SCALE_FACTOR=1.25")});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    const std::string text = result.report.join(u'\n').toStdString();
    EXPECT_GE(indexOf(result.report, QStringLiteral("shown 10 10 1280 720 dpr=1.25 native=12 12 1600 900")), 0) << text;
    const QImage splash = shot("splash");
    ASSERT_EQ(splash.size(), QSize(750, 500)) << text;
    EXPECT_LT(differenceFromSplash(splash, 1.25), 2.0);
}

TEST_F(RunnerEndToEndTest, WithoutAUsableApplicationLibraryItExitsWithOne)
{
    // No data/libapp.so at all.
    RunResult result = run({});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.output.toStdString();
    EXPECT_TRUE(result.report.isEmpty());

    // A library without the entry point.
    installApplication(MOVRA_E2E_NO_ENTRY_PATH);
    result = run({});
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains(QLatin1String("no entry point"))) << result.output.toStdString();
}

} // namespace
} // namespace movra::runner
