#pragma once

// The word PK paths of the stand-in ("user-pk/..."), with a state per
// token: three games a day (a match takes one, the stamina card gives one
// back), three grades with a season level each (tier 1 to 7, three
// sub-levels of three stars), matches of each gameType from the sample
// words with recorded opponents (one opponent for gameTypes 1 and 3, a
// team of three against three for 2), saves that move the level (a win
// adds a star and 10 gold, a defeat or quit takes one; the rank-freeze
// card keeps a defeat's star, the boost card doubles a win), the rules as
// HTML, the week and month ranks with the token's own place, and the
// props with their counts. Called by WordbookStandIn under its lock.

#include "tools/api_stand_in/account_stand_in.h"
#include "tools/api_stand_in/wordbook_sample_data.h"

#include <map>
#include <optional>
#include <string>

namespace movra::tools {

class GameStandIn
{
public:
    static constexpr qint64 kGamesPerDay = 3;
    static constexpr qint64 kRankFreezeCard = 301;
    static constexpr qint64 kBoostCard = 302;
    static constexpr qint64 kStaminaCard = 303;
    // Props on sale for the props page: one sold out, one without price,
    // a stamina card listed without count.
    static constexpr qint64 kSoldOutCard = 304;
    static constexpr qint64 kFreeCard = 305;
    static constexpr qint64 kWeekStaminaCard = 306;

    static bool handles(const std::string &path);
    AccountAnswer answer(const WordbookSampleData &data, const AccountCall &call);
    void reset();

    // The token's gold, the one balance the store's stand-in spends and
    // raises too.
    qint64 goldOf(const std::string &token);
    void addGold(const std::string &token, qint64 amount);
    // A prop's price; none for goods that are no prop.
    static std::optional<double> propPrice(qint64 goodsId);
    // One more of a prop bought.
    void addProp(const std::string &token, qint64 goodsId);

private:
    struct Level
    {
        qint64 autoId = 0;
        qint64 rank = 1;
        qint64 rankNum = 1;
        qint64 star = 0;
        qint64 winCount = 0;
        qint64 gameCount = 0;
    };
    struct State
    {
        qint64 userId = 0;
        qint64 gamesLeft = kGamesPerDay;
        qint64 goldCoin = 120;
        std::map<qint64, Level> levels; // by grade
        std::map<qint64, qint64> props;  // goodsId -> count
        qint64 pendingEffect = 0;        // goodsStatus of the next save
    };

    State &stateOf(const std::string &token);
    Level &levelOf(State &state, qint64 grade);
    platform::Json levelJson(State &state, qint64 grade, qint64 goodsStatus = 0);

    std::map<std::string, State> states_; // by token
    qint64 nextUserId_ = 10001;
};

} // namespace movra::tools
