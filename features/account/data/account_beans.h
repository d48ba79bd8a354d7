#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::account {

// Study totals of an account: days studied, words studied, words in total.
#define MOVRA_STUDY_DATA_BEAN_FIELDS(F)                                                            \
    F(std::optional<qint64>, studyDayTotal)                                                        \
    F(std::optional<qint64>, studyWordsTotal)                                                      \
    F(std::optional<qint64>, wordsTotal)

struct StudyDataBean
{
    MOVRA_BEAN(StudyDataBean, MOVRA_STUDY_DATA_BEAN_FIELDS);
};

// The answer of a login or an account switch (and of the user detail).
// haveChild: only 0 means the phone number has no child accounts.
#define MOVRA_LOGIN_RESULT_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, avatarFrame)                                                         \
    F(std::optional<QString>, avatarUrl)                                                           \
    F(std::optional<QString>, domainId)                                                            \
    F(std::optional<qint64>, haveChild)                                                            \
    F(std::optional<QString>, nickName)                                                            \
    F(std::optional<qint64>, parentalStatus)                                                       \
    F(std::optional<qint64>, registerStatus)                                                       \
    F(std::optional<StudyDataBean>, studyData)                                                     \
    F(std::optional<qint64>, studyJson)                                                            \
    F(std::optional<QString>, token)                                                               \
    F(std::optional<QString>, userPhone)                                                           \
    F(std::optional<qint64>, userRole)                                                             \
    F(std::optional<qint64>, videoStatus)

struct LoginResultBean
{
    MOVRA_BEAN(LoginResultBean, MOVRA_LOGIN_RESULT_BEAN_FIELDS);
};

// A device on which an account was signed in, and when (server text).
#define MOVRA_DEVICE_INFO_BEAN_FIELDS(F)                                                           \
    F(std::optional<QString>, device)                                                              \
    F(std::optional<QString>, time)

struct DeviceInfoBean
{
    MOVRA_BEAN(DeviceInfoBean, MOVRA_DEVICE_INFO_BEAN_FIELDS);
};

// One account of a family. defaultChild 0: the main account; defaultCheck 1:
// the account in use on this device.
#define MOVRA_USER_ACCOUNT_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, avatarUrl)                                                           \
    F(std::optional<qint64>, defaultCheck)                                                         \
    F(std::optional<qint64>, defaultChild)                                                         \
    F(std::optional<std::vector<DeviceInfoBean>>, deviceList)                                      \
    F(std::optional<QString>, domainId)                                                            \
    F(std::optional<QString>, nickName)

struct UserAccountBean
{
    MOVRA_BEAN(UserAccountBean, MOVRA_USER_ACCOUNT_BEAN_FIELDS);
};

// The accounts of a phone number. canAdd 1: another child account may be
// added; childUser 1: the asking account is itself a child account.
#define MOVRA_ALL_USER_BEAN_FIELDS(F)                                                              \
    F(std::optional<qint64>, canAdd)                                                               \
    F(std::optional<qint64>, childUser)                                                            \
    F(std::optional<QString>, topText)                                                             \
    F(std::optional<std::vector<UserAccountBean>>, userList)

struct AllUserBean
{
    MOVRA_BEAN(AllUserBean, MOVRA_ALL_USER_BEAN_FIELDS);
};

// Request bodies (written only).

#define MOVRA_LOGIN_PARAMS_FIELDS(F)                                                               \
    F(QString, code)                                                                               \
    F(QString, phone)

struct LoginParams
{
    MOVRA_BEAN(LoginParams, MOVRA_LOGIN_PARAMS_FIELDS);
};

#define MOVRA_ONE_CLICK_LOGIN_PARAMS_FIELDS(F)                                                     \
    F(QString, appKey)                                                                             \
    F(QString, loginDevice)                                                                        \
    F(QString, token)

struct OneClickLoginParams
{
    MOVRA_BEAN(OneClickLoginParams, MOVRA_ONE_CLICK_LOGIN_PARAMS_FIELDS);
};

#define MOVRA_ADD_CHILD_PARAMS_FIELDS(F) F(QString, userName)

struct AddChildParams
{
    MOVRA_BEAN(AddChildParams, MOVRA_ADD_CHILD_PARAMS_FIELDS);
};

// selectReason: the text of the chosen reason.
#define MOVRA_DELETE_USER_PARAMS_FIELDS(F) F(QString, selectReason)

struct DeleteUserParams
{
    MOVRA_BEAN(DeleteUserParams, MOVRA_DELETE_USER_PARAMS_FIELDS);
};

} // namespace movra::features::account
