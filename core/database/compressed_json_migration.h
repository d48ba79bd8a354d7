#pragma once

#include <QByteArray>

namespace movra::core {

// What CompressedJsonCodec::migrateLegacy gives: the decoded value and the
// compressed bytes of the original text.
template<typename T>
struct CompressedJsonMigration
{
    T value;
    QByteArray bytes;
};

} // namespace movra::core
