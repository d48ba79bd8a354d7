/*
 * Gives the reading test's tests their scripted word lists, their route records and a fixture that
 * runs the controller in a container of its own. A test sets the scripted replies first, then
 * calls open(), which subscribes, waits until the first load has ended and returns the controller.
 * From then on each state the provider reports is appended to seen, while state() and value() read
 * the current one.
 */
#pragma once

// The reading test's tests over a scripted server: word lists of a few
// words and a container whose wordbook repository talks to it.

#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/route_uri.h"
#include "platform/state/container.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_pronunciation_assessment::test {

using platform::Json;

inline Json readingWordJson(qint64 id, const std::string &name)
{
    return {{"autoId", id},
            {"chinese", Json::array({"n. " + name + "义"})},
            {"letterEn", name},
            {"name", name},
            {"voice", "https://audio.example/" + name + "-us.mp3"},
            {"voiceEn", "https://audio.example/" + name + "-uk.mp3"}};
}

// Words 1 .. count with ids 100 + i.
inline Json readingWordsReply(int count)
{
    // Starts as an explicit array, so a count of 0 sends an empty list and not null.
    Json words = Json::array();
    for (int i = 1; i <= count; ++i)
        words.push_back(readingWordJson(100 + i, "word" + std::to_string(i)));
    return Json{{"code", 200}, {"msg", "ok"}, {"data", {{"wordsList", std::move(words)}}}};
}

inline router::WordPronunciationAssessmentParams readingParamsOf(const char *query)
{
    // The path only makes the text parse as a location; the record is built from the query
    // parameters alone.
    return router::WordPronunciationAssessmentParams::fromQuery(
        platform::RouteUri::parse(QStringLiteral("/x?") + QString::fromUtf8(query)).queryParameters());
}

class ReadingTestFixture : public ::testing::Test
{
protected:
    using State = platform::AsyncValue<WordPronunciationAssessmentState>;

    ReadingTestFixture()
    {
        // The preferences file lies in this fixture's own temporary directory, so nothing stored
        // by one test reaches the next.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        params = readingParamsOf("selectType=2&bookId=101&bookType=1&wordsType=1&courseId=1015");
        // Three words with ids 101 to 103, the first at index 0. A test that needs another list
        // replaces this before open().
        api.api->replies = {readingWordsReply(3)};
    }
    ~ReadingTestFixture() override
    {
        // The listener writes into seen, so it goes first, then the container, and the storage is
        // reset only when nothing is left that could use it.
        subscription = {};
        container.reset();
        core::AppStorage::resetForTests();
    }

    // Opens the test and waits for its first loaded record.
    WordPronunciationAssessmentController &open()
    {
        subscription = container->listen(wordPronunciationAssessmentControllerProvider(params),
                                         [this](const State &value) { seen.push_back(value); });
        // Having a value is not enough: the record carries a loading flag of its own and can be
        // present while the words are still on their way.
        EXPECT_TRUE(movra::test::runUntil([&] { return state().hasValue() && !value().loading; }));
        return controller();
    }
    WordPronunciationAssessmentController &controller()
    {
        return container->read(wordPronunciationAssessmentControllerProvider(params).notifier());
    }
    State state() { return container->read(wordPronunciationAssessmentControllerProvider(params)); }
    WordPronunciationAssessmentState value() { return state().value(); }

    QTemporaryDir dir;
    movra::test::ScriptedClient api;
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(api.client);
    // Relies on the declaration order: the repository is built from api's client and the
    // container's override takes the repository, so api and repository must stay above it.
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
    std::vector<State> seen;
    router::WordPronunciationAssessmentParams params;
};

} // namespace movra::features::wordbook::word_pronunciation_assessment::test
