// The wordbook's preference keys on a temporary preferences file: the key
// each accessor uses, the defaults, the guide flags and the type errors.

#include "features/wordbook/data/stores/wordbook_storage.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/storage/app_storage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::wordbook {
namespace {

using core::AppStorage;

// Gives each test a fresh preferences file in its own temporary directory. The storage is reached
// through static functions, so it is shared by the whole process and has to be set up and taken
// down around each test.
class WordbookStorageTest : public ::testing::Test
{
protected:
    WordbookStorageTest()
    {
        // The directory is declared further down but, as a member, already exists when the
        // constructor body runs.
        AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("prefs.json"))));
    }
    // The body of the destructor runs before the members are destroyed, so the storage is reset
    // while the directory still exists. Without the reset the next test could meet the old store.
    ~WordbookStorageTest() override { AppStorage::resetForTests(); }

    QTemporaryDir dir;
};

// A text accessor pair and the key it must use.
struct TextKeyRow
{
    const char *key;
    std::function<bool(const QString &)> set;
    // An empty optional means that the key is absent, which differs from a stored empty text.
    std::function<std::optional<QString>()> get;
};

// Runs the same five steps for each accessor pair: absent, write, raw read, read through the
// accessor, and a value of the wrong kind.
TEST_F(WordbookStorageTest, TextAccessorsUseTheirKeys)
{
    using S = WordbookStorage;
    using T = WordbookStudyStorage;
    const TextKeyRow rows[] = {
        {"current_book", S::setCurrentBook, S::currentBook},
        {"todayStorageBook", S::setCatalogFetchedDate, S::catalogFetchedDate},
        {"todayStorageBookTopImage", S::setCatalogTopImage, S::catalogTopImage},
        {"bookUnitList", S::setStudyUnitList, S::studyUnitList},
        {"searchHistory", S::setSearchHistory, S::searchHistory},
        {"wordsList", T::setStudyWords, T::studyWords},
        {"select_result_words_list", T::setDictationResultWords, T::dictationResultWords},
        {"select_result_orc_result", T::setDictationResultOrc, T::dictationResultOrc},
        {"chinese-selection-option", T::setChineseSelectionOption, T::chineseSelectionOption},
        {"formPhonetic", T::setSpellingFormPhonetic, T::spellingFormPhonetic},
        {"walkman-option", T::setWalkmanOption, T::walkmanOption},
        {"fastLearningSetting", T::setFastLearningSetting, T::fastLearningSetting},
        {"word_dictation_setting", T::setDictationSetting, T::dictationSetting},
    };
    for (const TextKeyRow &row : rows) {
        SCOPED_TRACE(row.key);
        const QString key = QString::fromLatin1(row.key);
        EXPECT_EQ(row.get(), std::nullopt);
        EXPECT_TRUE(row.set(QStringLiteral("{\"v\":1}")));
        // Reads past the accessor with the literal key. A setter and getter that shared the same
        // wrong key would agree with each other, and only this line would notice.
        EXPECT_EQ(AppStorage::getString(key), QStringLiteral("{\"v\":1}"));
        EXPECT_EQ(row.get(), QStringLiteral("{\"v\":1}"));
        // A value of another kind fails with the store's type error.
        AppStorage::setInt(key, 3);
        EXPECT_THROW(row.get(), core::AppStorageTypeError);
    }
    // Puts a value in place for the first remover. The other two keys still hold the integer 3
    // from the loop above, so removing them must work whatever kind of value is stored.
    AppStorage::setString(QStringLiteral("all_book_list"), QStringLiteral("[]"));
    EXPECT_EQ(S::allBookList(), QStringLiteral("[]"));
    const struct
    {
        const char *key;
        std::function<bool()> clear;
    } removers[] = {
        {"all_book_list", S::clearAllBookList},
        {"bookUnitList", S::clearStudyUnitList},
        {"searchHistory", S::clearSearchHistory},
    };
    for (const auto &remover : removers) {
        SCOPED_TRACE(remover.key);
        EXPECT_TRUE(remover.clear());
        EXPECT_FALSE(AppStorage::containsKey(QString::fromLatin1(remover.key)));
    }
    // This one does not remove its key: it stores the text of an empty list, so a later read finds
    // "[]" and not an absent value.
    EXPECT_TRUE(S::clearUnripeWordIdList());
    EXPECT_EQ(AppStorage::getString(QStringLiteral("current_book_unripe_word_id_list")), QStringLiteral("[]"));
}

TEST_F(WordbookStorageTest, ListsAndNumbers)
{
    using T = WordbookStudyStorage;
    // The "x" shows that the ids are kept as plain text, without being checked or turned into
    // numbers.
    EXPECT_TRUE(T::setCheckedWordIds({QStringLiteral("12"), QStringLiteral("x"), QStringLiteral("7")}));
    EXPECT_EQ(AppStorage::getStringList(QStringLiteral("wordsIdCheckList")),
              (QStringList{QStringLiteral("12"), QStringLiteral("x"), QStringLiteral("7")}));
    EXPECT_EQ(T::checkedWordIds()->size(), 3);
    // The raw read of a list is the type error the export guards against.
    EXPECT_THROW(T::checkedWordIdsRaw(), core::AppStorageTypeError);
    // Replaces the list with a text under the same key, after which the raw read succeeds. The
    // stored kind decides the outcome, not the key.
    AppStorage::setString(QStringLiteral("wordsIdCheckList"), QStringLiteral("12,7"));
    EXPECT_EQ(T::checkedWordIdsRaw(), QStringLiteral("12,7"));

    EXPECT_TRUE(T::setStudyWordIds({QStringLiteral("5")}));
    EXPECT_EQ(AppStorage::getStringList(QStringLiteral("wordsIdList")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(T::audioType(), std::nullopt);
    // Written straight to the storage, so this checks the key and the integer kind that audioType
    // reads.
    AppStorage::setInt(QStringLiteral("audio_type"), 1);
    EXPECT_EQ(T::audioType(), 1);
    EXPECT_EQ(T::masterConfirmPretime(), std::nullopt);
    EXPECT_TRUE(T::setMasterConfirmPretime(1'700'000'000));
    // The key's name has little in common with the accessor's, so a search for one will not find
    // the other.
    EXPECT_EQ(AppStorage::getInt(QStringLiteral("commandDialogPretime")), 1'700'000'000);
}

// Three of the flags are on when nothing is stored and one is off, so a common default for all
// would be wrong.
TEST_F(WordbookStorageTest, BooleanDefaults)
{
    using T = WordbookStudyStorage;
    struct FlagRow
    {
        const char *key;
        std::function<bool()> get;
        std::function<bool(bool)> set; // none: read only
        // The value the getter returns without a stored one; the loop derives the other expected
        // values from it.
        bool whenAbsent;
    };
    const FlagRow rows[] = {
        {"spellExerciseOption.addToWrongBook", T::addToWrongBook, {}, true},
        {"wordDetailsSetting.showVideo", T::showVideo, T::setShowVideo, true},
        {"wordDetailsSetting.switchNextWord", T::switchNextWord, T::setSwitchNextWord, false},
        {"wordDetailsSetting.syllableSplitting", T::syllableSplitting, T::setSyllableSplitting, true},
    };
    for (const FlagRow &row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(row.get(), row.whenAbsent);
        // Stores the opposite of the default, since a getter that ignored the storage would
        // otherwise pass. For switchNextWord that is: absent false, stored true, then set back to
        // false.
        AppStorage::setBool(QString::fromLatin1(row.key), !row.whenAbsent);
        EXPECT_EQ(row.get(), !row.whenAbsent);
        // An empty std::function tests as false, and calling it would throw, so the read-only flag
        // skips the writing part.
        if (row.set) {
            EXPECT_TRUE(row.set(row.whenAbsent));
            EXPECT_EQ(AppStorage::getBool(QString::fromLatin1(row.key)), row.whenAbsent);
        }
    }
}

// A guide counts as done for the integer 2 or exactly the text "2". Other kinds must give false
// and not the type error that the text accessors raise.
TEST_F(WordbookStorageTest, GuideFlagsAreDoneOnlyForTwo)
{
    using T = WordbookStudyStorage;
    struct GuideRow
    {
        const char *name;
        std::function<void(const QString &)> store;
        bool done;
    };
    // The text "2.0" shows that the text is compared and not turned into a number, and the list
    // with "2" that its elements are not looked into.
    const GuideRow rows[] = {
        {"absent", [](const QString &key) { AppStorage::remove(key); }, false},
        {"the text 2", [](const QString &key) { AppStorage::setString(key, QStringLiteral("2")); }, true},
        {"the integer 2", [](const QString &key) { AppStorage::setInt(key, 2); }, true},
        {"the integer 1", [](const QString &key) { AppStorage::setInt(key, 1); }, false},
        {"true", [](const QString &key) { AppStorage::setBool(key, true); }, false},
        {"the text 2.0", [](const QString &key) { AppStorage::setString(key, QStringLiteral("2.0")); }, false},
        {"a list", [](const QString &key) { AppStorage::setStringList(key, {QStringLiteral("2")}); }, false},
    };
    const struct
    {
        const char *key;
        std::function<bool()> done;
        std::function<bool()> mark;
    } guides[] = {
        {"wordIndexStepsShow", T::homeGuideCompleted, T::markHomeGuideCompleted},
        {"wordDetailsStepsShow", T::learningGuideCompleted, T::markLearningGuideCompleted},
    };
    for (const auto &guide : guides) {
        const QString key = QString::fromLatin1(guide.key);
        // The rows run on the same key one after another, each replacing the value before it.
        for (const GuideRow &row : rows) {
            SCOPED_TRACE(std::string(guide.key) + ": " + row.name);
            row.store(key);
            EXPECT_EQ(guide.done(), row.done);
        }
        // The last row left a list under the key, so marking must also replace a value of another
        // kind with the integer 2.
        EXPECT_TRUE(guide.mark());
        EXPECT_EQ(AppStorage::getInt(key), 2);
        EXPECT_TRUE(guide.done());
    }
}

TEST_F(WordbookStorageTest, ClearingRemovesTheirKeys)
{
    using T = WordbookStudyStorage;
    // "wordDetailList" never written: removing it is harmless.
    T::setStudyWordIds({QStringLiteral("5")});
    T::setStudyWords(QStringLiteral("[]"));
    T::setCheckedWordIds({QStringLiteral("5")});
    // Takes away the chosen words and their ids but leaves the checked ids, which are stored under
    // a key of their own.
    T::clearStudySelection();
    EXPECT_FALSE(AppStorage::containsKey(QStringLiteral("wordsIdList")));
    EXPECT_FALSE(AppStorage::containsKey(QStringLiteral("wordsList")));
    EXPECT_TRUE(AppStorage::containsKey(QStringLiteral("wordsIdCheckList")));

    // Now the third key does exist, which proves that the clearing covers it; the first call could
    // only show that its absence does no harm.
    AppStorage::setString(QStringLiteral("wordDetailList"), QStringLiteral("[]"));
    T::clearStudySelection();
    EXPECT_FALSE(AppStorage::containsKey(QStringLiteral("wordDetailList")));

    // The recognised words and the result text are cleared together, so neither can be left over
    // beside a newer value of the other.
    T::setDictationResultWords(QStringLiteral("[]"));
    T::setDictationResultOrc(QStringLiteral("ok"));
    T::clearDictationResult();
    EXPECT_FALSE(AppStorage::containsKey(QStringLiteral("select_result_words_list")));
    EXPECT_FALSE(AppStorage::containsKey(QStringLiteral("select_result_orc_result")));
}

// Stands outside the fixture, whose constructor would initialise the storage.
TEST(WordbookStorageUninitialisedTest, AccessorsFailBeforeInit)
{
    // Resets explicitly, so that the outcome does not hang on which tests ran earlier in the same
    // process.
    AppStorage::resetForTests();
    EXPECT_THROW(WordbookStorage::currentBook(), core::AppStorageStateError);
    // The guide flag answers false for odd stored values, but a storage that was not set up must
    // still be an error and not pass for an unfinished guide.
    EXPECT_THROW(WordbookStudyStorage::homeGuideCompleted(), core::AppStorageStateError);
}

} // namespace
} // namespace movra::features::wordbook
