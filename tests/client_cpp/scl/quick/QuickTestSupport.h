#pragma once

// Shared pieces of the QML back end's tests: one application on the xcb
// platform (Qt Quick needs OpenGL, which the offscreen platform lacks here),
// a visible window to put items in, skins made at test time and a collector
// of the QML engine's warnings.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <string>
#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include "client_cpp/scl/SclTestSkins.h"
#include "scl/base/sclimage.h"

class QQuickWindow;

namespace Poker {
namespace scl {
namespace quicktest {

// A vertical strip of `rows` cells, row r filled with stripColour(r).
using testskins::makeStrip;
using testskins::stripColour;
using testskins::processEvents;

template <class Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Everything the shared QML engine warned about since the last call.
QStringList takeQmlWarnings();

// A loopback HTTP server that counts the connections made to it and answers
// each request with a one-pixel PNG: markup in a text shown as rich text makes
// the engine ask it for the picture, plain text does not.
class CLoopbackWatch {
public:
    CLoopbackWatch() {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this]() {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    m_request.append(socket->readAll());
                    if (!m_request.contains("\r\n\r\n")) return;
                    m_request.clear();
                    socket->write(response());
                    socket->disconnectFromHost();
                    ++served;
                });
            }
        });
    }
    bool isListening() const { return m_server.isListening(); }
    // An image tag whose picture lives on the watched address.
    std::string imageTag() const {
        return "<img src=\"http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/face.png\"/>";
    }

    int connections = 0;
    int served = 0;

private:
    static QByteArray response() {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixel.save(&buffer, "PNG");
        QByteArray head("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: ");
        head.append(QByteArray::number(png.size())).append("\r\n\r\n");
        return head + png;
    }

    QTcpServer m_server;
    QByteArray m_request;
};

}  // namespace quicktest
}  // namespace scl
}  // namespace Poker
