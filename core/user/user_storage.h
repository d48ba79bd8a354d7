#pragma once

// The credentials and the stored profile of the signed-in account. The
// token lives in SecureTokenStore; the domain id, the open id and the
// profile fields are preferences. Synchronous preference access throws
// AppStorageStateError before AppStorage::init. UI thread only.

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

namespace movra::core {

class UserStorage
{
public:
    UserStorage() = delete;

    static constexpr const char *kDomainKey = "domain_key";
    static constexpr const char *kOpenIdKey = "auth_open_id";
    static constexpr const char *kNickNameKey = "nick_name";
    static constexpr const char *kAvatarUrlKey = "avatar_url";
    static constexpr const char *kAvatarFrameKey = "avatarFrameUrl";
    static constexpr const char *kStudyDayTotalKey = "studyDayTotal";
    static constexpr const char *kUserRoleKey = "userRole";
    static constexpr const char *kCheckAccountMessageKey = "checkAccountMessage";

    // The in-memory token when it is not empty, else the legacy preference
    // token, else the empty text.
    static QString token();
    static bool hasToken();
    // The stored domain id; none when "domain_key" is absent or holds
    // another kind of value.
    static std::optional<QString> domainIdOrNull();
    // The same as a text, empty when there is none: the account's identity
    // that caches and guards compare.
    static QString storedDomainId();
    static std::optional<QString> openId();

    // Saves the token, then stores the domain id, or removes "domain_key"
    // when the domain id is none or empty.
    static QCoro::Task<void> saveCredentials(std::optional<QString> domainId, QString token);
    // Forgets the token, then removes "auth_open_id" and "domain_key".
    static QCoro::Task<void> clearCredentials();

    static std::optional<QString> nickName();
    static std::optional<QString> avatarUrl();
    static std::optional<QString> avatarFrame();
    static std::optional<qint64> studyDayTotal();
    static std::optional<qint64> userRole();

    // Store the value; none removes the key. True when the store accepted it.
    static bool setNickName(const std::optional<QString> &value);
    static bool setAvatarUrl(const std::optional<QString> &value);
    static bool setAvatarFrame(const std::optional<QString> &value);
    static bool setStudyDayTotal(std::optional<qint64> value);
    static bool setUserRole(std::optional<qint64> value);
    // Removes the five profile keys.
    static void clearProfile();

    static bool setCheckAccountMessage(const QString &message);
};

} // namespace movra::core
