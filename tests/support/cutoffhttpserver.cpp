/*
 * Each pending socket gets handlers of its own: the first complete request header draws the
 * truncated reply, and the socket deletes itself once disconnected.
 */
#include "support/cutoffhttpserver.h"

#include <QTcpSocket>
#include <QVariant>

CutOffHttpServer::CutOffHttpServer()
{
    connect(this, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket]() {
                if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                    return;
                // Later data, such as a request body, must not draw a second reply.
                socket->setProperty("answered", true);
                // The body sent is 42 bytes of the 400 announced.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n"
                              "{\"choices\":[{\"message\":{\"content\":\"partial");
                socket->flush();
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
