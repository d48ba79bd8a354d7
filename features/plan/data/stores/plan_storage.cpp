/*
 * Flattens plan beans into readable text and stores it under two fixed keys. Each setter converts
 * its beans to JSON, plainText walks that value recursively into a single string, and AppStorage's
 * result is returned to the caller. Texts are not escaped, so the output cannot be reliably parsed
 * back.
 */
#include "features/plan/data/stores/plan_storage.h"

#include "core/storage/app_storage.h"

namespace movra::features::plan {

namespace {

// Appends to out instead of returning pieces, so nested calls share one string. An object with a =
// [1, "x"] and b = null becomes {a: [1, x], b: null}.
void appendPlain(QString &out, const platform::Json &value)
{
    switch (value.type()) {
    case platform::Json::value_t::null:
    case platform::Json::value_t::discarded:
        out += QStringLiteral("null");
        return;
    case platform::Json::value_t::boolean:
        out += value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        return;
    case platform::Json::value_t::number_integer:
        out += QString::number(value.get<qint64>());
        return;
    // Kept apart from the signed case because values above the qint64 maximum would turn negative
    // there.
    case platform::Json::value_t::number_unsigned:
        out += QString::number(value.get<quint64>());
        return;
    case platform::Json::value_t::number_float:
        // 17 significant digits identify any double exactly, at the price of 0.1 appearing as
        // 0.10000000000000001; 2.0 appears as 2.
        out += QString::number(value.get<double>(), 'g', 17);
        return;
    case platform::Json::value_t::string:
        out += QString::fromStdString(value.get<std::string>());
        return;
    case platform::Json::value_t::array: {
        out += QLatin1Char('[');
        bool first = true;
        for (const platform::Json &item : value) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            appendPlain(out, item);
        }
        out += QLatin1Char(']');
        return;
    }
    case platform::Json::value_t::object: {
        out += QLatin1Char('{');
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += QStringLiteral(", ");
            first = false;
            out += QString::fromStdString(it.key());
            out += QStringLiteral(": ");
            appendPlain(out, it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    case platform::Json::value_t::binary:
        out += QStringLiteral("null");
        return;
    }
}

} // namespace

QString PlanStorage::plainText(const platform::Json &value)
{
    QString out;
    appendPlain(out, value);
    return out;
}

bool PlanStorage::setStudyList(const std::vector<PlanUserBookPlanBean> &words)
{
    // Starts as an explicit array: a default Json is null, and an empty word list would then be
    // stored as null, not [].
    auto list = platform::Json::array();
    for (const PlanUserBookPlanBean &word : words)
        list.push_back(word.toJson());
    return core::AppStorage::setString(kStudyListKey, plainText(list));
}

bool PlanStorage::setReviewList(const std::optional<PlanReviewListBean> &page)
{
    // An absent page is still written, not skipped.
    return core::AppStorage::setString(kReviewListKey, page ? plainText(page->toJson()) : QStringLiteral("null"));
}

} // namespace movra::features::plan
