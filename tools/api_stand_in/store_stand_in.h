#pragma once

// The store and my-area paths of the stand-in ("goods-info/...",
// "user-task/...", "user/getGoodsAddVtData", "user/getUserDetail",
// "user/update"), answered from tables in the code. Called by
// WordbookStandIn under its lock.
//
// Per token: the goods owned and worn, the tasks, the check-in week and the
// coin and goods records; the gold is the PK stand-in's one balance
// (GameStandIn::goldOf), which claims and check-ins raise and payments
// lower. Per account (domain id, or the token of no account): the profile
// "user/getUserDetail" answers, with its userRole; "user/update" changes
// its nickName and avatarUrl, and the avatar and dress saves its frame.
//
// - goods: index goods, and the mall's kinds with sub-kinds (the outfits'
//   five kinds under "装扮", the physical prizes beside them), owned,
//   sold out, physical and permanent items among them; a permanent item
//   owned is sold out;
// - outfits: the dress kinds 3 avatar, 4 role costume, 5 background, 6
//   frame and 8 pet; each kind's owned items with useStatus;
// - tasks: two newbie and three daily tasks (one claimable of each kind);
//   the account sd-2001 has seven tasks, all claimable;
//   the check-in week with two days done and today open;
// - records: 35 coin records and 31 goods records at the start, pages of
//   pageSize (haveNext 1 while more follow, else 2), the newest first;
// - the rules as HTML, the physical-prize contact with the QR picture
//   "static/image/kf_qr.png";
// - a payment beyond the balance answers 500 "金币不足"; a PK prop
//   (GameStandIn) bought here adds one to its count.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/game_stand_in.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace movra::tools {

class StoreStandIn
{
public:
    // What the user detail shows of the wordbook state.
    struct StudyTotals
    {
        qint64 studyWordsTotal = 0;
        qint64 wordsTotal = 0;
    };

    static bool handles(const std::string &path);
    // account: the domain id, or "token:" and the token of no account.
    AccountAnswer answer(const AccountCall &call, const std::string &account, GameStandIn &game,
                         StudyTotals totals);
    void reset();

private:
    struct Record
    {
        qint64 coin = 0;
        std::string date;
        std::string desc;
        std::string goodsMainImage; // goods records only
        std::string label;          // goods records only
    };
    struct State
    {
        std::set<qint64> owned;
        std::map<qint64, qint64> worn;       // kindId -> goodsId
        std::map<qint64, qint64> taskStatus; // taskId -> completeStatus
        std::vector<bool> checkedIn;         // the week's days
        std::vector<Record> coinRecords;     // newest first
        std::vector<Record> goodsRecords;    // newest first
    };
    struct Profile
    {
        std::string nickName;
        std::string avatarUrl;
        std::string avatarFrame;
        qint64 userRole = 1;
    };

    // Made on a token's first call, with the tasks of `account`.
    State &stateOf(const std::string &token, const std::string &account);
    Profile &profileOf(const std::string &account, const std::string &domainId);
    platform::Json goodsJson(const State &state, qint64 goodsId) const;
    platform::Json tasksJson(const State &state, bool daily) const;

    AccountAnswer pay(const AccountCall &call, State &state, GameStandIn &game);
    AccountAnswer claim(const AccountCall &call, State &state, GameStandIn &game, bool daily);
    AccountAnswer checkIn(const AccountCall &call, State &state, GameStandIn &game);
    AccountAnswer saveDress(const AccountCall &call, State &state, Profile &profile);
    AccountAnswer saveAvatar(const AccountCall &call, State &state, Profile &profile);
    AccountAnswer updateProfile(const AccountCall &call, Profile &profile);
    static AccountAnswer recordPage(const AccountCall &call, const std::vector<Record> &records, bool goods);

    std::map<std::string, State> states_;     // by token
    std::map<std::string, Profile> profiles_; // by account
};

} // namespace movra::tools
