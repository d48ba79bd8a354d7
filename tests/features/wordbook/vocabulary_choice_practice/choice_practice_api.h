/*
 * Builds the scripted replies and the test fixture shared by the loader, controller, audio and
 * page tests of the choice practice. The inline helpers nest: words with options go into a list,
 * and the list goes into a reply envelope with code 200. The fixture queues one such reply, and
 * its container hands the provider a repository whose client answers from that queue. A test
 * adjusts params and the replies first and then calls open(), because the provider is looked up
 * with params as they stand at that moment.
 */
#pragma once

// The choice practice's tests over a scripted server: two words, the
// first with four options (the second right), the second with three (the
// first right), and a container whose wordbook repository talks to it.

#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::vocabulary_choice_practice::test {

using platform::Json;

inline QString choiceVoiceOf(const char *word, const char *accent)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the word is
    // not taken for a placeholder. For "apple" and "us" the file name becomes apple-us.mp3.
    return QStringLiteral("https://audio.example/%1-%2.mp3").arg(QLatin1String(word), QLatin1String(accent));
}

// A word whose option `right` is the right one among `names`.
inline Json choiceWordJson(qint64 id, const char *name, std::vector<const char *> names, std::size_t right)
{
    // Starts as an explicit array, so an empty `names` still gives a list rather than null. If
    // `right` lies past the end, no option gets a true flag.
    Json options = Json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        options.push_back({{"chinese", Json::array({std::string("n. ") + names[i] + "义", "第二义"})},
                           {"name", names[i]},
                           {"rightFlg", i == right}});
    // The American clip goes under "voice" and the British one under "voiceEn"; tests tell from
    // the loaded source which of the two was picked.
    return {{"autoId", id},
            {"chinese", Json::array({std::string("n. ") + name + "义"})},
            {"letter", std::string("/") + name + "/"},
            {"name", name},
            {"optionsList", options},
            {"voice", choiceVoiceOf(name, "us").toStdString()},
            {"voiceEn", choiceVoiceOf(name, "uk").toStdString()}};
}

inline Json choiceListReply(Json words)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", {{"wordsList", std::move(words)}}}};
}

inline Json twoChoiceWords()
{
    return choiceListReply(Json::array({choiceWordJson(11, "apple", {"pear", "apple", "plum", "fig"}, 1),
                                        choiceWordJson(12, "pear", {"pear", "kiwi", "lime"}, 0)}));
}

inline Json failedChoiceReply()
{
    return Json{{"code", 500}, {"msg", "服务繁忙"}, {"data", nullptr}};
}

// Over `Base`, so that tests of sounds can take the audio fixture.
template<typename Base = ::testing::Test>
class ChoicePracticeFixtureOf : public Base
{
protected:
    using State = platform::AsyncValue<VocabularyChoicePracticeState>;

    ChoicePracticeFixtureOf()
    {
        // AppStorage is static and outlives a test, so each fixture gives it a file in its own
        // temporary directory and the destructor resets it.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        params.selectType = router::FastSelectType::bookUnit;
        params.exerciseType = 3;
        params.bookId = 101;
        params.bookType = 1;
        params.wordsType = 1;
        params.courseId = 1015;
        api.api->replies = {twoChoiceWords()};
    }
    ~ChoicePracticeFixtureOf() override
    {
        // The order matters: the subscription is let go before the container it came from, and the
        // container goes before the storage its providers may read.
        subscription = {};
        container.reset();
        core::AppStorage::resetForTests();
    }

    // Opens the practice and waits for its first record.
    VocabularyChoicePracticeController &open()
    {
        subscription = container->listen(vocabularyChoicePracticeControllerProvider(params), [](const State &) {});
        // A failed load also ends this wait, since it leaves a value with loading false and an
        // errorMessage. The check is an EXPECT, so a timeout is reported but the test goes on.
        EXPECT_TRUE(movra::test::runUntil([&] { return state().hasValue() && !value().loading; }));
        return controller();
    }
    VocabularyChoicePracticeController &controller()
    {
        return container->read(vocabularyChoicePracticeControllerProvider(params).notifier());
    }
    State state() { return container->read(vocabularyChoicePracticeControllerProvider(params)); }
    VocabularyChoicePracticeState value() { return state().value(); }

    QTemporaryDir dir;
    movra::test::ScriptedClient api;
    // Members are initialised in declaration order: the repository needs `api`, and the container
    // below needs the repository, so these lines can't be swapped.
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(api.client);
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(
        platform::ContainerOptions{.overrides = {wordBookRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
    router::VocabularyChoicePracticeParams params;
};

using ChoicePracticeFixture = ChoicePracticeFixtureOf<>;

} // namespace movra::features::wordbook::vocabulary_choice_practice::test
