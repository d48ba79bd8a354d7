#pragma once

// Hash and text form of beans, derived from their JSON form so that both
// follow the field list. A bean with plain members beyond its JSON fields
// folds them in by hand (see SentenceTextWordBean).

#include "platform/json/json.h"

#include <QDebug>
#include <QHashFunctions>
#include <QString>

namespace movra::shared::bean_text {

inline size_t hashJson(const platform::Json &json, size_t seed = 0)
{
    return qHash(QByteArray::fromStdString(json.dump()), seed);
}

// "Name{"key":value,...}"
inline QString describe(const char *name, const platform::Json &json)
{
    return QString::fromLatin1(name) + QString::fromStdString(json.dump());
}

} // namespace movra::shared::bean_text

// Declares qHash and the QDebug text form of a bean, next to the struct.
#define MOVRA_SHARED_BEAN_EXTRAS(Name)                                                             \
    size_t qHash(const Name &bean, size_t seed = 0);                                               \
    QString toText(const Name &bean);                                                              \
    QDebug operator<<(QDebug debug, const Name &bean)

// Defines them from the JSON form, in the bean's namespace.
#define MOVRA_SHARED_BEAN_EXTRAS_DEFINE(Name)                                                      \
    size_t qHash(const Name &bean, size_t seed)                                                    \
    {                                                                                              \
        return ::movra::shared::bean_text::hashJson(bean.toJson(), seed);                          \
    }                                                                                              \
    QString toText(const Name &bean)                                                               \
    {                                                                                              \
        return ::movra::shared::bean_text::describe(#Name, bean.toJson());                         \
    }                                                                                              \
    QDebug operator<<(QDebug debug, const Name &bean)                                              \
    {                                                                                              \
        QDebugStateSaver saver(debug);                                                             \
        debug.noquote() << toText(bean);                                                           \
        return debug;                                                                              \
    }
