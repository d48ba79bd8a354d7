#pragma once

// The word PK beans: the level record, recorded plays, match participants
// and results, the day count, grades, rank lists and props. Every field is
// optional and has no default; each reader applies its own. Integers keep
// the integer part of any number; a value of the wrong kind fails the
// whole read. Writers write every key in order, absent as null.

#include "features/wordbook/data/models/exercise_word_beans.h"
#include "features/wordbook/data/models/words_crush_beans.h"

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::game {

using wordbook::UserBookWordsStudyBean;
using wordbook::WordsCrushResultBean;

// The player's season level in one school grade. autoId goes out as
// seasonGradeId when a game is settled; goodsStatus is the prop that took
// effect in the game just settled (1 rank freeze, 2 upgrade boost).
#define MOVRA_SYS_DICTIONARY_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<qint64>, gameCount)                                                            \
    F(std::optional<qint64>, goldCoin)                                                             \
    F(std::optional<qint64>, goodsStatus)                                                          \
    F(std::optional<qint64>, grade)                                                                \
    F(std::optional<qint64>, rank)                                                                 \
    F(std::optional<qint64>, rankNum)                                                              \
    F(std::optional<QString>, season)                                                              \
    F(std::optional<qint64>, star)                                                                 \
    F(std::optional<qint64>, updateTime)                                                           \
    F(std::optional<qint64>, userId)                                                               \
    F(std::optional<qint64>, winCount)

struct SysDictionaryBean
{
    MOVRA_BEAN(SysDictionaryBean, MOVRA_SYS_DICTIONARY_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SysDictionaryBean);

// One recorded play; userPkJson is the JSON text of its answer records,
// wrongWordsId that of the ids answered wrong (or empty).
#define MOVRA_SYS_DICTIONARY_RECORD_BEAN_FIELDS(F)                                                 \
    F(std::optional<qint64>, autoId)                                                               \
    F(std::optional<qint64>, createTime)                                                           \
    F(std::optional<qint64>, gameType)                                                             \
    F(std::optional<qint64>, grade)                                                                \
    F(std::optional<qint64>, markTime)                                                             \
    F(std::optional<qint64>, rank)                                                                 \
    F(std::optional<qint64>, seasonGradeId)                                                        \
    F(std::optional<qint64>, total)                                                                \
    F(std::optional<qint64>, totalTime)                                                            \
    F(std::optional<qint64>, userId)                                                               \
    F(std::optional<QString>, userPkJson)                                                          \
    F(std::optional<qint64>, winOrLose)                                                            \
    F(std::optional<QString>, wrongWordsId)

struct SysDictionaryRecordBean
{
    MOVRA_BEAN(SysDictionaryRecordBean, MOVRA_SYS_DICTIONARY_RECORD_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(SysDictionaryRecordBean);

// One participant of a match; an absent or empty userImg is the default
// avatar.
#define MOVRA_USER_PK_INFO_BEAN_FIELDS(F)                                                          \
    F(std::optional<qint64>, pkCount)                                                              \
    F(std::optional<SysDictionaryRecordBean>, pkRecord)                                            \
    F(std::optional<QString>, userImg)                                                             \
    F(std::optional<QString>, userName)

struct UserPkInfoBean
{
    MOVRA_BEAN(UserPkInfoBean, MOVRA_USER_PK_INFO_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserPkInfoBean);

// One board of the word-matching battle: the keys of the candy-rush board.
#define MOVRA_WORDS_CRUSH_BEAN_FIELDS(F) MOVRA_WORDS_CRUSH_RESULT_FIELDS(F)

struct WordsCrushBean
{
    MOVRA_BEAN(WordsCrushBean, MOVRA_WORDS_CRUSH_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(WordsCrushBean);

// The match: the boards of word matching (crushBean absent and empty are
// told apart), the opponent and its recorded play, the teams, and the words
// of the listening and team battles.
#define MOVRA_USER_PK_RECORD_RESULT_BEAN_FIELDS(F)                                                 \
    F(std::optional<std::vector<WordsCrushBean>>, crushBean)                                       \
    F(std::optional<UserPkInfoBean>, opponentInfo)                                                 \
    F(std::optional<std::vector<UserPkInfoBean>>, opponentList)                                    \
    F(std::optional<qint64>, questionCount)                                                        \
    F(std::optional<UserPkInfoBean>, selfInfo)                                                     \
    F(std::optional<std::vector<UserPkInfoBean>>, teamInfoList)                                    \
    F(std::optional<SysDictionaryRecordBean>, userPkRecord)                                        \
    F(std::optional<UserBookWordsStudyBean>, wordsStudyDto)

struct UserPkRecordResultBean
{
    MOVRA_BEAN(UserPkRecordResultBean, MOVRA_USER_PK_RECORD_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserPkRecordResultBean);

// The games left today.
#define MOVRA_PK_COUNT_RESULT_BEAN_FIELDS(F) F(std::optional<qint64>, gameCount)

struct PkCountResultBean
{
    MOVRA_BEAN(PkCountResultBean, MOVRA_PK_COUNT_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PkCountResultBean);

// One school grade; its id is the grade of every PK request.
#define MOVRA_PK_GRADE_RESULT_BEAN_FIELDS(F)                                                       \
    F(std::optional<qint64>, id)                                                                   \
    F(std::optional<QString>, name)

struct PkGradeResultBean
{
    MOVRA_BEAN(PkGradeResultBean, MOVRA_PK_GRADE_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PkGradeResultBean);

// One row of a rank list.
#define MOVRA_PK_RANK_ITEM_BEAN_FIELDS(F)                                                          \
    F(std::optional<QString>, avatarFrame)                                                         \
    F(std::optional<QString>, imgUrl)                                                              \
    F(std::optional<QString>, nickName)                                                            \
    F(std::optional<qint64>, rank)                                                                 \
    F(std::optional<qint64>, rankNum)                                                              \
    F(std::optional<qint64>, star)                                                                 \
    F(std::optional<qint64>, userId)                                                               \
    F(std::optional<qint64>, winCount)

struct PkRankItemBean
{
    MOVRA_BEAN(PkRankItemBean, MOVRA_PK_RANK_ITEM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PkRankItemBean);

// A week or month rank list with the player's own level and place
// (userRank 0 or absent: not ranked).
#define MOVRA_PK_RANK_BEAN_FIELDS(F)                                                               \
    F(std::optional<QString>, endTime)                                                             \
    F(std::optional<qint64>, rank)                                                                 \
    F(std::optional<std::vector<PkRankItemBean>>, rankList)                                        \
    F(std::optional<qint64>, rankNum)                                                              \
    F(std::optional<qint64>, star)                                                                 \
    F(std::optional<qint64>, userRank)                                                             \
    F(std::optional<qint64>, userWinCount)

struct PkRankBean
{
    MOVRA_BEAN(PkRankBean, MOVRA_PK_RANK_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PkRankBean);

// One prop on sale: the store's goods item with the count held;
// sellStatus 1 is sold out.
#define MOVRA_PK_GOODS_BEAN_FIELDS(F)                                                              \
    F(std::optional<qint64>, count)                                                                \
    F(std::optional<QString>, goodsDesc)                                                           \
    F(std::optional<QString>, goodsDetailImage)                                                    \
    F(std::optional<qint64>, goodsId)                                                              \
    F(std::optional<qint64>, goodsKind)                                                            \
    F(std::optional<QString>, goodsLabel)                                                          \
    F(std::optional<QString>, goodsMainImage)                                                      \
    F(std::optional<QString>, goodsName)                                                           \
    F(std::optional<qint64>, goodsOrder)                                                           \
    F(std::optional<double>, goodsPrice)                                                           \
    F(std::optional<QString>, goodsTag)                                                            \
    F(std::optional<qint64>, goodsType)                                                            \
    F(std::optional<qint64>, haveStatus)                                                           \
    F(std::optional<QString>, roleUrl)                                                             \
    F(std::optional<qint64>, sellCount)                                                            \
    F(std::optional<qint64>, sellStatus)                                                           \
    F(std::optional<qint64>, sellType)                                                             \
    F(std::optional<QString>, tagUrl)                                                              \
    F(std::optional<QString>, userBuyRemark)

struct PkGoodsBean
{
    MOVRA_BEAN(PkGoodsBean, MOVRA_PK_GOODS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(PkGoodsBean);

// One owned prop.
#define MOVRA_USER_PK_HAVE_PROP_BEAN_FIELDS(F)                                                     \
    F(std::optional<qint64>, count)                                                                \
    F(std::optional<QString>, goodsDetailImage)                                                    \
    F(std::optional<qint64>, goodsId)                                                              \
    F(std::optional<QString>, goodsMainImage)                                                      \
    F(std::optional<QString>, goodsName)

struct UserPkHavePropBean
{
    MOVRA_BEAN(UserPkHavePropBean, MOVRA_USER_PK_HAVE_PROP_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserPkHavePropBean);

// The props page: games left, the two sale sections, the balance and the
// props owned.
#define MOVRA_USER_PK_PROPS_BEAN_FIELDS(F)                                                         \
    F(std::optional<qint64>, gameCount)                                                            \
    F(std::optional<std::vector<PkGoodsBean>>, gameProps)                                          \
    F(std::optional<qint64>, goldCoin)                                                             \
    F(std::optional<std::vector<UserPkHavePropBean>>, haveProps)                                   \
    F(std::optional<std::vector<PkGoodsBean>>, vitalityProps)

struct UserPkPropsBean
{
    MOVRA_BEAN(UserPkPropsBean, MOVRA_USER_PK_PROPS_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserPkPropsBean);

} // namespace movra::features::game
