// eq import: a REW and an Equalizer APO filter list into a preset file and into the virtual
// box, each value as typing it into the band's edit box gives (cantovox-cli parse is the
// typing), and nothing else changed.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_harness.h"
#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox::test {
namespace {

// Room EQ Wizard's filter settings export: an OFF line, a skipped type, a clamped gain, a
// shelf Q above the shelf limit, a frequency above the top, and eight importable filters for
// a group of seven bands.
constexpr const char* kRewFile =
    "Filter Settings file\r\n"
    "\r\n"
    "Room EQ V5.20\r\n"
    "Equaliser: Generic\r\n"
    "Filter  1: ON  PK       Fc   63.0 Hz  Gain  -5.0 dB  Q  4.00\r\n"
    "Filter  2: OFF PK       Fc  100.0 Hz  Gain  -3.0 dB  Q  2.00\r\n"
    "Filter  3: ON  PK       Fc   1000 Hz  Gain -30.0 dB  Q  4.81\r\n"
    "Filter  4: ON  HP       Fc   30.0 Hz\r\n"
    "Filter  5: ON  LS       Fc    105 Hz  Gain   3.5 dB\r\n"
    "Filter  6: ON  HSC 12 dB Fc   8 kHz  Gain  -2.0 dB  Q  3.00\r\n"
    "Filter  7: ON  PK       Fc  25000 Hz  Gain   2.0 dB  Q  1.00\r\n"
    "Filter  8: ON  PK       Fc    200 Hz  Gain   1.0 dB  Q  1.00\r\n"
    "Filter  9: ON  PK       Fc    300 Hz  Gain   1.0 dB  Q  1.00\r\n"
    "Filter 10: ON  None\r\n"
    "Filter 11: ON  PK       Fc    400 Hz  Gain   1.0 dB  Q  1.00\r\n";

// Equalizer APO lines with fewer filters than bands.
constexpr const char* kApoFile =
    "Preamp: -6.5 dB\n"
    "Filter 1: ON PK Fc 50 Hz Gain -15 dB Q 2\n"
    "Filter 2: ON NO Fc 60 Hz\n"
    "Filter: ON LSC 12dB Fc 1.2 kHz Gain 4 dB\n"
    "Filter 4: OFF HS Fc 9000 Hz Gain 3 dB\n";

// What `text` typed at device address `address` becomes, as cantovox-cli parse says, with
// the band types of `preset`.
int typed(int group, int slot, const std::string& text, const std::string& preset) {
    const CliRun r = runTool(
        {"parse", std::to_string(group) + "/" + std::to_string(slot), text, "--preset", preset});
    EXPECT_EQ(r.status, cli::kExitOk) << r.err;
    return std::stoi(r.out);
}

std::vector<PresetRecord> recordsOf(const std::string& path) {
    PresetCheck check = ReadPresetFile(QString::fromStdString(path));
    EXPECT_EQ(check.status, PresetStatus::Ok) << path;
    return std::move(check.records);
}

QJsonObject jsonObject(const std::string& text) {
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString();
    return doc.object();
}

TEST(CliEqImport, RewFileIntoAPresetIsTypingIntoTheBandsAndChangesNothingElse) {
    TempFiles files;
    constexpr int g = grp::EchoB;  // seven bands
    ParamTable store = startupStore();
    for (int s = 0; s < GroupSize[g]; ++s)
        store.set(g, s, 3 + s % 5);
    const std::string in = files.write("in.Nddt", BuildPresetText(store));
    const std::string filters = files.write("rew.txt", kRewFile);
    const std::string out = files.path("out.Nddt");

    const CliRun r = runTool(
        {"eq", "import", filters, "--group", std::to_string(g), "--preset", in, "--out", out});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    EXPECT_EQ(r.out,
              "filter 1: band 1 PK\n"
              "filter 3: band 2 PK\n"
              "filter 5: band 3 LS\n"
              "filter 6: band 4 HSC\n"
              "filter 7: band 5 PK\n"
              "filter 8: band 6 PK\n"
              "filter 9: band 7 PK\n"
              "filter 2: skipped (OFF)\n"
              "filter 4: skipped (type HP is not imported)\n"
              "filter 10: skipped (type NONE is not imported)\n"
              "filter 11: dropped (group 14 has 7 bands)\n"
              "filter 3 gain: asked -30 dB, set -24.0dB\n"
              "filter 3 Q: asked 4.81, set 5.00\n"
              "filter 6 Q: asked 3, set 1.60\n"
              "filter 7 frequency: asked 25000 Hz, set 20600Hz\n");

    const PresetCheck written = ReadPresetFile(QString::fromStdString(out));
    ASSERT_EQ(written.status, PresetStatus::Ok);
    // The records are the input's, in the input's order; only band cells of the group differ.
    const std::vector<PresetRecord> before = StoreRecords(store);
    ASSERT_EQ(written.records.size(), before.size());
    ParamTable after;
    ApplyPresetRecords(after, written.records);
    for (std::size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(written.records[i].address, before[i].address);
        if (groupOf(before[i].address) != g) {
            ASSERT_EQ(written.records[i].value, before[i].value) << before[i].address;
        }
    }

    // Each band cell is what typing the file's text into that band's box gives, with the
    // band's new type in place (as the window has it once the type box was set).
    ParamTable typedStore = store;
    const auto slot = [](int band, int k) { return BandSlot(g, band, k); };
    struct Band {
        int type;
        const char* frequency;
        const char* gain;
        const char* q;  // typed at the peaking Q cell, or the shelf Q cell for types 2 and 3
    } bands[] = {
        {1, "63.0", "-5.0", "4.00"},  {1, "1000", "-30", "4.81"},  {2, "105", "3.5", "0.71"},
        {3, "8 kHz", "-2.0", "3.00"}, {1, "25000", "2.0", "1.00"}, {1, "200", "1.0", "1.00"},
        {1, "300", "1.0", "1.00"},
    };
    for (int b = 0; b < 7; ++b) {
        SCOPED_TRACE(b);
        const Band& band = bands[b];
        typedStore.set(g, slot(b, 0), band.type);
        const std::string context = files.write("typed.Nddt", BuildPresetText(typedStore));
        const int qCell = band.type >= 2 ? slot(b, 4) : slot(b, 3);
        const int other = band.type >= 2 ? slot(b, 3) : slot(b, 4);
        EXPECT_EQ(after.at(g, slot(b, 0)), band.type);
        EXPECT_EQ(after.at(g, slot(b, 1)), typed(g, slot(b, 1), band.frequency, context));
        EXPECT_EQ(after.at(g, slot(b, 2)), typed(g, slot(b, 2), band.gain, context));
        EXPECT_EQ(after.at(g, qCell), typed(g, qCell, band.q, context));
        EXPECT_EQ(after.at(g, other), store.at(g, other));  // the other Q cell is kept
    }
    for (int s = 0; s < GroupSize[g]; ++s) {
        if (s < slot(0, 0)) {
            EXPECT_EQ(after.at(g, s), store.at(g, s)) << s;  // the crossovers and levels
        }
    }
}

TEST(CliEqImport, ApoFileReportsAsJsonAndBypassesTheBandsAfterTheLastFilter) {
    TempFiles files;
    const ParamTable store = startupStore();
    const std::string in = files.write("in.Nddt", BuildPresetText(store));
    const std::string filters = files.write("apo.txt", kApoFile);
    const std::string out = files.path("out.Nddt");
    constexpr int g = grp::HintMic1;  // five bands

    const CliRun r = runTool({"eq", "import", filters, "--group", std::to_string(g), "--preset", in,
                              "--out", out, "--json"});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    const QJsonObject report = jsonObject(r.out);
    EXPECT_EQ(report["group"].toInt(), g);
    EXPECT_EQ(report["bands"].toInt(), 5);
    const QJsonArray imported = report["imported"].toArray();
    ASSERT_EQ(imported.size(), 2);
    EXPECT_EQ(imported[1].toObject()["filter"].toInt(), 3);
    EXPECT_EQ(imported[1].toObject()["type"].toString(), "LSC");
    const QJsonArray skipped = report["skipped"].toArray();
    ASSERT_EQ(skipped.size(), 2);
    EXPECT_EQ(skipped[0].toObject()["reason"].toString(), "type NO is not imported");
    EXPECT_EQ(skipped[0].toObject()["line"].toInt(), 3);
    EXPECT_EQ(skipped[1].toObject()["reason"].toString(), "OFF");
    EXPECT_EQ(report["bypassed"].toArray(), (QJsonArray{3, 4, 5}));
    EXPECT_TRUE(report["moved"].toArray().isEmpty());  // -15 dB is in range outside the DEQ
    EXPECT_EQ(report["writes"].toArray().size(), 2 * 4 + 3 * 2);

    ParamTable after;
    ApplyPresetRecords(after, recordsOf(out));
    EXPECT_EQ(after.at(g, BandSlot(g, 0, 2)), 45);  // (-15 + 24) * 5
    EXPECT_EQ(after.at(g, BandSlot(g, 1, 0)), 2);
    for (int b = 2; b < 5; ++b) {
        EXPECT_EQ(after.at(g, BandSlot(g, b, 0)), 0);
        EXPECT_EQ(after.at(g, BandSlot(g, b, 2)), 120);
        EXPECT_EQ(after.at(g, BandSlot(g, b, 1)), store.at(g, BandSlot(g, b, 1)));
    }
}

TEST(CliEqImport, UnreadableFilesAndFilesWithoutFiltersAreFileErrors) {
    TempFiles files;
    const std::string in = files.write("in.Nddt", BuildPresetText(startupStore()));
    const std::string out = files.path("out.Nddt");
    const std::string nothing =
        files.write("none.txt",
                    "Preamp: -3 dB\nFilter 1: OFF PK Fc 100 Hz Gain 1 dB Q 1\n"
                    "Filter 2: ON HP Fc 30 Hz\n");
    for (const std::string& file : {files.path("missing.txt"), nothing}) {
        const CliRun r =
            runTool({"eq", "import", file, "--group", "0", "--preset", in, "--out", out});
        EXPECT_EQ(r.status, cli::kExitFile) << file;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_TRUE(TempFiles::read(out).empty());  // nothing written
    }
    const std::string rew = files.write("rew.txt", kRewFile);
    struct Usage {
        std::vector<std::string> args;
    } usage[] = {
        {{"eq", "import", rew, "--preset", in, "--out", out}},                   // no group
        {{"eq", "import", rew, "--group", "18", "--preset", in, "--out", out}},  // no bands
        {{"eq", "import", rew, "--group", "0", "--preset", in}},                 // no OUT
        {{"eq", "import", rew, "--group", "0", "--out", out}},                   // no IN
        {{"eq", "import", rew, "--group", "0"}},                                 // nowhere
        {{"eq", "import", "--group", "0", "--preset", in, "--out", out}},        // no FILE
        {{"eq", "export", rew, "--group", "0", "--preset", in, "--out", out}},   // unknown
    };
    for (const Usage& u : usage) {
        const CliRun r = runTool(u.args);
        EXPECT_EQ(r.status, cli::kExitUsage) << u.args[1] << " " << r.err;
    }
    // A preset that does not load is the preset's own file error.
    const CliRun bad = runTool(
        {"eq", "import", rew, "--group", "0", "--preset", files.path("nope.Nddt"), "--out", out});
    EXPECT_EQ(bad.status, cli::kExitFile);
    EXPECT_NE(bad.err.find("File not find!"), std::string::npos);
}

TEST(CliEqImport, IntoTheBoxWritesTheBandsAsTheyWouldGoIntoAPreset) {
    TempFiles files;
    BoxRig rig(Line::Tcp);
    constexpr int g = grp::Mic2;
    const std::string filters = files.write("rew.txt", kRewFile);
    // The same import into the box's own values saved as a preset.
    ASSERT_EQ(rig.run({"save", files.path("box.Nddt")}).status, cli::kExitOk);
    const CliRun viaPreset =
        runTool({"eq", "import", filters, "--group", std::to_string(g), "--preset",
                 files.path("box.Nddt"), "--out", files.path("expected.Nddt")});
    ASSERT_EQ(viaPreset.status, cli::kExitOk) << viaPreset.err;
    ParamTable expected;
    ApplyPresetRecords(expected, recordsOf(files.path("expected.Nddt")));

    const int writesBefore = rig.box.counters().valueWrites;
    const CliRun live = rig.run({"eq", "import", filters, "--group", std::to_string(g)});
    ASSERT_EQ(live.status, cli::kExitOk) << live.err;
    EXPECT_EQ(live.out, viaPreset.out);
    // Twenty bands: eight imported (four cells each), twelve set to bypass (two cells each).
    EXPECT_EQ(rig.box.counters().valueWrites - writesBefore, 8 * 4 + 12 * 2);
    for (int gg = 0; gg < grp::SystemVolumes; ++gg) {
        for (int s = 0; s < GroupSize[gg]; ++s)
            ASSERT_EQ(rig.box.memory().value(gg, s), expected.at(gg, s)) << gg << "/" << s;
    }
    EXPECT_TRUE(waitUntil([&] { return rig.box.counters().disconnects >= 2; }));
}

}  // namespace
}  // namespace cantovox::test
