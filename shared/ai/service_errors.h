#pragma once

#include <QString>

#include <stdexcept>

namespace movra::shared {

// A service reached a state it cannot go on from (a missing upload address,
// an unfinished model answer). Its text is the message as given.
class StateError : public std::runtime_error
{
public:
    explicit StateError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// An answer or a file that does not have the expected form.
class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A caller's argument that is not acceptable; names the argument.
class ArgumentError : public std::invalid_argument
{
public:
    ArgumentError(const QString &name, const QString &message);
    const QString &name() const { return name_; }
    const QString &message() const { return message_; }

private:
    QString name_;
    QString message_;
};

} // namespace movra::shared
