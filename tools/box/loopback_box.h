#pragma once
// A virtual box served on a free TCP port of the loopback interface, inside the calling
// program: the program's demo mode points its network fields at host() and portText() and
// lets the normal search find it.

#include <QObject>
#include <QString>

#include "box/box_server.h"
#include "box/virtual_box.h"

namespace cantovox::box {

class LoopbackBox : public QObject {
    Q_OBJECT
  public:
    explicit LoopbackBox(BoxMemory memory = BoxMemory::room(), QObject* parent = nullptr);

    // Starts listening on 127.0.0.1 at a port the system picks; false when it cannot.
    bool start();
    bool isRunning() const;
    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return server_.port(); }
    QString portText() const { return QString::number(port()); }
    QString errorString() const { return server_.errorString(); }

    VirtualBox& box() { return box_; }
    BoxTcpServer& server() { return server_; }

  private:
    VirtualBox box_;
    BoxTcpServer server_;
};

}  // namespace cantovox::box
