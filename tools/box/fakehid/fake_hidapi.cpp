// The fake hidapi: <hidapi.h> over a table of virtual devices (see fake_hidapi.h).
#include "box/fakehid/fake_hidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace cantovox::fakehid {
namespace {

// One virtual device. Removal only sets present to false; the record stays alive in the map and
// through open handles, so a handle opened earlier then gets ENODEV from write and read.
struct Device {
    DeviceProfile profile;
    bool present = true;
    bool failWrite = false;
    bool failRead = false;
    int openHandles = 0;
    // Input reports waiting for hid_read, oldest first, each sized to inputReportLength.
    std::deque<std::vector<std::uint8_t>> input;
    // Every accepted output report, report-ID byte included, kept for tests to inspect.
    std::vector<std::vector<std::uint8_t>> written;
    WriteHandler handler;
};

// A single table for the whole process; each field is guarded by mutex, and changed is notified
// whenever a blocked reader might now return.
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, std::shared_ptr<Device>> devices;
    // Ids start at 1 and are never reused, even after reset, so 0 can stand for no device.
    int nextId = 1;
    std::wstring globalError;
};

State& state() {
    static State s;
    return s;
}

// The caller must hold the mutex; returns null for an unknown id.
std::shared_ptr<Device> find(int id) {
    auto& s = state();
    const auto it = s.devices.find(id);
    return it == s.devices.end() ? nullptr : it->second;
}

// Uses malloc so freeInfo can release the copy with free; returns null if allocation fails.
wchar_t* dupWide(const std::wstring& text) {
    auto* out = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
    if (out != nullptr)
        std::wmemcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Builds one calloc'd node whose next pointer is null, with heap copies of the strings owned by
// that node.
hid_device_info* makeInfo(const DeviceProfile& profile) {
    auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
    if (info == nullptr)
        return nullptr;
    info->path = strdup(profile.path.c_str());
    info->vendor_id = profile.vendorId;
    info->product_id = profile.productId;
    info->serial_number = dupWide(profile.serial);
    info->manufacturer_string = dupWide(profile.manufacturer);
    info->product_string = dupWide(profile.product);
    info->interface_number = 0;
    info->bus_type = HID_API_BUS_USB;
    return info;
}

// Frees a whole list by following next, including each node's strings.
void freeInfo(hid_device_info* info) {
    while (info != nullptr) {
        hid_device_info* next = info->next;
        std::free(info->path);
        std::free(info->serial_number);
        std::free(info->manufacturer_string);
        std::free(info->product_string);
        std::free(info);
        info = next;
    }
}

// Widens the strerror text byte by byte, so non-ASCII message text is not decoded.
std::wstring errnoText(int code) {
    const char* text = std::strerror(code);
    return std::wstring(text, text + std::strlen(text));
}

}  // namespace

int addDevice(const DeviceProfile& profile) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto dev = std::make_shared<Device>();
    dev->profile = profile;
    const int id = s.nextId++;
    s.devices[id] = std::move(dev);
    return id;
}

// Keeps the record but marks it absent, so open handles fail with ENODEV from then on. Waiting
// readers are woken to see the device gone.
void removeDevice(int id) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (auto dev = find(id))
            dev->present = false;
    }
    s.changed.notify_all();
}

// Marks every device absent before dropping the map, so handles still holding a Device see it
// removed. globalError is cleared, but nextId keeps counting.
void reset() {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, dev] : s.devices)
            dev->present = false;
        s.devices.clear();
        s.globalError.clear();
    }
    s.changed.notify_all();
}

bool isPresent(int id) {
    std::lock_guard lock(state().mutex);
    const auto dev = find(id);
    return dev && dev->present;
}

int openHandles(int id) {
    std::lock_guard lock(state().mutex);
    const auto dev = find(id);
    return dev ? dev->openHandles : 0;
}

void setWriteHandler(int id, WriteHandler handler) {
    std::lock_guard lock(state().mutex);
    if (auto dev = find(id))
        dev->handler = std::move(handler);
}

// Copies the data and zero-pads or truncates it to inputReportLength, so an 8-byte frame with
// length 64 becomes 8 bytes and 56 zeros. Reports for an absent device are dropped.
void queueInputReport(int id, std::span<const std::uint8_t> data) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        auto dev = find(id);
        if (!dev || !dev->present)
            return;
        std::vector<std::uint8_t> report(data.begin(), data.end());
        report.resize(static_cast<std::size_t>(dev->profile.inputReportLength), 0);
        dev->input.push_back(std::move(report));
    }
    s.changed.notify_all();
}

int pendingInputReports(int id) {
    std::lock_guard lock(state().mutex);
    const auto dev = find(id);
    return dev ? static_cast<int>(dev->input.size()) : 0;
}

std::vector<std::vector<std::uint8_t>> writtenReports(int id) {
    std::lock_guard lock(state().mutex);
    const auto dev = find(id);
    // Returns a copy, which the caller can inspect after the lock is released.
    return dev ? dev->written : std::vector<std::vector<std::uint8_t>>{};
}

void clearWrittenReports(int id) {
    std::lock_guard lock(state().mutex);
    if (auto dev = find(id))
        dev->written.clear();
}

void setWriteFailure(int id, bool fail) {
    std::lock_guard lock(state().mutex);
    if (auto dev = find(id))
        dev->failWrite = fail;
}

void setReadFailure(int id, bool fail) {
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (auto dev = find(id))
            dev->failRead = fail;
    }
    // Notifies so that a reader blocked in hid_read_timeout fails with EIO at once.
    s.changed.notify_all();
}

}  // namespace cantovox::fakehid

using cantovox::fakehid::Device;

// An open handle: the device it refers to outlives its removal while the handle is open.
struct hid_device_ {
    std::shared_ptr<Device> device;
    std::wstring error;
    bool nonblocking = false;
    // Built on the first hid_get_device_info call and freed by hid_close.
    hid_device_info* info = nullptr;
};

namespace {

using cantovox::fakehid::state;

// The caller holds the mutex. Counting handles lets tests check that opens and closes balance.
hid_device* openDevice(const std::shared_ptr<Device>& dev) {
    auto* handle = new hid_device_;
    handle->device = dev;
    ++dev->openHandles;
    return handle;
}

// Sets the handle's error text and errno, and returns -1 as the hidapi calls do.
int fail(hid_device* dev, int code) {
    dev->error = cantovox::fakehid::errnoText(code);
    errno = code;
    return -1;
}

}  // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) {
    return 0;
}
int HID_API_EXPORT HID_API_CALL hid_exit(void) {
    return 0;
}

// A vendor or product of 0 matches any. Nodes are appended through tail so the list keeps the
// map's id order, and a node that fails to allocate is left out.
struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    hid_device_info* head = nullptr;
    hid_device_info** tail = &head;
    for (const auto& [id, dev] : s.devices) {
        if (!dev->present)
            continue;
        if (vendor_id != 0 && dev->profile.vendorId != vendor_id)
            continue;
        if (product_id != 0 && dev->profile.productId != product_id)
            continue;
        *tail = cantovox::fakehid::makeInfo(dev->profile);
        if (*tail != nullptr)
            tail = &(*tail)->next;
    }
    return head;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    cantovox::fakehid::freeInfo(devs);
}

// Opens the first present device in id order whose vendor, product and, if given, serial match;
// with no match it sets globalError and ENOENT.
HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id,
                                                 unsigned short product_id,
                                                 const wchar_t* serial_number) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (const auto& [id, dev] : s.devices) {
        if (!dev->present || dev->profile.vendorId != vendor_id ||
            dev->profile.productId != product_id) {
            continue;
        }
        if (serial_number != nullptr && dev->profile.serial != serial_number)
            continue;
        return openDevice(dev);
    }
    s.globalError = L"No HID devices with requested VID/PID/SerialNumber";
    errno = ENOENT;
    return nullptr;
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (path != nullptr) {
        // The newest present device of that path (a replugged device reuses its node).
        for (auto it = s.devices.rbegin(); it != s.devices.rend(); ++it) {
            if (it->second->present && it->second->profile.path == path) {
                return openDevice(it->second);
            }
        }
    }
    s.globalError = cantovox::fakehid::errnoText(ENOENT);
    errno = ENOENT;
    return nullptr;
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data,
                                          size_t length) {
    // data[0] is the report ID, so the payload is length - 1 bytes and may be up to
    // outputReportLength; a 65-byte write fits a 64-byte report.
    if (dev == nullptr || data == nullptr || length < 1) {
        errno = EINVAL;
        return -1;
    }
    auto& s = state();
    cantovox::fakehid::WriteHandler handler;
    // The report is copied before locking, and the handler runs after the lock is released. A
    // handler that queues a reply through queueInputReport can therefore take the mutex again
    // without deadlock.
    std::vector<std::uint8_t> report(data, data + length);
    {
        std::lock_guard lock(s.mutex);
        Device& d = *dev->device;
        if (!d.present)
            return fail(dev, ENODEV);
        if (d.failWrite)
            return fail(dev, EIO);
        if (length - 1 > static_cast<size_t>(d.profile.outputReportLength))
            return fail(dev, EINVAL);
        d.written.push_back(report);
        handler = d.handler;
    }
    if (handler)
        handler(report);
    return static_cast<int>(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data,
                                                 size_t length, int milliseconds) {
    if (dev == nullptr || data == nullptr) {
        errno = EINVAL;
        return -1;
    }
    auto& s = state();
    std::unique_lock lock(s.mutex);
    Device& d = *dev->device;
    const auto ready = [&d] { return !d.present || d.failRead || !d.input.empty(); };
    // A negative timeout waits for input, removal or a read failure; zero does not wait; a
    // positive value waits at most that long. Removal wins over read failure, which wins over
    // pending input.
    if (milliseconds < 0) {
        s.changed.wait(lock, ready);
    } else if (milliseconds > 0) {
        s.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    }
    if (!d.present)
        return fail(dev, ENODEV);
    if (d.failRead)
        return fail(dev, EIO);
    if (d.input.empty())
        return 0;
    const std::vector<std::uint8_t> report = std::move(d.input.front());
    d.input.pop_front();
    // A buffer shorter than the report gets only its first length bytes, and the rest of that
    // report is discarded.
    const size_t n = std::min(length, report.size());
    std::copy_n(report.begin(), n, data);
    return static_cast<int>(n);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
    // Blocks until something happens unless the handle was set nonblocking.
    return hid_read_timeout(dev, data, length, dev != nullptr && dev->nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock) {
    if (dev == nullptr)
        return -1;
    dev->nonblocking = nonblock != 0;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device* dev, const unsigned char*,
                                                        size_t) {
    // Feature reports and input-report requests are not offered by this fake; they fail with
    // ENOTSUP.
    return dev == nullptr ? -1 : fail(dev, ENOTSUP);
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device* dev, unsigned char*, size_t) {
    return dev == nullptr ? -1 : fail(dev, ENOTSUP);
}

int HID_API_EXPORT HID_API_CALL hid_get_input_report(hid_device* dev, unsigned char*, size_t) {
    return dev == nullptr ? -1 : fail(dev, ENOTSUP);
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
    if (dev == nullptr)
        return;
    {
        std::lock_guard lock(state().mutex);
        // Only the count drops here; the Device lives on while the table or other handles still
        // hold it.
        --dev->device->openHandles;
    }
    cantovox::fakehid::freeInfo(dev->info);
    delete dev;
}

static int copyWide(const std::wstring& text, wchar_t* out, size_t maxlen) {
    if (out == nullptr || maxlen == 0)
        return -1;
    // Truncates to maxlen - 1 characters and always terminates, so maxlen 4 with "Cantovox" gives
    // "Can".
    const size_t n = std::min(text.size(), maxlen - 1);
    std::wmemcpy(out, text.c_str(), n);
    out[n] = L'\0';
    return 0;
}

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device* dev, wchar_t* string,
                                                    size_t maxlen) {
    if (dev == nullptr)
        return -1;
    std::lock_guard lock(state().mutex);
    return copyWide(dev->device->profile.manufacturer, string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device* dev, wchar_t* string, size_t maxlen) {
    if (dev == nullptr)
        return -1;
    std::lock_guard lock(state().mutex);
    return copyWide(dev->device->profile.product, string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device* dev, wchar_t* string,
                                                     size_t maxlen) {
    if (dev == nullptr)
        return -1;
    std::lock_guard lock(state().mutex);
    return copyWide(dev->device->profile.serial, string, maxlen);
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_get_device_info(hid_device* dev) {
    if (dev == nullptr)
        return nullptr;
    std::lock_guard lock(state().mutex);
    // Built once per handle, with the same pointer returned afterwards. hid_close frees it, so the
    // caller must not.
    if (dev->info == nullptr)
        dev->info = cantovox::fakehid::makeInfo(dev->device->profile);
    return dev->info;
}

int HID_API_EXPORT_CALL hid_get_indexed_string(hid_device* dev, int, wchar_t*, size_t) {
    return dev == nullptr ? -1 : fail(dev, ENOTSUP);
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev) {
    // A null handle reports the last open failure; a null result means no error is recorded.
    if (dev == nullptr) {
        const auto& e = state().globalError;
        return e.empty() ? nullptr : e.c_str();
    }
    return dev->error.empty() ? nullptr : dev->error.c_str();
}

HID_API_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void) {
    static const hid_api_version version = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                            HID_API_VERSION_PATCH};
    return &version;
}

HID_API_EXPORT const char* HID_API_CALL hid_version_str(void) {
    return HID_API_VERSION_STR;
}

}  // extern "C"
