#pragma once

// Small beans that exercise every kind of field the bean macros support.

#include "platform/json/bean.h"

#include <QStringList>

namespace movra::test {

using movra::platform::Json;

#define MOVRA_TEST_PHONE_FIELDS(F)                                                                 \
    F(std::optional<QString>, phone)                                                               \
    F(std::optional<qint64>, phoneScore)

struct PhoneBean
{
    MOVRA_BEAN(PhoneBean, MOVRA_TEST_PHONE_FIELDS);
};

// Every field optional, lists written as null when absent.
#define MOVRA_TEST_WORD_FIELDS(F)                                                                  \
    F(std::optional<QString>, words)                                                               \
    F(std::optional<qint64>, underLine)                                                            \
    F(std::optional<std::vector<PhoneBean>>, phoneList)

struct WordBean
{
    MOVRA_BEAN(WordBean, MOVRA_TEST_WORD_FIELDS);
    std::optional<qint64> beginTime; // filled locally, never in JSON
};

#define MOVRA_TEST_STUDY_FIELDS(F) F(qint64, days)

struct StudyBean
{
    MOVRA_BEAN(StudyBean, MOVRA_TEST_STUDY_FIELDS);
};

// Defaults for missing keys, a renamed key, a nested bean, raw JSON and a
// field left out of the output when absent.
#define MOVRA_TEST_BOOK_FIELDS(F)                                                                  \
    F(qint64, autoId)                                                                              \
    F(QString, bookName)                                                                           \
    F(int, stageType, .def = 1)                                                                    \
    F(QString, cover, .key = "coverUrl", .def = "none.png")                                        \
    F(double, ratio)                                                                               \
    F(bool, finished)                                                                              \
    F(QStringList, tags)                                                                           \
    F(std::vector<WordBean>, words)                                                                \
    F(std::optional<StudyBean>, study)                                                             \
    F(Json, extra)                                                                                 \
    F(std::optional<QString>, pathRouter, .write = Write::SkipAbsent)

struct BookBean
{
    MOVRA_BEAN(BookBean, MOVRA_TEST_BOOK_FIELDS);
};

// Fields read leniently, as some records of the server need.
#define MOVRA_TEST_LOOSE_FIELDS(F)                                                                 \
    F(std::optional<qint64>, bookType, .read = Read::Lenient)                                      \
    F(qint64, count, .def = -1, .read = Read::Lenient)                                             \
    F(std::optional<double>, price, .read = Read::Lenient)                                         \
    F(std::optional<QString>, label, .read = Read::Lenient)                                        \
    F(std::optional<bool>, open, .read = Read::Lenient)                                            \
    F(std::vector<qint64>, ids, .read = Read::Lenient)

struct LooseBean
{
    MOVRA_BEAN(LooseBean, MOVRA_TEST_LOOSE_FIELDS);
};

} // namespace movra::test
