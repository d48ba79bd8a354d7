#pragma once

// A plain HTTP listener on 127.0.0.1 that keeps the header lines of the
// last request as they came over the wire, empty values included (the
// signed test server drops those), and answers every request with a
// success envelope. It runs on the thread that made it, inside its event
// loop.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <optional>
#include <utility>

namespace movra::test {

class RawHeaderRecorder : public QObject
{
public:
    RawHeaderRecorder();

    // "http://127.0.0.1:<port>/api/"
    QString baseUrl() const;
    int requests() const { return requests_; }
    // The value of the last request's header `name` (matched without regard
    // to case); none when it was not sent.
    std::optional<QByteArray> header(const QByteArray &name) const;

private:
    void accept();

    QTcpServer server_;
    QList<std::pair<QByteArray, QByteArray>> headers_;
    int requests_ = 0;
};

} // namespace movra::test
