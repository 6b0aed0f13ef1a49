#pragma once
// A stand-in for hidapi (hidraw backend) for tests on machines without HID devices.
//
// The library defines every function of <hidapi.h> over a table of virtual devices that
// tests add and remove with the control API below. Link a test against it instead of
// hidapi-hidraw: the program's real HID code (enumeration, open, the read thread, writes,
// error texts) then runs unchanged.
//
// Reports follow hidraw for devices with a single, unnumbered report: hid_write takes the
// report ID 0 followed by the report's data; hid_read returns the data only.
//
// Every function is thread-safe: the program reads on its own threads while the test
// thread adds devices and queues input reports.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace cantovox::fakehid {

struct DeviceProfile {
    std::string path = "/dev/hidraw0";
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::wstring manufacturer;
    std::wstring product;
    std::wstring serial;
    int inputReportLength = 64;   // data bytes, report ID excluded
    int outputReportLength = 64;  // data bytes, report ID excluded
};

// Called on the writing thread with the whole report as written (report ID first).
using WriteHandler = std::function<void(std::span<const std::uint8_t> report)>;

// Adds a present device; returns its id (never reused in a run).
int addDevice(const DeviceProfile& profile);
// The device goes away: it no longer enumerates, open handles fail reads and writes
// with ENODEV.
void removeDevice(int id);
// Removes every device and forgets all state (between tests).
void reset();

bool isPresent(int id);
// Handles opened on the device and not yet closed.
int openHandles(int id);

void setWriteHandler(int id, WriteHandler handler);
// Queues one input report (data only, padded or cut to the input report length); a
// blocked hid_read wakes up.
void queueInputReport(int id, std::span<const std::uint8_t> data);
// Reports written so far (report ID first), oldest first.
// Input reports queued and not yet read.
int pendingInputReports(int id);
std::vector<std::vector<std::uint8_t>> writtenReports(int id);
void clearWrittenReports(int id);

// Error injection: writes (or reads) fail with EIO until switched off.
void setWriteFailure(int id, bool fail);
void setReadFailure(int id, bool fail);

}  // namespace cantovox::fakehid
