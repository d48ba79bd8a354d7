/*
 * Plays the account service from memory: phone login, the family list, switching to another member
 * and deletion. answer() locks mutex_ once and passes the call to one handler by its path, so the
 * handlers and their helpers run under that lock. sendCode() notes a code for the phone, login()
 * turns phone and code into a token, and the remaining handlers find their account through that
 * token. Accounts with the same phone number form a family. Deletion moves tokens from tokens_ to
 * revoked_; reset() returns to the seeded accounts.
 */
#include "tools/api_stand_in/account_stand_in.h"

#include <algorithm>
#include <cctype>

namespace movra::tools {

namespace {

using platform::Json;

constexpr const char *kSendCode = "user/getVerificationCode";
constexpr const char *kLogin = "user/phoneLogin";
constexpr const char *kFamily = "childUser/getAllUserInfoList";
constexpr const char *kSwitch = "childUser/changeChildUser";
constexpr const char *kDelete = "user/deleteUser";

const char *const kFamilyPhone = "13800000001";
const char *const kSinglePhone = "13800000002";

AccountAnswer failure(int code, std::string msg)
{
    return {code, std::move(msg), nullptr};
}

AccountAnswer refused()
{
    return failure(401, "无权访问");
}

// Eleven digits, the first 1 and the second 3 to 9.
bool wellFormedPhone(const std::string &phone)
{
    // isdigit() is undefined for a negative char, hence the cast. The size test comes first so
    // that phone[0] and phone[1] exist; 12800000001 has the length and the leading 1 but fails at
    // its second digit.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return phone.size() == 11 && phone[0] == '1' && phone[1] >= '3' && phone[1] <= '9'
           && std::all_of(phone.begin(), phone.end(), digit);
}

std::string textOf(const Json &body, const char *key)
{
    // A missing key and a value that is no string both give the empty string, so a numeric
    // domainId counts as none sent.
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json device(const char *name, const char *time)
{
    return {{"device", name}, {"time", time}};
}

Json study(int days, int words, int total)
{
    return {{"studyDayTotal", days}, {"studyWordsTotal", words}, {"wordsTotal", total}};
}

} // namespace

AccountStandIn::AccountStandIn()
{
    seed();
}

bool AccountStandIn::handles(const std::string &path)
{
    return path == kSendCode || path == kLogin || path == kFamily || path == kSwitch || path == kDelete;
}

void AccountStandIn::seed()
{
    accounts_.clear();
    const auto add = [this](Account account) { accounts_[account.domainId] = std::move(account); };
    add({"sd-1001", "林小明", kFamilyPhone, true,
         {device("Windows 电脑", "2025-03-01 19:30"), device("安卓平板", "2025-02-26 08:12")}, study(36, 820, 2400)});
    add({"sd-1002", "林小红", kFamilyPhone, false, {device("Windows 电脑", "2025-02-28 20:05")}, study(12, 240, 1200)});
    add({"sd-1003", "林小刚", kFamilyPhone, false, {}, study(0, 0, 600)});
    add({"sd-2001", "陈小雨", kSinglePhone, true, {device("Windows 电脑", "2025-03-02 18:40")}, study(5, 96, 800)});
}

void AccountStandIn::reset()
{
    std::lock_guard lock(mutex_);
    seed();
    sentCodes_.clear();
    tokens_.clear();
    revoked_.clear();
}

bool AccountStandIn::isRevoked(const std::string &token) const
{
    std::lock_guard lock(mutex_);
    return !token.empty() && revoked_.contains(token);
}

std::string AccountStandIn::domainIdOfToken(const std::string &token) const
{
    std::lock_guard lock(mutex_);
    const Account *account = accountOfToken(token);
    return account ? account->domainId : std::string();
}

AccountAnswer AccountStandIn::answer(const AccountCall &call)
{
    // std::mutex is not recursive, so the handlers must not call isRevoked(), domainIdOfToken() or
    // reset(), which lock it themselves.
    std::lock_guard lock(mutex_);
    if (call.path == kSendCode)
        return sendCode(call);
    if (call.path == kLogin)
        return login(call);
    if (call.path == kFamily)
        return familyList(call);
    if (call.path == kSwitch)
        return switchAccount(call);
    if (call.path == kDelete)
        return deleteAccount(call);
    return failure(404, "接口不存在");
}

// The pointer goes into accounts_, so it may be used only while mutex_ is held and the account is
// not erased.
const AccountStandIn::Account *AccountStandIn::accountOfToken(const std::string &token) const
{
    const auto it = tokens_.find(token);
    if (token.empty() || it == tokens_.end())
        return nullptr;
    const auto account = accounts_.find(it->second);
    return account == accounts_.end() ? nullptr : &account->second;
}

std::vector<const AccountStandIn::Account *> AccountStandIn::familyOf(const std::string &phone) const
{
    std::vector<const Account *> family;
    for (const auto &[id, account] : accounts_) {
        if (account.phone == phone)
            family.push_back(&account);
    }
    // The main account first.
    const auto mainFirst = [](const Account *a, const Account *b) { return a->main > b->main; };
    // accounts_ is walked by id and the sort is stable, so the children stay in id order behind
    // the main account: sd-1001, sd-1002, sd-1003.
    std::stable_sort(family.begin(), family.end(), mainFirst);
    return family;
}

std::string AccountStandIn::issueToken(const std::string &domainId)
{
    const std::string token = "stand-in-login-" + std::to_string(++tokensIssued_);
    tokens_[token] = domainId;
    return token;
}

Json AccountStandIn::loginResult(const Account &account, const std::string &token) const
{
    return {{"token", token},
            {"domainId", account.domainId},
            {"nickName", account.nickName},
            {"userPhone", account.phone},
            {"avatarUrl", ""},
            {"studyData", account.studyData},
            {"registerStatus", 0},
            {"haveChild", familyOf(account.phone).size() > 1 ? 1 : 0}};
}

AccountAnswer AccountStandIn::sendCode(const AccountCall &call)
{
    const auto it = call.query.find("phone");
    const std::string phone = it == call.query.end() ? std::string() : it->second;
    if (!wellFormedPhone(phone))
        return failure(400, "手机号码不正确");
    if (familyOf(phone).empty())
        return failure(400, "该号码不是测试号码");
    sentCodes_[phone] = kCode;
    return {200, {}, nullptr};
}

AccountAnswer AccountStandIn::login(const AccountCall &call)
{
    const std::string phone = textOf(call.body, "phone");
    // The code stays in sentCodes_ after a login, so it serves further logins until the main
    // account is deleted or reset() runs.
    const auto sent = sentCodes_.find(phone);
    if (sent == sentCodes_.end())
        return failure(400, "请先获取验证码");
    if (textOf(call.body, "code") != sent->second)
        return failure(400, "验证码错误");
    const std::vector<const Account *> family = familyOf(phone);
    if (family.empty() || !family.front()->main)
        return failure(400, "该账号已注销");
    const Account &main = *family.front();
    return {200, {}, loginResult(main, issueToken(main.domainId))};
}

AccountAnswer AccountStandIn::familyList(const AccountCall &call)
{
    const Account *asking = accountOfToken(call.token);
    if (!asking)
        return refused();
    const std::string domainId = textOf(call.body, "domainId");
    // Without a domainId the token's own account is the checked one. With one, an unknown id and
    // an id of another phone number get the same 401.
    const Account *current = asking;
    if (!domainId.empty()) {
        const auto it = accounts_.find(domainId);
        if (it == accounts_.end() || it->second.phone != asking->phone)
            return refused();
        current = &it->second;
    }
    Json list = Json::array();
    for (const Account *account : familyOf(asking->phone)) {
        list.push_back({{"avatarUrl", ""},
                        {"defaultCheck", account == current ? 1 : 0},
                        {"defaultChild", account->main ? 0 : 1},
                        {"deviceList", account->devices},
                        {"domainId", account->domainId},
                        {"nickName", account->nickName}});
    }
    return {200,
            {},
            {{"canAdd", asking->main ? 1 : 0},
             {"childUser", asking->main ? 0 : 1},
             {"topText", "请选择要登录的账户"},
             {"userList", list}}};
}

AccountAnswer AccountStandIn::switchAccount(const AccountCall &call)
{
    const Account *asking = accountOfToken(call.token);
    if (!asking)
        return refused();
    // Only the phone numbers are compared, so a child may switch to the main account too. The old
    // token stays valid beside the new one.
    const auto it = accounts_.find(textOf(call.body, "domainId"));
    if (it == accounts_.end() || it->second.phone != asking->phone)
        return refused();
    return {200, {}, loginResult(it->second, issueToken(it->second.domainId))};
}

AccountAnswer AccountStandIn::deleteAccount(const AccountCall &call)
{
    const Account *asking = accountOfToken(call.token);
    if (!asking)
        return refused();
    // The ids are copied because asking and the family pointers dangle once their accounts are
    // erased; for the same reason accounts_ is changed last.
    std::set<std::string> gone{asking->domainId};
    if (asking->main) {
        for (const Account *member : familyOf(asking->phone))
            gone.insert(member->domainId);
        // Deleting a child leaves the sent code, as the main account can still log in with it.
        sentCodes_.erase(asking->phone);
    }
    // Each token of a deleted account is revoked, not just the one of this call. The key is copied
    // to revoked_ before erase() destroys it, and erase() returns the next iterator.
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        if (gone.contains(it->second)) {
            revoked_.insert(it->first);
            it = tokens_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string &id : gone)
        accounts_.erase(id);
    return {200, {}, nullptr};
}

} // namespace movra::tools
