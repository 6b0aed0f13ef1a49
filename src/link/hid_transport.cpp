/*
 * Drives the box over hidapi. deviceChange() rebuilds the list of the vendor's devices, opens each
 * one and gives every open handle its own Reader thread, while writeFrame() sends only to the
 * selected entry. Each reader posts a report or read error to this object's thread with a queued
 * invokeMethod, then blocks until handleReport() or handleReadError() calls markHandled(). That
 * keeps at most one report per device in flight and leaves entries_ to the owning thread alone.
 * releaseAll() stops and joins every reader before closing its handle, because a thread inside
 * hid_read_timeout still uses it. The shared Reader outlives its entry for calls still queued.
 */
#include "link/hid_transport.h"

#include <hidapi.h>

#include <QMetaObject>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace cantovox {

namespace {

QString wide(const wchar_t* text) {
    return text != nullptr ? QString::fromWCharArray(text) : QString();
}

// The platform's text for a failure on `dev` and its code.
QString errorText(hid_device* dev, int code) {
    const QString text = wide(hid_error(dev));
    // hid_error can give no text; the C library's message for the code is the fallback.
    return text.isEmpty() ? QString::fromLocal8Bit(std::strerror(code)) : text;
}

// The code is printed in hexadecimal without a prefix, e.g. code 19 gives "WRITE ERROR: <text>
// (13)".
QString errorLine(const char* what, const QString& text, int code) {
    return QStringLiteral("%1: %2 (%3)")
        .arg(QLatin1String(what), text, QString::number(static_cast<unsigned>(code), 16));
}

}  // namespace

// One device's read thread and its hand-over to the user-interface thread.
struct HidTransport::Reader {
    hid_device* handle = nullptr;
    std::thread thread;
    // Read by the thread without the lock but written under it in requestStop(), so
    // waitHandled()'s predicate cannot miss the wake-up.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable handled;
    bool busy = false;  // a report is on its way to the user-interface thread

    // Waits until the user-interface thread has handled the report or the thread stops.
    void waitHandled() {
        std::unique_lock lock(mutex);
        // Returns as soon as the handler clears busy, or when a stop is requested, so release
        // never waits on a report nobody will handle.
        handled.wait(lock, [this] { return !busy || stop.load(); });
    }
    void markHandled() {
        {
            std::lock_guard lock(mutex);
            busy = false;
        }
        handled.notify_all();
    }
    void requestStop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        handled.notify_all();
    }
};

HidTransport::HidTransport(QObject* parent) : QObject(parent) {
    hid_init();
}

HidTransport::~HidTransport() {
    releaseAll();
}

QString HidTransport::descriptionLine(const QString& product, std::uint16_t vendorId,
                                      std::uint16_t productId, const QString& serial) {
    // The product text is prepended with no separator and the IDs come out as four lower-case hex
    // digits, e.g. "Box", 0x1984, 0x419 gives "BoxDevice VID=1984 PID=0419".
    QString line = product + QStringLiteral("Device VID=%1 PID=%2")
                                 .arg(vendorId, 4, 16, QLatin1Char('0'))
                                 .arg(productId, 4, 16, QLatin1Char('0'));
    if (!serial.isEmpty())
        line += QStringLiteral(" (自定义HID描述符=%1)").arg(serial);
    return line;
}

bool HidTransport::deviceChange() {
    // What is there now, vendor 0x1984 only.
    struct Found {
        QString path, line;
        std::uint16_t vendorId, productId;
    };
    std::vector<Found> found;
    // A product ID of 0 makes hidapi list every product of the vendor.
    hid_device_info* list = hid_enumerate(DeviceVendorId, 0);
    for (hid_device_info* d = list; d != nullptr; d = d->next) {
        if (d->vendor_id != DeviceVendorId)
            continue;
        found.push_back({QString::fromLocal8Bit(d->path),
                         descriptionLine(wide(d->product_string), d->vendor_id, d->product_id,
                                         wide(d->serial_number)),
                         d->vendor_id, d->product_id});
    }
    hid_free_enumeration(list);

    // Compares paths against the old list before releaseAll() wipes it, so only devices that
    // vanished are logged as removed.
    for (const Entry& e : entries_) {
        const bool stillThere = std::any_of(found.begin(), found.end(),
                                            [&](const Found& f) { return f.path == e.path; });
        if (!stillThere)
            logLine(QStringLiteral("Removal of ") + e.line);
    }

    // Every handle is closed and reopened, even for devices still present, and the selection is
    // cleared.
    releaseAll();
    for (const Found& f : found) {
        Entry e;
        e.path = f.path;
        e.line = f.line;
        e.vendorId = f.vendorId;
        e.productId = f.productId;
        // An entry whose open fails stays listed with a null handle and no reader; open() tries it
        // again later.
        e.handle = hid_open_path(f.path.toLocal8Bit().constData());
        entries_.push_back(std::move(e));
        // startReader() copies the handle into the Reader, so later reallocation of entries_ does
        // not disturb the thread.
        if (entries_.back().handle != nullptr)
            startReader(entries_.back());
    }

    selected_ = -1;
    // Selection needs both IDs to match; listed devices of other products are never selected.
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        if (entries_[i].vendorId == DeviceVendorId && entries_[i].productId == DeviceProductId) {
            selected_ = i;  // the last match wins
        }
    }
    const bool hidFound = selected_ >= 0;
    emit deviceChanged(hidFound);
    return hidFound;
}

QStringList HidTransport::deviceLines() const {
    QStringList lines;
    for (const Entry& e : entries_)
        lines.append(e.line);
    return lines;
}

bool HidTransport::open() {
    if (selected_ < 0)
        return false;
    Entry& e = entries_[selected_];
    if (e.handle == nullptr) {
        // Retries a selected device whose open failed at the last device change.
        e.handle = hid_open_path(e.path.toLocal8Bit().constData());
        if (e.handle != nullptr)
            startReader(e);
    }
    return e.handle != nullptr;
}

void HidTransport::close() {
    releaseAll();
}

bool HidTransport::writeFrame(std::span<const std::uint8_t> frame) {
    if (selected_ < 0 || frame.empty())
        return false;
    if (!open()) {
        logLine(errorLine("WRITE ERROR", errorText(nullptr, ENODEV), ENODEV));
        return false;
    }
    // Longer frames are refused, not split over several reports.
    if (frame.size() > static_cast<std::size_t>(kReportData)) {
        logLine(
            errorLine("WRITE ERROR", QString::fromLocal8Bit(std::strerror(EMSGSIZE)), EMSGSIZE));
        return false;
    }
    // A 10-byte frame gives a 65-byte buffer: byte 0 is report ID 0, bytes 1 to 10 the frame, the
    // rest zeros; the full length is always written.
    std::array<unsigned char, kReportData + 1> report{};  // report ID 0, frame, zeros
    std::copy(frame.begin(), frame.end(), report.begin() + 1);
    hid_device* handle = entries_[selected_].handle;
    // Cleared so a stale errno is not reported; EIO stands in when hidapi leaves it at zero.
    errno = 0;
    if (hid_write(handle, report.data(), report.size()) < 0) {
        const int code = errno != 0 ? errno : EIO;
        logLine(errorLine("WRITE ERROR", errorText(handle, code), code));
        return false;
    }
    ++framesWritten_;
    return true;
}

void HidTransport::startReader(Entry& entry) {
    auto reader = std::make_shared<Reader>();
    reader->handle = entry.handle;
    entry.reader = reader;
    // The queued functors run on the thread that owns this object, which is where entries_ and
    // selected_ are used.
    QObject* self = this;
    reader->thread = std::thread([this, self, reader] {
        std::array<unsigned char, kReportData + 1> buf{};
        // The stop flag is checked at least every kReadWaitMs, since each read waits no longer
        // than that.
        while (!reader->stop) {
            errno = 0;
            const int n = hid_read_timeout(reader->handle, buf.data(), buf.size(), kReadWaitMs);
            // A report read while release is under way is dropped here instead of being posted.
            if (reader->stop)
                break;
            if (n == 0)
                continue;
            {
                std::lock_guard lock(reader->mutex);
                // Set before posting so waitHandled() blocks until the handler clears it; the
                // error path needs it too.
                reader->busy = true;
            }
            if (n < 0) {
                const int code = errno != 0 ? errno : EIO;
                const QString text = errorText(reader->handle, code);
                QMetaObject::invokeMethod(
                    self, [this, reader, text, code] { handleReadError(reader, text, code); },
                    Qt::QueuedConnection);
                reader->waitHandled();
                break;  // the device is gone or broken; the next device change starts over
            }
            // Only the n bytes read are passed on, not the whole buffer.
            std::vector<std::uint8_t> data(buf.begin(), buf.begin() + n);
            QMetaObject::invokeMethod(
                self, [this, reader, data = std::move(data)] { handleReport(reader, data); },
                Qt::QueuedConnection);
            reader->waitHandled();
        }
    });
}

void HidTransport::handleReport(const std::shared_ptr<Reader>& reader,
                                const std::vector<std::uint8_t>& data) {
    // Only the selected device's reports reach the link.
    const bool selected = selected_ >= 0 && entries_[selected_].reader == reader;
    if (selected && !reader->stop && receiver_ != nullptr) {
        ++reportsIn_;
        receiver_->bytesReceived(LinkKind::UsbHid, data);
    }
    // Always called, or the reader thread would stay blocked until a stop.
    reader->markHandled();
}

void HidTransport::handleReadError(const std::shared_ptr<Reader>& reader, const QString& text,
                                   int code) {
    // Errors of a reader being stopped are not logged, since its handle is being closed on
    // purpose.
    if (!reader->stop)
        logLine(errorLine("READ ERROR", text, code));
    reader->markHandled();
}

void HidTransport::releaseAll() {
    // All readers are told to stop before any join, so their read waits run down together instead
    // of one after another.
    for (Entry& e : entries_) {
        if (e.reader)
            e.reader->requestStop();
    }
    for (Entry& e : entries_) {
        if (e.reader && e.reader->thread.joinable())
            e.reader->thread.join();
        if (e.handle != nullptr)
            hid_close(e.handle);
        e.handle = nullptr;
        e.reader.reset();
    }
    entries_.clear();
    selected_ = -1;
}

void HidTransport::logLine(const QString& text) {
    // Without a sink the line is dropped.
    if (log_)
        log_(text);
}

}  // namespace cantovox

// The meta-object code of this file goes with it, so a program that does not use it does not
// have to link hidapi.
#include "moc_hid_transport.cpp"
