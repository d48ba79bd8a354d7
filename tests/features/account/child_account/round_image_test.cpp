/*
 * Loads a RoundImage through QML and checks that its status follows each new source, whether the
 * picture comes over HTTP or from compiled resources. A loopback server plays the remote side,
 * handing out a small generated PNG or a 404. One image item is reused for the whole run, so every
 * step also checks that the status left by the previous source is replaced.
 */
#include "features/account/child_account/round_image.h"

#include "features/account/child_account/child_account_qml.h"

#include "platform/state/container.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace movra::features::account {
namespace {

// Answers every request with `body` (status 200) or 404 for paths ending in
// "missing.png".
class PictureServer
{
public:
    PictureServer()
    {
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        server.listen(QHostAddress::LocalHost);
        // The handlers capture this, so the object must stay where it was built and outlive its
        // connections.
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                const bool missing = request.contains("missing.png");
                const QByteArray body = missing ? QByteArray("no") : png;
                socket->write((missing ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n")
                              + QByteArray("Content-Type: image/png\r\nConnection: close\r\nContent-Length: ")
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closing waits until the queued bytes are written, so the reply still arrives
                // whole; the disconnected signal then frees the socket.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
    }
    QString url(const char *name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server.serverPort()).arg(QString::fromLatin1(name));
    }

    QTcpServer server;
    QByteArray png;
};

TEST(RoundImageTest, StatusFollowsTheSource)
{
    platform::Container container;
    QQmlEngine engine;
    registerChildAccountQml(engine, container);
    PictureServer pictures;

    QQmlComponent component(&engine);
    component.setData("import Movra.Features.Account.ChildAccount\nRoundImage { width: 40; height: 40 }", {});
    std::unique_ptr<QObject> object(component.create());
    auto *image = qobject_cast<RoundImage *>(object.get());
    // A failed create() gives null and the cast keeps it null, so this one check covers both
    // broken QML and a wrong type.
    ASSERT_NE(image, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(image->status(), RoundImage::Null);

    struct Case
    {
        QString source;
        RoundImage::Status status;
    };
    const std::vector<Case> cases{
        {pictures.url("avatar.png"), RoundImage::Ready},
        {pictures.url("missing.png"), RoundImage::Error},
        {QStringLiteral("qrc:/assets/image/my/change-account-tip-icon.png"), RoundImage::Ready},
        {QStringLiteral("qrc:/assets/image/my/nothing.png"), RoundImage::Error},
        {QString(), RoundImage::Null},
    };
    // Neighbouring cases expect different statuses (Null, Ready, Error, Ready, Error, Null), so a
    // status left over from the step before cannot satisfy the wait.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        image->setSource(QUrl(c.source));
        EXPECT_TRUE(test::runUntil([&] { return image->status() == c.status; }, 5000));
    }
}

} // namespace
} // namespace movra::features::account
