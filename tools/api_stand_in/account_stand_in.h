#pragma once

// The account endpoints of the stand-in, with state: which phone numbers were
// sent a code, the accounts of each family, and the tokens handed out. Each
// StandInServer has its own, so a new server (or DELETE /__stand_in/accounts)
// starts from the test accounts again. Thread-safe.
//
// Test accounts (the SMS code is always "123456"):
//   13800000001  a family: 林小明 (main account, sd-1001) with the child
//                accounts 林小红 (sd-1002) and 林小刚 (sd-1003); haveChild 1
//   13800000002  a single account: 陈小雨 (sd-2001); haveChild 0; the one
//                account under parental control (user/getUserDetail
//                answers parentalStatus 3 for it, 1 for the others)
//
//   GET  user/getVerificationCode   ?phone: 200 for a test number; 400 for an
//                                   empty or malformed number or another one
//   POST user/phoneLogin            {code, phone}: the main account's login
//                                   with a new token; "请先获取验证码" before a
//                                   code was sent, "验证码错误" for another code
//   POST childUser/getAllUserInfoList {domainId?}: the family of the token's
//                                   account; 401 "无权访问" without a token of
//                                   that family
//   POST childUser/changeChildUser  {domainId, loginDevice}: the login of that
//                                   member, with a new token; 401 as above
//   POST user/deleteUser            {selectReason}: deletes the token's account
//                                   (the main account takes its family along);
//                                   its tokens then answer 444 on every path
// A token that was never handed out is no account's: account paths refuse it,
// other paths serve it as before.

#include "platform/json/json.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace movra::tools {

// One request to an account path, as the server read it.
struct AccountCall
{
    std::string path;
    std::map<std::string, std::string> query;
    platform::Json body = platform::Json::object();
    // The "token" header; empty when none.
    std::string token;
    // The live account of the token (set by the server); empty when none.
    std::string domainId;
};

// What the stand-in answers: code 200 with `data` as the payload (null: the
// envelope has no data), or another code with `msg`.
struct AccountAnswer
{
    int code = 200;
    std::string msg;
    platform::Json data;
};

class AccountStandIn
{
public:
    static constexpr const char *kCode = "123456";

    AccountStandIn();

    // Whether `path` is one of the account endpoints.
    static bool handles(const std::string &path);
    // The answer to an account endpoint (see handles()).
    AccountAnswer answer(const AccountCall &call);
    // Whether the token belonged to an account that was deleted.
    bool isRevoked(const std::string &token) const;
    // The domain id of the token's live account; empty when none.
    std::string domainIdOfToken(const std::string &token) const;
    // Back to the test accounts; every code and token is forgotten.
    void reset();

private:
    struct Account
    {
        std::string domainId;
        std::string nickName;
        std::string phone;
        bool main = false;
        std::vector<platform::Json> devices;
        platform::Json studyData;
    };

    AccountAnswer sendCode(const AccountCall &call);
    AccountAnswer login(const AccountCall &call);
    AccountAnswer familyList(const AccountCall &call);
    AccountAnswer switchAccount(const AccountCall &call);
    AccountAnswer deleteAccount(const AccountCall &call);

    void seed();
    // The live account of a token, or null.
    const Account *accountOfToken(const std::string &token) const;
    std::vector<const Account *> familyOf(const std::string &phone) const;
    std::string issueToken(const std::string &domainId);
    platform::Json loginResult(const Account &account, const std::string &token) const;

    mutable std::mutex mutex_;
    std::map<std::string, Account> accounts_; // by domain id, in creation order of the ids
    std::map<std::string, std::string> sentCodes_; // phone -> code
    std::map<std::string, std::string> tokens_; // token -> domain id
    std::set<std::string> revoked_;
    int tokensIssued_ = 0;
};

} // namespace movra::tools
