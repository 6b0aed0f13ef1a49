// LoadPresetFile on arbitrary file contents.
//
// Each input is written as a preset file and loaded into a store that starts with a known
// pattern. Besides the sanitizers' checks: a failed load leaves the store exactly as it
// was; a good load changes nothing outside groups 0 to 17, reports nothing, and gives the
// same records when its text is checked again; the text written back from those records
// checks to the same records.
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_support.h"
#include "presets/preset_file.h"

namespace {

using namespace cantovox;
using fuzz::check;

struct CountingMessages : LocalizedMessages {
    int shown = 0;
    void ShowLocalizedMessage(const QString&, const QString&) override { ++shown; }
    void ShowErrorReport(const QString&) override { ++shown; }
};

struct CountingLink : PresetLoadHooks {
    int uploads = 0;
    bool linkOnline() const override { return true; }
    void startUpload() override { ++uploads; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static const ParamTable start = fuzz::patternedStore();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    {
        // A plain write: the saving path syncs to disk, which would slow the fuzzer down.
        QFile file(PresetFilePath(dir.path(), "f"));
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes.data(), static_cast<qint64>(size)) == static_cast<qint64>(size));
    }
    ParamTable store = start;
    CountingMessages messages;
    CountingLink link;
    const PresetStatus status = LoadPresetFile(store, dir.path(), "f", messages, link);

    const PresetCheck again = CheckPresetText(bytes);
    check(again.status == status);
    if (status != PresetStatus::Ok) {
        check(store == start);
        check(messages.shown == 1);
        check(link.uploads == 0);
        return 0;
    }
    check(messages.shown == 0);
    check(link.uploads == 1);
    for (int g = kPresetFirstSkippedGroup; g < kGroupCount; ++g) {
        check(store.row(g) == start.row(g));
    }
    const PresetCheck rewritten = CheckPresetText(BuildPresetText(again.records));
    check(rewritten.status == PresetStatus::Ok);
    check(rewritten.records == again.records);
    return 0;
}
