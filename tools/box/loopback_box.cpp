/*
 * Runs a VirtualBox behind a BoxTcpServer on a loopback port the system picks; start() only
 * listens when not already listening.
 */
#include "box/loopback_box.h"

namespace cantovox::box {

LoopbackBox::LoopbackBox(BoxMemory memory, QObject* parent)
    : QObject(parent), box_(std::move(memory)), server_(box_, this) {}

bool LoopbackBox::start() {
    return server_.isListening() || server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
}

bool LoopbackBox::isRunning() const {
    return server_.isListening();
}

}  // namespace cantovox::box
