// The spelling loader against the in-process stand-in: one load per word
// source into beans, the checked words of the home's picker, and the
// answers a rule makes (no list, the wrong kind, a failed status).

#include "features/wordbook/spell_exercise/spell_exercise_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/storage/app_storage.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::spell_exercise {
namespace {

using test::await;

// A fixed signed-in pupil. clearCredentials does nothing, so a failed answer cannot sign the pupil
// out in the middle of a test.
class SpellStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-lily"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// Runs the loader over real HTTP against a server in the same process, so the request, the
// answer's envelope and the conversion into beans are tested together. Each test has its own
// server, and its rules end with it.
class SpellExerciseStandInTest : public ::testing::Test
{
protected:
    SpellExerciseStandInTest()
    {
        core::AppStorage::init(
            std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
        // The server is started first, so the client below is built with the address of a running
        // one.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<SpellStandInCredentials>();
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        // The config is moved into the client, so it must be complete here; later changes to it
        // would have no effect.
        repository = std::make_shared<WordBookRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    ~SpellExerciseStandInTest() override
    {
        server.stop();
        core::AppStorage::resetForTests();
    }

    // Makes a new loader for each call, so two loads in one test share only the repository, the
    // server and the storage.
    SpellExerciseState load(const router::SpellExerciseParams &params)
    {
        SpellExerciseLoader loader(repository);
        auto loading = loader.initList(SpellExerciseState::initial(params, {}));
        return await(std::move(loading));
    }
    // Fills in the fields of all the sources at once, so one helper serves each type. reviewDay
    // has to be a number as text, because a plan review fails before its request without one.
    static router::SpellExerciseParams paramsOf(router::FastSelectType type)
    {
        router::SpellExerciseParams params;
        params.selectType = type;
        params.bookId = 102;
        params.bookType = 1;
        params.courseId = tools::kWordLearningSampleCourse;
        params.reviewDay = QStringLiteral("1");
        return params;
    }

    QTemporaryDir dir;
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<WordBookRepository> repository;
};

TEST_F(SpellExerciseStandInTest, EverySourceLoadsIntoBeans)
{
    using S = router::FastSelectType;
    // Twelve sources, each with its own trace, so a failure names the source by its number.
    for (const S type : {S::bookUnit, S::collect, S::selfBook, S::review, S::plan, S::planReview, S::wrong, S::exam,
                         S::bookStudy, S::scene, S::master, S::study}) {
        SCOPED_TRACE(static_cast<int>(type));
        const SpellExerciseState state = load(paramsOf(type));
        EXPECT_FALSE(state.errorMessage) << state.errorMessage.value_or(QString()).toStdString();
        EXPECT_FALSE(state.loading);
        // Every word has a row in the navigation list, whichever source it came from.
        EXPECT_EQ(state.leftNavList.size(), state.list.size());
    }

    // The study unit's words carry what the three modes need.
    const SpellExerciseState unit = load(paramsOf(S::bookUnit));
    // ASSERT and not EXPECT, because front() on an empty list below would be undefined.
    ASSERT_EQ(unit.list.size(), 8u);
    const UserBookWordsStudyItemBean &banana = unit.list.front();
    EXPECT_EQ(banana.name, QStringLiteral("banana"));
    EXPECT_FALSE(banana.chineseVoice.value_or(QString()).isEmpty());
    EXPECT_FALSE(banana.voice.value_or(QString()).isEmpty());
    EXPECT_FALSE(banana.voiceEn.value_or(QString()).isEmpty());
    EXPECT_EQ(banana.optionsList.value_or(std::vector<WordsExercisesResultBean>{}).size(), 4u);
    EXPECT_EQ(unit.selectedList.size(), 3u); // ba, na, na
    EXPECT_EQ(unit.selectOptions.size(), 3u);
    // value() throws when the field is absent, which fails the test here and not at some later
    // line.
    const auto phonics = banana.exercisePhonicsSplitData.value().letterSplitDataList.value();
    EXPECT_FALSE(phonics.front().letterSymbolFile.value_or(QString()).isEmpty());
}

// Takes real ids from a unit first, stores them as the checked words and then opens the exercise
// as the home does. The ids are looked up by name, so the test does not depend on the numbers in
// the sample data.
TEST_F(SpellExerciseStandInTest, TheHomeLoadsTheStoredCheckListAndTheNewWords)
{
    // The stored ids of the unit's words and the words with signs and accents.
    router::SpellExerciseParams numbers = paramsOf(router::FastSelectType::bookUnit);
    numbers.bookId = 101;
    numbers.courseId = 1016;
    QStringList ids;
    for (const auto &word : load(numbers).list) {
        // The ids are gathered in the unit's order, which is also the order expected of the names
        // at the end.
        if (QStringList{"ice-cream", "T-shirt", "Mr.", "café"}.contains(word.name.value_or(QString())))
            ids.append(QString::number(word.autoId.value_or(0)));
    }
    ASSERT_EQ(ids.size(), 4);
    // An entry that is not a number is put between real ones. Five entries are stored and four
    // words come back, so it is skipped and does not spoil the load.
    ids.insert(1, QStringLiteral("x"));
    WordbookStudyStorage::setCheckedWordIds(ids);

    router::SpellExerciseParams home = paramsOf(router::FastSelectType::plan);
    // Opening from the home makes the loader go by the stored ids: the names below are exactly the
    // checked words.
    home.navType = router::WordbookEntrySource::home;
    home.tabSelectIndex = 2;
    const SpellExerciseState state = load(home);
    ASSERT_FALSE(state.errorMessage);
    QStringList names;
    for (const auto &item : state.leftNavList)
        names.append(item.name);
    EXPECT_EQ(names, (QStringList{"ice-cream", "T-shirt", "Mr.", "café"}));
    // The hyphen is one of the letters to type, so joining them gives the whole name back.
    EXPECT_EQ(state.wordLetterList.join(QString()), QStringLiteral("ice-cream"));
}

TEST_F(SpellExerciseStandInTest, ARuleAnswerWithoutListOfTheWrongKindOrFailing)
{
    const std::string path = "bookV2/getBookCourseWordExerciseList";
    // With times 1 a rule answers a single request and is then used up. Each load below therefore
    // meets its own rule, and the last one meets the normal data.
    server.setRule(tools::StandInRule::fromJson({{"path", path}, {"data", nlohmann::ordered_json::object()}, {"times", 1}}));
    const SpellExerciseState none = load(paramsOf(router::FastSelectType::bookUnit));
    EXPECT_FALSE(none.errorMessage);
    EXPECT_TRUE(none.list.empty());

    server.setRule(tools::StandInRule::fromJson({{"path", path}, {"data", nlohmann::ordered_json::array()}, {"times", 1}}));
    // An array where an object is expected is a failure, while the empty object above was merely
    // an empty list.
    EXPECT_EQ(load(paramsOf(router::FastSelectType::bookUnit)).errorMessage, QStringLiteral("加载失败"));

    // Here the HTTP status itself is 500, so there is no server message to show and the text names
    // the network. A 500 in the code field of a successful answer would show the server's own
    // message.
    server.setRule(tools::StandInRule::fromJson({{"path", path}, {"status", 500}, {"times", 1}}));
    EXPECT_EQ(load(paramsOf(router::FastSelectType::bookUnit)).errorMessage, QStringLiteral("加载失败：网络异常"));

    // The retry loads.
    EXPECT_EQ(load(paramsOf(router::FastSelectType::bookUnit)).list.size(), 8u);
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
