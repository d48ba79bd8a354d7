/*
 * Checks how a stored preference becomes the audio type a provider hands out, and how opening a
 * word's elaboration turns an id into a pushed address. The stored-value tests write to the
 * fixture's store and read through a container, which holds on to the value it first computed. The
 * elaboration test needs no store and records the pushed addresses in a list.
 */
#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/open_word_elaboration.h"

#include "tests/features/wordbook/word_kit/presentation/widgets/word_list/word_list_storage_fixture.h"
#include "tests/support/await_task.h"

#include "platform/state/container.h"

#include <QUrl>
#include <QUrlQuery>

namespace movra::features::wordbook {
namespace {

class WordAudioTypeStoredTest : public test::WordListStorageTest
{};

TEST_F(WordAudioTypeStoredTest, OnlyTheStoredIntegerOneGivesUs)
{
    const QString key = QString::fromLatin1("audio_type");
    const struct
    {
        const char *name;
        std::optional<platform::PreferenceValue> stored;
        WordAudioType expected;
    } cases[] = {
        {"nothing stored", std::nullopt, WordAudioType::en},
        {"1", platform::PreferenceValue(qint64(1)), WordAudioType::us},
        {"0", platform::PreferenceValue(qint64(0)), WordAudioType::en},
        {"2", platform::PreferenceValue(qint64(2)), WordAudioType::en},
        {"the text \"1\"", platform::PreferenceValue(QStringLiteral("1")), WordAudioType::en},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an absent key, so a value left by the previous case cannot decide
        // this result.
        store->remove(key);
        if (c.stored) {
            ASSERT_TRUE(store->setValue(key, *c.stored));
        }
        // A new container for each case, because one that has already read the provider would go
        // on returning its first value.
        platform::Container container;
        EXPECT_EQ(container.read(wordAudioTypeControllerProvider), c.expected);
    }
}

TEST_F(WordAudioTypeStoredTest, TheProviderKeepsItsFirstValue)
{
    platform::Container container;
    EXPECT_EQ(container.read(wordAudioTypeControllerProvider), WordAudioType::en);
    // The store now holds 1, which a new container would read as us, so the en below comes from
    // the kept value.
    ASSERT_TRUE(store->setValue(QStringLiteral("audio_type"), qint64(1)));
    EXPECT_EQ(container.read(wordAudioTypeControllerProvider), WordAudioType::en);
}

TEST(OpenWordElaboration, ZeroOpensNothingAndAnyOtherIdPushesTheDetailPage)
{
    QStringList pushed;
    WordbookPush push = [&](QString location) -> QCoro::Task<QVariant> {
        pushed << location;
        co_return QVariant();
    };
    movra::test::await(openWordElaboration(push, 0));
    EXPECT_TRUE(pushed.isEmpty());
    movra::test::await(openWordElaboration(push, 123));
    ASSERT_EQ(pushed.size(), 1);
    // Path and query are compared apart, with the id 123 expected back as decimal text.
    const QUrl location(pushed.front());
    EXPECT_EQ(location.path(), QStringLiteral("/wordbook/elaboration"));
    EXPECT_EQ(QUrlQuery(location).queryItemValue(QStringLiteral("bookWordId")), QStringLiteral("123"));
}

} // namespace
} // namespace movra::features::wordbook
