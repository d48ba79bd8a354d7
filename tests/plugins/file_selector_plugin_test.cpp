/*
 * Checks the file selector plug-in from the channel call down to the dialog request and back, then
 * the Quick backend by itself. In the fixture tests a fake backend stores the request and the
 * completion callback, so a call stays unanswered until the test runs that callback with paths or
 * with std::nullopt for a cancel. Building name filters and running a real dialog are tested
 * without the fixture.
 */
#include "plugins/file_selector_plugin.h"
#include "plugins/quick_file_dialog_backend.h"

#include "tests/plugins/plugin_test_support.h"

#include <QQmlEngine>
#include <QQuickWindow>

#include <stdexcept>

namespace movra::plugins {
namespace {

using platform::Json;
using platform::MethodResponse;
using Mode = FileDialogRequest::Mode;

// Remembers the dialog asked for; the test plays the user.
class FakeDialogs final : public FileDialogBackend
{
public:
    void open(const FileDialogRequest &r, Done d) override
    {
        request = r;
        done = std::move(d);
    }

    FileDialogRequest request;
    // Empty until open() is called, so it also shows whether a dialog was asked for at all.
    Done done;
};

class FileSelectorPluginTest : public ::testing::Test
{
protected:
    FileSelectorPluginTest()
    {
        auto fake = std::make_unique<FakeDialogs>();
        // Taken before the move, since the plug-in owns the fake from the next line on; the
        // pointer is good for as long as the plug-in keeps it.
        dialogs = fake.get();
        plugin = std::make_unique<FileSelectorPlugin>(messenger, std::move(fake));
    }

    // Starts a call; the answer lands in `response`.
    void start(std::string method, Json args = nullptr)
    {
        // Cleared so that an old answer can't pass for the new one. A late answer to an earlier
        // call still lands in this same member.
        response.reset();
        platform::MethodChannel(messenger, FileSelectorPlugin::kChannel)
            .invoke(std::move(method), std::move(args), [this](MethodResponse r) { response = std::move(r); });
    }

    platform::LocalMessenger messenger;
    FakeDialogs *dialogs = nullptr;
    std::unique_ptr<FileSelectorPlugin> plugin;
    std::optional<MethodResponse> response;
};

TEST_F(FileSelectorPluginTest, MapsTheCallToADialogAndAnswersWithTheChoice)
{
    start("getSavePath", {{"initialDirectory", "/home/pupil"},
                          {"suggestedName", "单词.pdf"},
                          {"confirmButtonText", "保存"},
                          {"acceptedTypeGroups", {{{"label", "PDF"}, {"extensions", {"pdf"}}}}}});
    ASSERT_TRUE(dialogs->done);
    EXPECT_EQ(dialogs->request, (FileDialogRequest{Mode::SaveFile, QStringLiteral("/home/pupil"),
                                                   QStringLiteral("单词.pdf"), QStringLiteral("保存"),
                                                   {QStringLiteral("PDF (*.pdf)")}}));
    dialogs->done(QStringList{QStringLiteral("/home/pupil/单词.pdf")});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->value(), "/home/pupil/单词.pdf");

    start("openFiles");
    EXPECT_EQ(dialogs->request.mode, Mode::OpenFiles);
    dialogs->done(QStringList{QStringLiteral("/a.png"), QStringLiteral("/b.png")});
    // Several files come back as a JSON array, where getSavePath gave a bare string.
    EXPECT_EQ(response->value(), Json({"/a.png", "/b.png"}));

    start("getDirectoryPath");
    EXPECT_EQ(dialogs->request.mode, Mode::Directory);
    dialogs->done(std::nullopt); // cancelled
    ASSERT_TRUE(response);
    // A cancel is a success holding null, not an error.
    EXPECT_TRUE(response->isSuccess());
    EXPECT_TRUE(response->value().is_null());
}

TEST_F(FileSelectorPluginTest, OneDialogAtATime)
{
    start("openFile");
    // Copied, because another open() would overwrite the callback held by the fake.
    auto first = dialogs->done;
    start("openFile");
    ASSERT_TRUE(response);
    EXPECT_EQ(test::errorCode(*response), "already-open");
    // Answering the first dialog lets the plug-in open another. This answer also fills response,
    // but the next start() clears it, so an empty response afterwards means the third call is
    // waiting.
    first(QStringList{QStringLiteral("/x.txt")});
    start("openFile");
    EXPECT_FALSE(response); // a new dialog is open
}

TEST_F(FileSelectorPluginTest, RejectsMalformedArgumentsBeforeOpeningAnything)
{
    // In turn: arguments that are no object, a directory that is no text, groups that are no list,
    // an extension whose ")" would end Qt's "(*.ext)" pattern list early, and two suggested names
    // that are path steps instead of plain file names.
    const std::vector<std::pair<std::string, Json>> bad = {
        {"openFile", Json::array()},
        {"openFile", {{"initialDirectory", 3}}},
        {"openFile", {{"acceptedTypeGroups", "png"}}},
        {"openFile", {{"acceptedTypeGroups", {{{"extensions", {"p)ng"}}}}}}},
        {"getSavePath", {{"suggestedName", "../evil.pdf"}}},
        {"getSavePath", {{"suggestedName", ".."}}},
    };
    for (const auto &[method, args] : bad) {
        start(method, args);
        ASSERT_TRUE(response) << args.dump();
        EXPECT_EQ(test::errorCode(*response), "bad-args") << args.dump();
    }
    // Still empty after the whole loop, so no row reached the backend.
    EXPECT_FALSE(dialogs->done);
    start("pickColour");
    EXPECT_TRUE(response->isNotImplemented());
}

TEST(FileSelectorNameFilters, BuildsQtFiltersFromTypeGroups)
{
    EXPECT_TRUE(FileSelectorPlugin::nameFiltersFor(nullptr).isEmpty());
    const QStringList filters = FileSelectorPlugin::nameFiltersFor(Json::parse(R"json([
        {"label": "图片", "extensions": ["png", ".jpg", "*.jpeg"]},
        {"label": "Any (all)"},
        {"extensions": ["mp3"]}
    ])json"));
    // "png", ".jpg" and "*.jpeg" all take the form "*.ext". Parentheses are dropped from a label
    // because Qt reads them as the pattern list. A group without extensions matches everything,
    // and one without a label uses its pattern as the label.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("图片 (*.png *.jpg *.jpeg)"), QStringLiteral("Any all (*)"),
                                    QStringLiteral("*.mp3 (*.mp3)")}));
    // Qt separates patterns by spaces, so "a b" would turn into two of them.
    EXPECT_THROW(FileSelectorPlugin::nameFiltersFor(Json::parse(R"([{"extensions": ["a b"]}])")),
                 std::invalid_argument);
}

TEST(QuickFileDialogBackendTest, ACancelledDialogGivesNoPaths)
{
    QQmlEngine engine;
    QQuickWindow view;
    view.resize(640, 480);
    QuickFileDialogBackend backend(engine, view);
    // The outer optional tells whether the callback ran, the inner one is what it was given. A
    // cancel is outer set, inner empty.
    std::optional<std::optional<QStringList>> result;
    FileDialogRequest request;
    request.nameFilters = {QStringLiteral("PDF (*.pdf)")};
    backend.open(request, [&](std::optional<QStringList> paths) { result = std::move(paths); });
    ASSERT_NE(backend.currentDialog(), nullptr);
    EXPECT_EQ(backend.currentDialog()->property("nameFilters").toStringList(), request.nameFilters);
    QMetaObject::invokeMethod(backend.currentDialog(), "reject");
    ASSERT_TRUE(movra::test::runUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
    EXPECT_EQ(backend.currentDialog(), nullptr);
}

} // namespace
} // namespace movra::plugins
