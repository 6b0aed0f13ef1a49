#pragma once
// The USB HID controller (`HidCtl`) and the box's USB transport, on hidapi (hidraw).
//
// Device change (deviceChange(), run on every hot-plug notice and once after start-up):
// the devices of vendor 0x1984 that went away are logged as "Removal of " + their line,
// every device held is released, the vendor's devices are enumerated again and listed
// (`DevListBox`), and the last one with product 0x0419 becomes the selected device. The
// result (hidFound) goes out as deviceChanged(); the link decides what follows.
//
// Each listed device is opened and read by a thread of its own that waits for input reports
// in steps of 100 ms, hands each report to the user-interface thread and waits until it has
// been handled. Reports of the selected device go to the link (data only: the box's reports
// are unnumbered, so hidraw delivers no report ID byte); a read failure is logged as
// "READ ERROR: %s (%x)" and ends that device's thread.
//
// A frame is written as one output report: report ID 0, the frame, zeros up to the report
// length of 64 data bytes. A refused write is logged as "WRITE ERROR: %s (%x)".

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "link/transport.h"

struct hid_device_;

namespace cantovox {

inline constexpr std::uint16_t DeviceVendorId = 0x1984;
inline constexpr std::uint16_t DeviceProductId = 0x0419;

class HidTransport : public QObject, public Transport {
    Q_OBJECT
  public:
    static constexpr int kReportData = 64;   // data bytes of an input or output report
    static constexpr int kReadWaitMs = 100;  // the read thread's wait per step

    using LogSink = std::function<void(const QString&)>;

    explicit HidTransport(QObject* parent = nullptr);
    ~HidTransport() override;

    LinkKind kind() const override { return LinkKind::UsbHid; }
    // True when a device is selected and open (it is opened here when it is not yet).
    bool open() override;
    // Releases every device; nothing is selected afterwards.
    void close() override;
    // True while a device is selected.
    bool isOpen() const override { return selected_ >= 0; }
    bool writeFrame(std::span<const std::uint8_t> frame) override;

    // The device change, steps 1 to 4; returns hidFound and emits deviceChanged(hidFound).
    bool deviceChange();

    // DevListBox: one description line per listed device.
    QStringList deviceLines() const;
    int selectedIndex() const { return selected_; }
    bool hidFound() const { return selected_ >= 0; }

    void setLogSink(LogSink sink) { log_ = std::move(sink); }

    // Reports written and reports of the selected device handed to the link so far.
    std::uint64_t framesWritten() const { return framesWritten_; }
    std::uint64_t reportsIn() const { return reportsIn_; }

    // "<product>Device VID=%.4x PID=%.4x", then " (自定义HID描述符=<serial>)" when the
    // serial number is not empty.
    static QString descriptionLine(const QString& product, std::uint16_t vendorId,
                                   std::uint16_t productId, const QString& serial);

  signals:
    void deviceChanged(bool hidFound);

  private:
    struct Reader;
    struct Entry {
        QString path;
        QString line;
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        hid_device_* handle = nullptr;
        std::shared_ptr<Reader> reader;
    };

    void releaseAll();
    void startReader(Entry& entry);
    void handleReport(const std::shared_ptr<Reader>& reader, const std::vector<std::uint8_t>& data);
    void handleReadError(const std::shared_ptr<Reader>& reader, const QString& text, int code);
    void logLine(const QString& text);

    std::vector<Entry> entries_;
    int selected_ = -1;
    LogSink log_;
    std::uint64_t framesWritten_ = 0;
    std::uint64_t reportsIn_ = 0;
};

}  // namespace cantovox
