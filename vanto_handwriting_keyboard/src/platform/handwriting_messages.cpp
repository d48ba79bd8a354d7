/*
 * Turns the four handwriting records into lists of fields and back, on top of the standard binary
 * codec. Writing puts out a type code and then the field list; reading picks the record by that
 * code and takes the fields by position. The field order in writeCustom and pointFields therefore
 * has to match the indexes used in readCustom and pointFromFields. An empty optional travels as a
 * null value and comes back empty.
 */
#include "vanto_handwriting_keyboard/src/platform/handwriting_messages.h"

#include <QDataStream>

namespace movra::handwriting {

namespace {
template<typename T>
QVariant optionalToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A list that is too short reads as if its missing fields were null: a point sent as [3.0, 4.0]
// gets x and y, and t stays empty.
QVariant fieldAt(const QVariantList &fields, qsizetype index)
{
    return index < fields.size() ? fields.at(index) : QVariant();
}

std::optional<double> optionalReal(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

std::optional<qint64> optionalInteger(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

std::optional<QString> optionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

QVariantList pointFields(const HandwritingPointDto &point)
{
    return {optionalToVariant(point.x), optionalToVariant(point.y), optionalToVariant(point.t)};
}

HandwritingPointDto pointFromFields(const QVariantList &fields)
{
    return {optionalReal(fieldAt(fields, 0)), optionalReal(fieldAt(fields, 1)), optionalInteger(fieldAt(fields, 2))};
}

// Takes exactly one value from the stream, the one after the record's type code, and throws before
// any field is read if it is not a list.
QVariantList listFieldsOf(const platform::BinaryValueCodec &codec, QDataStream &in)
{
    const QVariant fields = codec.readValue(in);
    if (fields.typeId() != QMetaType::QVariantList)
        throw platform::BinaryCodecError("record fields are not a list");
    return fields.toList();
}
} // namespace

const HandwritingMessageCodec &HandwritingMessageCodec::instance()
{
    static const HandwritingMessageCodec codec;
    return codec;
}

bool HandwritingMessageCodec::writeCustom(QDataStream &out, const QVariant &value) const
{
    const int type = value.typeId();
    if (type == qMetaTypeId<HandwritingPointDto>()) {
        out << kPointCode;
        writeValue(out, pointFields(value.value<HandwritingPointDto>()));
        return true;
    }
    if (type == qMetaTypeId<HandwritingStrokeDto>()) {
        // The points stay typed records inside the list rather than bare field lists; readCustom
        // accepts both forms.
        QVariantList points;
        for (const HandwritingPointDto &point : value.value<HandwritingStrokeDto>().points)
            points.append(QVariant::fromValue(point));
        out << kStrokeCode;
        // A stroke has a single field, so the point list is wrapped once more: three points give
        // an outer list of one element that holds a list of three.
        writeValue(out, QVariantList{QVariant(points)});
        return true;
    }
    if (type == qMetaTypeId<HandwritingCandidateDto>()) {
        const auto candidate = value.value<HandwritingCandidateDto>();
        out << kCandidateCode;
        writeValue(out, QVariantList{optionalToVariant(candidate.text), optionalToVariant(candidate.score)});
        return true;
    }
    if (type == qMetaTypeId<HandwritingContextDto>()) {
        const auto context = value.value<HandwritingContextDto>();
        out << kContextCode;
        writeValue(out, QVariantList{optionalToVariant(context.preContext), optionalToVariant(context.writingAreaWidth),
                                     optionalToVariant(context.writingAreaHeight)});
        return true;
    }
    // Tells the caller that the value is none of the four records and that nothing was written.
    return false;
}

QVariant HandwritingMessageCodec::readCustom(quint8 type, QDataStream &in) const
{
    switch (type) {
    case kPointCode:
        return QVariant::fromValue(pointFromFields(listFieldsOf(*this, in)));
    case kStrokeCode: {
        const QVariantList fields = listFieldsOf(*this, in);
        HandwritingStrokeDto stroke;
        // A null or missing point list yields a stroke without points, not an error.
        for (const QVariant &point : fieldAt(fields, 0).toList()) {
            if (point.typeId() == qMetaTypeId<HandwritingPointDto>())
                stroke.points.append(point.value<HandwritingPointDto>());
            else
                stroke.points.append(pointFromFields(point.toList()));
        }
        return QVariant::fromValue(stroke);
    }
    case kCandidateCode: {
        const QVariantList fields = listFieldsOf(*this, in);
        return QVariant::fromValue(
            HandwritingCandidateDto{optionalText(fieldAt(fields, 0)), optionalReal(fieldAt(fields, 1))});
    }
    case kContextCode: {
        const QVariantList fields = listFieldsOf(*this, in);
        return QVariant::fromValue(HandwritingContextDto{optionalText(fieldAt(fields, 0)),
                                                         optionalReal(fieldAt(fields, 1)),
                                                         optionalReal(fieldAt(fields, 2))});
    }
    default:
        return BinaryValueCodec::readCustom(type, in);
    }
}

} // namespace movra::handwriting
