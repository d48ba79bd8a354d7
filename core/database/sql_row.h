#pragma once

#include "core/database/sql_value.h"

#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace movra::core {

// One result row of Database::query: values in column order, also reachable
// by column name.
class SqlRow
{
public:
    SqlRow(std::shared_ptr<const QStringList> columns, std::vector<SqlValue> values)
        : columns_(std::move(columns)), values_(std::move(values))
    {
    }

    qsizetype size() const { return qsizetype(values_.size()); }
    const QStringList &columns() const { return *columns_; }

    // Throws std::out_of_range for an index or a name that is not a column.
    const SqlValue &value(qsizetype index) const { return values_.at(size_t(index)); }
    const SqlValue &value(const QString &column) const
    {
        const qsizetype index = columns_->indexOf(column);
        if (index < 0)
            throw std::out_of_range("no column " + column.toStdString());
        return values_[size_t(index)];
    }

private:
    std::shared_ptr<const QStringList> columns_;
    std::vector<SqlValue> values_;
};

} // namespace movra::core
