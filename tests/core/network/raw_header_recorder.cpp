/*
 * A small HTTP server driven by Qt signals. Each accepted socket collects its bytes in a buffer of
 * its own until the head and the announced body are complete. The header lines then replace those
 * of the previous request, the counter goes up, and a fixed success envelope is sent before the
 * connection closes. Tests read the result through header() and requests() after the event loop
 * has run.
 */
#include "tests/core/network/raw_header_recorder.h"

#include <QTcpSocket>

#include <stdexcept>

namespace movra::test {

namespace {

// The length of the head (up to and including the blank line) and of the
// body it announces; none while the head is incomplete.
std::optional<std::pair<qsizetype, qsizetype>> recordedRequestSize(const QByteArray &data)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return std::nullopt;
    // Stays 0 when no Content-Length is sent, so such a request is complete with its head.
    qsizetype body = 0;
    for (const QByteArray &line : data.left(end).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            body = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the blank line's CR LF CR LF: with end at 100 the body starts at 104.
    return std::pair(end + 4, body);
}

} // namespace

RawHeaderRecorder::RawHeaderRecorder()
{
    // Without a port argument the system picks a free one; baseUrl() reads it back.
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("cannot listen on 127.0.0.1");
    connect(&server_, &QTcpServer::newConnection, this, &RawHeaderRecorder::accept);
}

QString RawHeaderRecorder::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api/").arg(server_.serverPort());
}

std::optional<QByteArray> RawHeaderRecorder::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void RawHeaderRecorder::accept()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The buffer lives in the lambda, one per socket, and mutable lets it grow over several
        // readyRead signals, as a request may arrive in pieces.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, data = QByteArray()]() mutable {
            data += socket->readAll();
            const auto size = recordedRequestSize(data);
            if (!size || data.size() < size->first + size->second)
                return;
            headers_.clear();
            const QList<QByteArray> lines = data.left(size->first - 4).split('\n');
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
                const qsizetype colon = line.indexOf(':');
                if (colon > 0)
                    headers_.append({line.left(colon), line.mid(colon + 1).trimmed()});
            }
            ++requests_;
            data.clear();
            const QByteArray body = R"({"code":200,"msg":"ok","data":null})";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            // Closes only after the pending answer is written; disconnected then deletes the
            // socket.
            socket->disconnectFromHost();
        });
    }
}

} // namespace movra::test
