/*
 * Exercises image and video picking at two levels. The first fixture puts fakes behind the
 * process-wide permission and picker services and queues dialog answers, so a pick runs from
 * source choice through permission to the size check. The second builds the desktop service over a
 * stub camera and a stub file dialog, hands it real files on disk and inspects the result. Answers
 * and stub values have to be set before the pick that uses them, because awaiting runs that pick
 * to its end.
 */
#include "shared/widgets/pickers/app_image_picker.h"
#include "shared/widgets/pickers/camera_still_source.h"
#include "shared/widgets/pickers/local_file_chooser.h"
#include "shared/widgets/pickers/picked_image_encoder.h"

#include "tests/shared/widgets/picker_fakes.h"
#include "tests/support/await_task.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::shared {
namespace {

using Answer = std::optional<QString>;

// WriteOnly truncates an existing file, so a name can be reused for another size. Only the length
// is set and no content is written, which suffices where just the size decides.
QString fileOfSize(const QTemporaryDir &dir, const char *name, qint64 size)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return path;
}

class MediaPickersTest : public ::testing::Test
{
protected:
    MediaPickersTest()
    {
        PermissionService::setInstance(permissions);
        MediaPickerService::setInstance(picker);
        PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
    }
    ~MediaPickersTest() override
    {
        PermissionService::setInstance(nullptr);
        MediaPickerService::setInstance(nullptr);
        PermissionRequest::resetForTests();
        core::AppToast::resetForTests();
    }

    Answer pickImage() { return movra::test::await(AppImagePicker::pick(page.get())); }
    Answer pickVideo() { return movra::test::await(AppVideoPicker::pick(page.get())); }

    QTemporaryDir dir;
    std::shared_ptr<picker_fakes::FakePermissionService> permissions = std::make_shared<picker_fakes::FakePermissionService>();
    std::shared_ptr<picker_fakes::FakeMediaPicker> picker = std::make_shared<picker_fakes::FakeMediaPicker>();
    picker_fakes::ScriptedDialogs dialogs;
    // Held by pointer so that a test can destroy the page from inside a dialog answer and make a
    // fresh one.
    std::unique_ptr<QObject> page = std::make_unique<QObject>();
};

// The limits are inclusive: 20 × 1024 × 1024 = 20,971,520 bytes for an image and 100 × 1024 × 1024
// = 104,857,600 for a video. One byte more gives no answer and a toast.
TEST_F(MediaPickersTest, FilesUpToTheLimitPass)
{
    struct Case
    {
        const char *name;
        bool video;
        qint64 size;
        bool accepted;
    };
    const Case cases[] = {
        {"image at the limit", false, 20'971'520, true},
        {"image one byte over", false, 20'971'521, false},
        {"video at the limit", true, 104'857'600, true},
        {"video one byte over", true, 104'857'601, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        picker->answer = fileOfSize(dir, "picked.bin", c.size);
        dialogs.answer(QStringLiteral("library"));
        const Answer answer = c.video ? pickVideo() : pickImage();
        EXPECT_EQ(answer, c.accepted ? picker->answer : Answer());
        EXPECT_EQ(picker_fakes::pendingToasts(), c.accepted ? QStringList() : QStringList{"文件过大"});
    }
    // Four calls for four cases: the files over the limit were picked too, since the size is
    // checked on what the picker returns. Only images carry the 1024 and 80.
    EXPECT_EQ(picker->calls, (QStringList{"image library 1024 80", "image library 1024 80", "video library",
                                          "video library"}));
    // Choosing from the library goes through without a permission request.
    EXPECT_EQ(permissions->requests, 0);
    EXPECT_EQ(dialogs.titles(), (QStringList{"选择图片", "选择图片", "选择视频", "选择视频"}));
}

TEST_F(MediaPickersTest, TheCameraAsksForItsPermissionFirst)
{
    picker->answer = fileOfSize(dir, "photo.jpg", 10);
    dialogs.answer(QStringLiteral("camera"));
    dialogs.answer(std::nullopt); // the explanation closed: no permission
    EXPECT_EQ(pickImage(), Answer());
    EXPECT_TRUE(picker->calls.isEmpty());

    permissions->requestAnswers = {PermissionStatus::granted};
    dialogs.answer(QStringLiteral("camera"));
    dialogs.answer(true);
    EXPECT_EQ(pickImage(), picker->answer);
    EXPECT_EQ(picker->calls, QStringList{"image camera 1024 80"});
    // The count covers both picks, so it also shows that closing the explanation in the first one
    // sent no request.
    EXPECT_EQ(permissions->requests, 1);
}

TEST_F(MediaPickersTest, NothingChosenOrAPageGoneGivesNothing)
{
    // Over both limits, so a pick that went on by mistake would show up as a toast as well as a
    // call.
    picker->answer = fileOfSize(dir, "big.bin", 200'000'000);
    dialogs.answer(std::nullopt);
    EXPECT_EQ(pickImage(), Answer());
    dialogs.answer(QStringLiteral("library"), [this] { page.reset(); });
    EXPECT_EQ(movra::test::await(AppVideoPicker::pick(nullptr)), Answer());
    EXPECT_TRUE(picker->calls.isEmpty());
    EXPECT_TRUE(picker_fakes::pendingToasts().isEmpty());

    // Now a source is chosen and the page exists, but the picker itself comes back empty. That is
    // no error and gives no toast.
    picker->answer.reset();
    page = std::make_unique<QObject>();
    dialogs.answer(QStringLiteral("library"));
    EXPECT_EQ(pickImage(), Answer());
    EXPECT_TRUE(picker_fakes::pendingToasts().isEmpty());
}

TEST_F(MediaPickersTest, PickerFailuresReachTheImageCallerAndAreToastedForVideos)
{
    picker->fail = true;
    dialogs.answer(QStringLiteral("library"));
    // The exception passes through the coroutine to whoever awaits the image pick. It leaves no
    // toast either: the list checked below holds the video's message alone.
    EXPECT_THROW(pickImage(), std::runtime_error);
    dialogs.answer(QStringLiteral("library"));
    EXPECT_EQ(pickVideo(), Answer());
    EXPECT_EQ(picker_fakes::pendingToasts(), QStringList{"无法读取视频"});
}

TEST_F(MediaPickersTest, TheSheetsOfferTheCameraOnlyWhenThePickerCanCapture)
{
    for (const bool camera : {true, false}) {
        SCOPED_TRACE(camera);
        picker->camera = camera;
        dialogs.shown.clear();
        dialogs.answer(std::nullopt);
        dialogs.answer(std::nullopt);
        pickImage();
        pickVideo();
        ASSERT_EQ(dialogs.shown.size(), 2u);
        for (const auto &shown : dialogs.shown)
            EXPECT_EQ(shown.properties.value("showCamera").toBool(), camera);
    }
}

// The desktop service with its camera and file dialog faked.
class StubCamera final : public CameraStillSource
{
public:
    bool present = true;
    std::optional<QString> still;
    // Counts calls, which lets a test prove that the service refused before touching the camera.
    int captures = 0;
    bool hasCamera() const override { return present; }
    QCoro::Task<std::optional<QString>> captureStill() override
    {
        ++captures;
        std::optional<QString> copy = still; // co_return would move from the member
        co_return copy;
    }
};

class StubFiles final : public LocalFileChooser
{
public:
    std::optional<QString> chosen;
    QList<QStringList> asked;
    QCoro::Task<std::optional<QString>> chooseFile(QStringList nameFilters) override
    {
        asked << nameFilters;
        // The member has to survive the call, as one test picks the same file first as an image
        // and then as a video.
        std::optional<QString> copy = chosen;
        co_return copy;
    }
};

class DesktopMediaPickerTest : public ::testing::Test
{
protected:
    DesktopMediaPickerTest()
    {
        // Has to precede the removal: test mode moves the QStandardPaths locations away from the
        // user's own, but only for paths looked up afterwards.
        QStandardPaths::setTestModeEnabled(true);
        QDir(PickedImageEncoder::folder()).removeRecursively();
    }
    ~DesktopMediaPickerTest() override { QDir(PickedImageEncoder::folder()).removeRecursively(); }

    QString picture(const char *name, QSize size, const char *format)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(30, 140, 200, 255));
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QTemporaryDir dir;
    std::shared_ptr<StubCamera> camera = std::make_shared<StubCamera>();
    std::shared_ptr<StubFiles> files = std::make_shared<StubFiles>();
    // Declared after camera and files because members are initialised in declaration order and the
    // service takes both pointers.
    DesktopMediaPickerService service{camera, files};
};

// Wider pictures shrink to 1024 with their proportions kept: 2048x1000 is halved to 1024x500, and
// 1920x1080 becomes 1080 × 1024 / 1920 = 576 high. A picture 640 wide is already narrow enough and
// is not enlarged.
TEST_F(DesktopMediaPickerTest, PicturesAreReencodedNoWiderThanAsked)
{
    struct Case
    {
        const char *name;
        MediaSource source;
        QSize size;
        QSize expected;
    };
    const Case cases[] = {
        {"wide file", MediaSource::library, {2048, 1000}, {1024, 500}},
        {"narrow file kept", MediaSource::library, {640, 480}, {640, 480}},
        {"camera still", MediaSource::camera, {1920, 1080}, {1024, 576}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString original = picture("original.png", c.size, "png");
        files->chosen = original;
        camera->still = original;
        const std::optional<QString> picked = movra::test::await(service.pickImage(c.source, 1024, 80));
        ASSERT_TRUE(picked);
        EXPECT_NE(*picked, original);
        EXPECT_TRUE(picked->startsWith(PickedImageEncoder::folder()));
        QImageReader reader(*picked);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), c.expected);
        // A camera still is dropped once re-encoded; a chosen file stays.
        EXPECT_EQ(QFileInfo::exists(original), c.source == MediaSource::library);
    }
    // One camera round and two library rounds: neither source falls back on the other.
    EXPECT_EQ(camera->captures, 1);
    EXPECT_EQ(files->asked.size(), 2);
    // 0x0077 covers the group and other bits of QFileDevice::Permissions, so the folder must be
    // closed to everyone but its owner.
    EXPECT_EQ(QFile::permissions(PickedImageEncoder::folder()) & 0x0077, 0);
}

TEST_F(DesktopMediaPickerTest, WithoutACameraOnlyTheFilesServe)
{
    camera->present = false;
    EXPECT_FALSE(service.canCaptureImage());
    EXPECT_FALSE(service.canCaptureVideo());
    EXPECT_THROW(movra::test::await(service.pickImage(MediaSource::camera, 1024, 80)), std::runtime_error);
    EXPECT_EQ(camera->captures, 0);
    // The same service object now reports a camera, so its presence is asked for on each query and
    // not stored at construction.
    camera->present = true;
    EXPECT_TRUE(service.canCaptureImage());
}

TEST_F(DesktopMediaPickerTest, NothingChosenOrUnreadable)
{
    // The stub's chosen is still unset, which stands for a cancelled dialog: an empty answer, not
    // an exception.
    EXPECT_EQ(movra::test::await(service.pickImage(MediaSource::library, 1024, 80)), std::nullopt);
    EXPECT_EQ(movra::test::await(service.pickVideo(MediaSource::library)), std::nullopt);
    const QString broken = dir.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    files->chosen = broken;
    EXPECT_THROW(movra::test::await(service.pickImage(MediaSource::library, 1024, 80)), std::runtime_error);
    // Videos pass as they are.
    EXPECT_EQ(movra::test::await(service.pickVideo(MediaSource::library)), broken);
}

} // namespace
} // namespace movra::shared
