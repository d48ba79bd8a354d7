/*
 * Turns query text into wordbook page parameters and back. The two codecs unpack structured values
 * held under a single key and answer unreadable input with an empty value, whereas the
 * hand-written records, DeepReviewParams and WordLearningParams, throw RouteFormatError. Both
 * records work alike: the source type is read first, it decides which further keys are read, and
 * range checks follow. toQuery feeds toLocation and through it push, so the keys it writes have to
 * be the ones fromQuery reads.
 */
#include "router/wordbook_params.h"

#include <QStringDecoder>

namespace movra::router {

namespace route_params {

// Failures are folded into an empty object before the members are looked up, so the lookup needs
// no special case. Text such as [1] parses but is not an object, and is replaced too.
BookDataJson::Type BookDataJson::parse(const std::optional<QString> &raw)
{
    platform::Json json = platform::Json::object();
    if (raw && !raw->isEmpty()) {
        try {
            json = platform::Json::parse(raw->toStdString());
        } catch (const platform::Json::exception &) {
            json = platform::Json::object();
        }
        if (!json.is_object())
            json = platform::Json::object();
    }
    // An absent key hands jsonText a null pointer, because the end iterator must not be
    // dereferenced.
    auto member = [&json](const char *key) {
        auto it = json.find(key);
        return jsonText(it == json.end() ? nullptr : &*it);
    };
    // The order is that of the fields in AddSentenceBookData. All six are QString, so a swapped
    // pair would still compile and put texts into the wrong fields.
    return {member("bookId"), member("bookName"), member("unitName"),
            member("pageName"), member("type"), member("pageKey")};
}

// All six keys are written, empty ones included. A new field has to be added here, in parse, in
// variant and in the struct.
void BookDataJson::write(QueryItems &items, const QString &key, const Type &value)
{
    platform::Json json = {{"bookId", value.bookId.toStdString()},     {"bookName", value.bookName.toStdString()},
                           {"unitName", value.unitName.toStdString()}, {"pageName", value.pageName.toStdString()},
                           {"type", value.type.toStdString()},         {"pageKey", value.pageKey.toStdString()}};
    put(items, key, QString::fromStdString(json.dump()));
}

QVariant BookDataJson::variant(const Type &value)
{
    return QVariantMap{{QStringLiteral("bookId"), value.bookId},     {QStringLiteral("bookName"), value.bookName},
                       {QStringLiteral("unitName"), value.unitName}, {QStringLiteral("pageName"), value.pageName},
                       {QStringLiteral("type"), value.type},         {QStringLiteral("pageKey"), value.pageKey}};
}

PhonicsSplitData::Type PhonicsSplitData::parse(const std::optional<QString> &raw)
{
    if (!raw)
        return initial();
    // Either alphabet: the standard one's two letters map onto the URL-safe ones.
    QByteArray text = raw->toLatin1();
    text.replace('+', '-').replace('/', '_');
    // The abort flag turns a character outside the alphabet into a failure; without it Qt skips
    // such characters and decodes the rest.
    const auto decoded = QByteArray::fromBase64Encoding(
        text, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return initial();
    // Stateless makes a sequence cut off at the end of the bytes an error, not something kept for
    // a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder's call result is lazy and the conversion to QString does the decoding, so
    // hasError() means something only after this line. Declaring the variable as auto would move
    // the decoding behind the check.
    const QString jsonText = utf8(*decoded);
    if (utf8.hasError())
        return initial();
    try {
        const auto json = platform::Json::parse(jsonText.toStdString());
        return json.is_object() ? Type::fromJson(json) : initial();
    } catch (const platform::Json::exception &) {
        return initial();
    } catch (const platform::JsonTypeError &) {
        return initial();
    }
}

void PhonicsSplitData::write(QueryItems &items, const QString &key, const Type &value)
{
    const QByteArray bytes = QByteArray::fromStdString(value.toJson().dump());
    put(items, key, QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding)));
}

} // namespace route_params

// ---- deep review ---------------------------------------------------------------

DeepReviewParams DeepReviewParams::fromQuery(const QueryParameters &query)
{
    DeepReviewParams params;
    const qint64 selectType = optionalQueryInt(query, QStringLiteral("selectType"));
    params.bookId = optionalQueryInt(query, QStringLiteral("bookId"));
    params.reviewDay = optionalQueryInt(query, QStringLiteral("reviewDay"));
    // Compared as a raw number because the checked mapping comes later. For other sources a
    // bookType in the query is ignored and the field stays 0.
    if (selectType == static_cast<qint64>(DeepReviewSelectType::plan))
        params.bookType = optionalQueryInt(query, QStringLiteral("bookType"));

    // Checks run in the order source, book, day, book type, and the first failure is thrown. With
    // selectType=14, bookId=7, reviewDay=3 and bookType=0 the first three pass and the last throws
    // with "0" as its source.
    const auto type = deepReviewSelectTypeFromValue(selectType);
    if (!type)
        throw RouteFormatError(QStringLiteral("无效的复习来源类型"), QString::number(selectType));
    params.selectType = *type;
    if (params.bookId < 1)
        throw RouteFormatError(QStringLiteral("无效的教材 ID"), QString::number(params.bookId));
    if (params.reviewDay < 1)
        throw RouteFormatError(QStringLiteral("无效的复习日期"), QString::number(params.reviewDay));
    if (params.selectType == DeepReviewSelectType::plan && params.bookType < 1)
        throw RouteFormatError(QStringLiteral("无效的教材类型"), QString::number(params.bookType));
    return params;
}

platform::QueryItems DeepReviewParams::toQuery() const
{
    platform::QueryItems items{{QStringLiteral("selectType"), QString::number(static_cast<qint64>(selectType))},
                               {QStringLiteral("bookId"), QString::number(bookId)},
                               {QStringLiteral("reviewDay"), QString::number(reviewDay)}};
    // Mirrors the reading side: a unit review carries three keys, so a bookType set on such a
    // record is lost in the round trip.
    if (selectType == DeepReviewSelectType::plan)
        items.append({QStringLiteral("bookType"), QString::number(bookType)});
    return items;
}

// bookType is in the map for either source, as 0 when it was not read.
QVariantMap DeepReviewParams::toVariantMap() const
{
    return {{QStringLiteral("selectType"), static_cast<int>(selectType)},
            {QStringLiteral("bookId"), bookId},
            {QStringLiteral("reviewDay"), reviewDay},
            {QStringLiteral("bookType"), bookType}};
}

// ---- word learning -------------------------------------------------------------

namespace {

using T = WordLearningType;

bool oneOf(T type, std::initializer_list<T> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Zero and negative numbers raise the message for a missing parameter, with the number itself as
// the source.
void requirePositive(qint64 value, const char *field)
{
    if (value <= 0)
        throw RouteFormatError(missingRouteParameterMessage(QString::fromLatin1(field)), QString::number(value));
}

} // namespace

WordLearningParams WordLearningParams::fromQuery(const QueryParameters &query, const QVariant &extra)
{
    WordLearningParams p;
    const auto rawType = queryValue(query, QStringLiteral("type"));
    const auto type = wordLearningTypeOf(parseRouteInt(rawType));
    if (!type)
        throw RouteFormatError(QStringLiteral("无效的单词详情类型"), rawType);
    p.type = *type;
    const auto opt = [&query](const char *key) { return optionalQueryInt(query, QString::fromLatin1(key)); };
    const auto req = [&query](const char *key) { return requiredQueryInt(query, QString::fromLatin1(key)); };

    // For these four sources a bookId in the query is ignored, and validate does not ask for one.
    if (!oneOf(p.type, {T::collect, T::wrong, T::master, T::study}))
        p.bookId = opt("bookId");
    if (oneOf(p.type, {T::textbook, T::unit}))
        p.courseId = opt("courseId");
    p.wordsBasicId = opt("wordsBasicId");
    // Seven sources must bring wordsType, two get a fixed 1 whatever the query says, and the rest
    // keep 0.
    if (oneOf(p.type, {T::unit, T::collect, T::wrong, T::exam, T::studyRecord, T::master, T::study}))
        p.wordsType = req("wordsType");
    else if (oneOf(p.type, {T::singleWord, T::selfBook}))
        p.wordsType = 1;
    if (oneOf(p.type, {T::review, T::planReview}))
        p.studyDay = opt("studyDay");
    if (p.type == T::exam) {
        p.frequencyNumType = req("frequencyNumType");
        p.frequencyType = req("frequencyType");
    }
    // Four sources have fixed titles, so a unitTitle in the query counts only for the others.
    switch (p.type) {
    case T::plan:
        p.unitTitle = QStringLiteral("计划学习");
        break;
    case T::planReview:
        p.unitTitle = QStringLiteral("计划复习");
        break;
    case T::review:
        p.unitTitle = QStringLiteral("单元复习");
        break;
    case T::exam:
        p.unitTitle = QStringLiteral("考频列表");
        break;
    default:
        p.unitTitle = queryValue(query, QStringLiteral("unitTitle")).value_or(QString());
    }
    if (oneOf(p.type, {T::plan, T::planReview}))
        p.bookType = opt("bookType");
    if (p.type == T::selfBook)
        p.unitId = req("unitId");
    p.validate();
    // canConvert alone would also admit types that merely convert; the equality test demands the
    // exact type. An empty QVariant fails and leaves prefill unset.
    if (extra.canConvert<WordLearningPrefill>() && extra.metaType() == QMetaType::fromType<WordLearningPrefill>())
        p.prefill = extra.value<WordLearningPrefill>();
    return p;
}

// For planReview with wordsBasicId 9, bookId 4, bookType 2 and studyDay 0, three checks pass and
// studyDay throws. singleWord needs just wordsBasicId, although its bookId is read.
void WordLearningParams::validate() const
{
    requirePositive(wordsBasicId, "wordsBasicId");
    if (oneOf(type, {T::textbook, T::unit, T::selfBook, T::review, T::plan, T::planReview, T::exam, T::studyRecord}))
        requirePositive(bookId, "bookId");
    if (type == T::unit)
        requirePositive(courseId, "courseId");
    if (oneOf(type, {T::plan, T::planReview}))
        requirePositive(bookType, "bookType");
    if (oneOf(type, {T::review, T::planReview}))
        requirePositive(studyDay, "studyDay");
}

// Writes all eleven keys for any source, also those fromQuery skips for it. A custom unitTitle on
// a plan record is written but comes back as the fixed title.
platform::QueryItems WordLearningParams::toQuery() const
{
    const auto n = [](qint64 v) { return QString::number(v); };
    return {{QStringLiteral("type"), n(static_cast<qint64>(type))},
            {QStringLiteral("bookId"), n(bookId)},
            {QStringLiteral("courseId"), n(courseId)},
            {QStringLiteral("wordsBasicId"), n(wordsBasicId)},
            {QStringLiteral("wordsType"), n(wordsType)},
            {QStringLiteral("studyDay"), n(studyDay)},
            {QStringLiteral("frequencyNumType"), n(frequencyNumType)},
            {QStringLiteral("frequencyType"), n(frequencyType)},
            {QStringLiteral("unitTitle"), unitTitle},
            {QStringLiteral("bookType"), n(bookType)},
            {QStringLiteral("unitId"), n(unitId)}};
}

QVariantMap WordLearningParams::toVariantMap() const
{
    QVariantMap map;
    // Reuses the query items, so numbers enter the map as text such as "0", unlike the numeric map
    // of DeepReviewParams.
    for (const auto &[key, value] : toQuery())
        map.insert(key, value);
    map.insert(QStringLiteral("prefill"), prefill.has_value());
    return map;
}

QCoro::Task<QVariant> WordLearningParams::push(platform::Router &router) const
{
    // The stored type matches the exact type test in fromQuery; without a prefill an invalid
    // QVariant is sent.
    return navigate(router, NavMode::push, toLocation(), prefill ? QVariant::fromValue(*prefill) : QVariant());
}

} // namespace movra::router
