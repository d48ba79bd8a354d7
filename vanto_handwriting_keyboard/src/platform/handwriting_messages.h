#pragma once

// The wire records of the handwriting host and their codec: the standard
// binary codec plus four record codes. Each record travels as its type code
// followed by the list of its fields; any field may arrive null.

#include "platform/channels/binary_value_codec.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace movra::handwriting {

struct HandwritingPointDto
{
    std::optional<double> x;
    std::optional<double> y;
    std::optional<qint64> t;
    bool operator==(const HandwritingPointDto &) const = default;
};

struct HandwritingStrokeDto
{
    QList<HandwritingPointDto> points;
    bool operator==(const HandwritingStrokeDto &) const = default;
};

struct HandwritingCandidateDto
{
    std::optional<QString> text;
    std::optional<double> score;
    bool operator==(const HandwritingCandidateDto &) const = default;
};

struct HandwritingContextDto
{
    std::optional<QString> preContext;
    std::optional<double> writingAreaWidth;
    std::optional<double> writingAreaHeight;
    bool operator==(const HandwritingContextDto &) const = default;
};

class HandwritingMessageCodec final : public platform::BinaryValueCodec
{
public:
    static constexpr quint8 kPointCode = 129;
    static constexpr quint8 kStrokeCode = 130;
    static constexpr quint8 kCandidateCode = 131;
    static constexpr quint8 kContextCode = 132;

    static const HandwritingMessageCodec &instance();

protected:
    bool writeCustom(QDataStream &out, const QVariant &value) const override;
    QVariant readCustom(quint8 type, QDataStream &in) const override;
};

} // namespace movra::handwriting

Q_DECLARE_METATYPE(movra::handwriting::HandwritingPointDto)
Q_DECLARE_METATYPE(movra::handwriting::HandwritingStrokeDto)
Q_DECLARE_METATYPE(movra::handwriting::HandwritingCandidateDto)
Q_DECLARE_METATYPE(movra::handwriting::HandwritingContextDto)
