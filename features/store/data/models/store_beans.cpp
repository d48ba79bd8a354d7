/*
 * Defines how the store's records are read from and written to JSON, using the field lists of the
 * header. KindGoodsBean is written out by hand because it contains a list of its own type: each
 * nested kind passes through the same fromJson, and a counter per thread limits how deep those
 * calls go.
 */
#include "features/store/data/models/store_beans.h"

namespace movra::features::store {

MOVRA_BEAN_DEFINE(TaskBean, MOVRA_TASK_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(TaskBean)
MOVRA_BEAN_DEFINE(UserGoodsBean, MOVRA_USER_GOODS_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserGoodsBean)
MOVRA_BEAN_DEFINE(StoreGoodsBean, MOVRA_STORE_GOODS_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(StoreGoodsBean)
MOVRA_BEAN_DEFINE(IndexGoodsBean, MOVRA_INDEX_GOODS_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(IndexGoodsBean)
MOVRA_BEAN_DEFINE(DressKindBean, MOVRA_DRESS_KIND_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(DressKindBean)
MOVRA_BEAN_DEFINE(DressItemBean, MOVRA_DRESS_ITEM_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(DressItemBean)
MOVRA_BEAN_DEFINE(WeekCheckInBean, MOVRA_WEEK_CHECK_IN_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(WeekCheckInBean)
MOVRA_BEAN_DEFINE(UserCheckInResultBean, MOVRA_USER_CHECK_IN_RESULT_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserCheckInResultBean)
MOVRA_BEAN_DEFINE(GoodsRecordBean, MOVRA_GOODS_RECORD_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(GoodsRecordBean)
MOVRA_BEAN_DEFINE(GoodsRecordPageBean, MOVRA_GOODS_RECORD_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(GoodsRecordPageBean)
MOVRA_BEAN_DEFINE(GoldCoinRecordBean, MOVRA_GOLD_COIN_RECORD_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(GoldCoinRecordBean)
MOVRA_BEAN_DEFINE(GoldCoinPageBean, MOVRA_GOLD_COIN_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(GoldCoinPageBean)
MOVRA_BEAN_DEFINE(GoodsVtCodeBean, MOVRA_GOODS_VT_CODE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(GoodsVtCodeBean)

namespace {

// The kinds being read on this thread, outermost first.
thread_local int kindDepth = 0;

// Holds one level for as long as it lives. The destructor also runs when a read throws, so a
// failed read leaves the count as it found it.
struct KindDepthGuard
{
    KindDepthGuard()
    {
        // Tested before counting, because a constructor that throws gets no destructor call to
        // undo it. The 32nd nested kind finds 31 and enters; the 33rd finds 32 and throws.
        if (kindDepth >= KindGoodsBean::kMaxDepth)
            throw platform::JsonTypeError("kinds nested deeper than " + std::to_string(KindGoodsBean::kMaxDepth)
                                          + " levels");
        ++kindDepth;
    }
    ~KindDepthGuard() { --kindDepth; }
    KindDepthGuard(const KindDepthGuard &) = delete;
    KindDepthGuard &operator=(const KindDepthGuard &) = delete;
};

} // namespace

// The field list's reader under a depth guard; the writer as generated.
KindGoodsBean KindGoodsBean::fromJson(const platform::Json &movraJson_)
{
    // Must be a named object standing before the fields: a temporary would be gone at once, and
    // reading kindGoodsList re-enters this method.
    const KindDepthGuard guard;
    platform::bean_detail::requireObject(movraJson_);
    // The field macro is given neither object, so the names movraBean_ and movraJson_ must stay as
    // they are.
    KindGoodsBean movraBean_;
    MOVRA_KIND_GOODS_BEAN_FIELDS(MOVRA_BEAN_READ_)
    return movraBean_;
}

platform::Json KindGoodsBean::toJson() const
{
    auto movraJson_ = platform::Json::object();
    MOVRA_KIND_GOODS_BEAN_FIELDS(MOVRA_BEAN_WRITE_)
    return movraJson_;
}

QVariantMap KindGoodsBean::toVariantMap() const
{
    return platform::jsonToVariant(toJson()).toMap();
}

MOVRA_SHARED_BEAN_EXTRAS_DEFINE(KindGoodsBean)

} // namespace movra::features::store
