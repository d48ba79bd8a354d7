/*
 * Checks the static storage layer that keeps the token, open id, domain id and profile fields. The
 * token comes from the secure store's memory copy or, failing that, from an older preference,
 * while the other values are plain preferences. Tests write through one layer and read through the
 * other, which pins the preference key names as well as the values. Clearing credentials and
 * clearing the profile are separate operations, and each must leave the other's data or unrelated
 * keys in place.
 */
#include "core/user/user_storage.h"

#include "tests/core/user/user_test_env.h"

#include <gtest/gtest.h>

namespace movra::core {
namespace {

using test::await;

class UserStorageTest : public ::testing::Test
{
protected:
    test::SessionStores stores;
};

TEST_F(UserStorageTest, TokenPrefersTheMemoryCopyThenTheLegacyPreference)
{
    struct Case
    {
        const char *name;
        // An empty string and nullopt differ here: the first goes through save with an empty
        // token, the second never calls save. Both must fall through to the legacy value.
        std::optional<QString> saved;  // through SecureTokenStore::save
        std::optional<QString> legacy; // preference "auth_token" written afterwards
        QString expected;
    };
    const Case cases[] = {
        {"memory wins", "memory", "legacy", "memory"},
        {"legacy when memory is empty", "", "legacy", "legacy"},
        {"legacy when nothing saved", std::nullopt, "legacy", "legacy"},
        {"empty legacy is no token", std::nullopt, "", ""},
        {"nothing at all", std::nullopt, std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the token store's memory and opens the stores again, so a case starts without the
        // previous one's copy.
        stores.restart();
        // Preferences live in a file that survives the restart, so the legacy key from the
        // previous case has to be removed by hand.
        AppStorage::remove("auth_token");
        if (c.saved)
            await(SecureTokenStore::save(*c.saved));
        if (c.legacy)
            AppStorage::setString("auth_token", *c.legacy);
        EXPECT_EQ(UserStorage::token(), c.expected);
        // An empty token counts as none, as in the case where the legacy preference exists but
        // holds an empty string.
        EXPECT_EQ(UserStorage::hasToken(), !c.expected.isEmpty());
        // The secret store also outlives restart(), so a token left in it could show up in the
        // next case.
        await(SecureTokenStore::clear());
    }
}

TEST_F(UserStorageTest, SaveCredentialsStoresOrRemovesTheDomainId)
{
    // The second entry is present but empty, the third is absent; both must remove the stored id.
    const std::optional<QString> domains[] = {QString("d-1"), QString(), std::nullopt};
    for (const auto &domain : domains) {
        SCOPED_TRACE(domain.value_or("<none>").toStdString());
        // An earlier value makes removal visible: if the save merely skipped an empty domain,
        // "previous" would still be read back.
        AppStorage::setString("domain_key", "previous");
        await(UserStorage::saveCredentials(domain, "tok"));
        EXPECT_EQ(UserStorage::token(), "tok");
        EXPECT_EQ(stores.secret(), std::optional<QString>("tok"));
        const bool stored = domain && !domain->isEmpty();
        EXPECT_EQ(UserStorage::domainIdOrNull(), stored ? domain : std::nullopt);
    }
}

TEST_F(UserStorageTest, ClearCredentialsForgetsTokenOpenIdAndDomainButNotTheProfile)
{
    await(UserStorage::saveCredentials(QString("d-1"), "tok"));
    AppStorage::setString("auth_open_id", "open");
    // Without removing this legacy copy, clearing the secure token would make token() fall back to
    // it, and the user would still look signed in.
    AppStorage::setString("auth_token", "legacy");
    UserStorage::setNickName(QString("Lily"));

    await(UserStorage::clearCredentials());

    EXPECT_EQ(UserStorage::token(), "");
    // The persistent secret is checked apart from token(), which could be empty while the secret
    // remained and came back at the next start.
    EXPECT_EQ(stores.secret(), std::nullopt);
    EXPECT_EQ(UserStorage::openId(), std::nullopt);
    EXPECT_EQ(UserStorage::domainIdOrNull(), std::nullopt);
    EXPECT_EQ(UserStorage::nickName(), std::optional<QString>("Lily"));
}

TEST_F(UserStorageTest, ProfileSettersStoreValuesAndRemoveOnNone)
{
    UserStorage::setNickName(QString("Lily"));
    UserStorage::setAvatarUrl(QString("https://a/1.png"));
    UserStorage::setAvatarFrame(QString("https://a/f.png"));
    UserStorage::setStudyDayTotal(12);
    UserStorage::setUserRole(2);
    EXPECT_EQ(AppStorage::getInt("userRole"), std::optional<qint64>(2));
    EXPECT_EQ(UserStorage::userRole(), std::optional<qint64>(2));
    // The literal keys matter, mixed spelling included: renaming one would lose the value already
    // stored on a device.
    EXPECT_EQ(AppStorage::getString("nick_name"), std::optional<QString>("Lily"));
    EXPECT_EQ(AppStorage::getString("avatar_url"), std::optional<QString>("https://a/1.png"));
    EXPECT_EQ(AppStorage::getString("avatarFrameUrl"), std::optional<QString>("https://a/f.png"));
    EXPECT_EQ(AppStorage::getInt("studyDayTotal"), std::optional<qint64>(12));

    UserStorage::setNickName(std::nullopt);
    UserStorage::setStudyDayTotal(std::nullopt);
    // The key itself must be gone; an empty string or a zero left behind would read as a value.
    EXPECT_FALSE(AppStorage::containsKey("nick_name"));
    EXPECT_FALSE(AppStorage::containsKey("studyDayTotal"));

    // Not a profile field, so it shows that clearProfile removes chosen keys and does not wipe the
    // whole preferences file.
    UserStorage::setCheckAccountMessage("notice");
    UserStorage::clearProfile();
    for (const char *key : {"nick_name", "avatar_url", "avatarFrameUrl", "studyDayTotal", "userRole"})
        EXPECT_FALSE(AppStorage::containsKey(key)) << key;
    EXPECT_EQ(AppStorage::getString("checkAccountMessage"), std::optional<QString>("notice"));
}

} // namespace
} // namespace movra::core
