// Every command that talks to a box, against the virtual box over TCP and over a
// pseudo-terminal (and a download over fake USB): what reaches the box, what comes back,
// and how the tool fails when the box does.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "box/fakehid/fake_hid_box.h"
#include "box/fakehid/fake_hidapi.h"
#include "cli_harness.h"
#include "model/addressing.h"
#include "model/group_tables.h"

namespace cantovox::test {
namespace {

// Removes trailing spaces only; leading and inner spaces stay, and an all-space string becomes
// empty. The checks use it because the box keeps mode names padded with spaces, while the tool's
// output is expected without that padding.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A parse failure is recorded as a non-fatal expectation, and the function still returns
// doc.object(). For text that is not a JSON object, that is an empty object, so the later lookups
// fail as mismatches instead of stopping the test here.
QJsonObject jsonObject(const std::string& text) {
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString();
    return doc.object();
}

// The store form equals what the box holds.
void expectStoreFormIsTheBox(const QJsonObject& root, const box::BoxMemory& m,
                             const char* deviceId = nullptr) {
    // The store is keyed by the group number written as decimal text, for example "18" for group
    // 18.
    const QJsonObject store = root["store"].toObject();
    for (int g = 0; g < kGroupCount; ++g) {
        const QString key = QString::number(g);
        // Groups of size zero must be absent and every other group present. An ASSERT here returns
        // only from this helper, so the calling test goes on with its own checks.
        ASSERT_EQ(store.contains(key), GroupSize[g] > 0) << "group " << g;
        if (GroupSize[g] == 0)
            continue;
        const QJsonArray values = store[key].toArray();
        ASSERT_EQ(values.size(), GroupSize[g]) << "group " << g;
        // For the system group only codes 1 to 4 are compared with the box; the other entries of
        // that array are left unchecked.
        if (g == grp::System) {
            for (int code = 1; code <= 4; ++code)
                EXPECT_EQ(values[code].toInt(), m.systemValue(code)) << "system " << code;
            continue;
        }
        for (int s = 0; s < GroupSize[g]; ++s)
            ASSERT_EQ(values[s].toInt(), m.value(g, s)) << "group " << g << " slot " << s;
    }
    // The tool must list exactly kModeCount names, in mode order, each without its padding.
    const QJsonArray names = root["modeNames"].toArray();
    ASSERT_EQ(names.size(), box::kModeCount);
    for (int i = 0; i < box::kModeCount; ++i)
        EXPECT_EQ(names[i].toString().toStdString(), trimmed(m.modeName(i)));
    EXPECT_EQ(root["panelPassword"].toString().toStdString(), m.panelPassword());
    // The const operator[] gives an undefined value for a missing key, and isNull is false for
    // that. So without a device ID the JSON must carry deviceId as an explicit null.
    if (deviceId) {
        EXPECT_EQ(root["deviceId"].toString().toStdString(), deviceId);
    } else {
        EXPECT_TRUE(root["deviceId"].isNull());
    }
}

// Each TEST_P below runs once per line kind given to INSTANTIATE_TEST_SUITE_P further down: TCP
// and pseudo-terminal.
class CliOverLine : public ::testing::TestWithParam<Line> {};

TEST_P(CliOverLine, DownloadBringsOverEverythingWithProgress) {
    box::BoxMemory memory = box::BoxMemory::seeded(9);
    ASSERT_TRUE(memory.setPanelPassword("4321"));
    memory.setValue(18, 2, 61);
    BoxRig rig(GetParam(), std::move(memory));

    const CliRun json = rig.run({"download", "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    expectStoreFormIsTheBox(jsonObject(json.out), rig.box.memory());
    // Not a terminal: the percentages on one line.
    EXPECT_NE(json.err.find("download: 0% 4% 8%"), std::string::npos) << json.err;
    EXPECT_NE(json.err.find(" 100%\n"), std::string::npos) << json.err;
    // Straight to the transport: no search, one handshake, every group once.
    EXPECT_EQ(rig.box.counters().handshakes, 1);
    // Nineteen block reads, one per group 0 to 18, each requested once when the box answers
    // promptly.
    EXPECT_EQ(rig.box.counters().blockReads, 19);
    // And it leaves politely.
    EXPECT_TRUE(waitUntil([&] { return rig.box.counters().disconnects == 1; }));

    const CliRun text = rig.run({"download"});
    ASSERT_EQ(text.status, cli::kExitOk) << text.err;
    std::string volumes = "group 18:";
    for (int s = 0; s < GroupSize[18]; ++s)
        volumes += " " + std::to_string(rig.box.memory().value(18, s));
    EXPECT_NE(text.out.find(volumes + "\n"), std::string::npos) << text.out;
    // Confirms that the expected line really carries the 61 set for 18/2 before the run, so the
    // match above tests real data.
    EXPECT_NE(volumes.find(" 61"), std::string::npos);
    EXPECT_NE(text.out.find("mode 1: " + trimmed(rig.box.memory().modeName(0)) + "\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("panel password: 4321\n"), std::string::npos);
    EXPECT_NE(text.out.find("device ID: none\n"), std::string::npos);
}

TEST_P(CliOverLine, GetReadsValuesAndSetWritesThemOneByOne) {
    BoxRig rig(GetParam());
    box::BoxMemory& m = rig.box.memory();
    m.setValue(0, 11, 204);  // 1000Hz
    m.setValue(12, 0, 40);   // subwoofer music mix: shown doubled

    // Addresses can be written as group/slot or as hex: 0x0C00 is group 12, slot 0. "30/2" reads
    // the current mode index, which the text form shows counted from 1 and followed by the mode's
    // name.
    const CliRun raw = rig.run({"get", "0/11", "0x0C00", "30/2"});
    ASSERT_EQ(raw.status, cli::kExitOk) << raw.err;
    EXPECT_EQ(raw.out, "204\n40\n" + std::to_string(m.currentMode()) + "\n");
    const CliRun text = rig.run({"get", "0/11", "0x0C00", "30/2", "--text"});
    ASSERT_EQ(text.status, cli::kExitOk) << text.err;
    EXPECT_EQ(text.out, "1000Hz\n80%\n" + std::to_string(m.currentMode() + 1) + "-" +
                            trimmed(m.modeName(m.currentMode())) + "\n");

    const int writesBefore = rig.box.counters().valueWrites;
    // Five items give five value writes. "30/4=1" is the panel lock, checked through panelLocked
    // below.
    const CliRun set = rig.run({"set", "0/11=300", "3/20=2", "13/0=77", "18/2=30", "30/4=1"});
    ASSERT_EQ(set.status, cli::kExitOk) << set.err;
    EXPECT_TRUE(set.out.empty());
    EXPECT_EQ(m.value(0, 11), 300);
    EXPECT_EQ(m.value(3, 20), 2);
    EXPECT_EQ(m.value(13, 0), 77);
    EXPECT_EQ(m.value(18, 2), 30);
    EXPECT_TRUE(m.panelLocked());
    EXPECT_EQ(rig.box.counters().valueWrites - writesBefore, 5);

    // Refused before anything reaches the box.
    const int framesBefore = rig.box.counters().framesReceived;
    // Each refused item follows a valid "0/12=1". Together with the frame count and the check that
    // 0/12 never became 1, this shows that a single bad item stops the whole command before
    // anything is sent.
    for (const char* refused : {"19/3=1", "21/0=1", "0/11=65536", "0/11=-5", "0x1E02=1"}) {
        const CliRun r = rig.run({"set", "0/12=1", refused});
        EXPECT_EQ(r.status, cli::kExitUsage) << refused;
        EXPECT_NE(r.err.find("refused"), std::string::npos) << r.err;
    }
    // A raw value outside the parameter's range is refused, naming the range; its ends pass.
    const CliRun outside = rig.run({"set", "0/12=1", "0/11=5000"});
    EXPECT_EQ(outside.status, cli::kExitUsage);
    // The message must name the parameter's range. For 0/11 that range is 0 to 361, so 5000 is
    // outside it.
    EXPECT_NE(outside.err.find("0 to 361"), std::string::npos) << outside.err;
    EXPECT_EQ(rig.run({"set", "0/12=1", "18/1=85"}).status, cli::kExitUsage);
    // An unchanged frame count shows that none of the refused commands reached the box at all, not
    // even a handshake.
    EXPECT_EQ(rig.box.counters().framesReceived, framesBefore);
    EXPECT_NE(m.value(0, 12), 1);
    // The range ends themselves pass: 361 for 0/11, and 84 for 18/1, where 85 was refused above.
    const CliRun ends = rig.run({"set", "0/11=361", "18/1=84", "0/12=0"});
    ASSERT_EQ(ends.status, cli::kExitOk) << ends.err;
    EXPECT_EQ(m.value(0, 11), 361);
    EXPECT_EQ(m.value(18, 1), 84);
}

TEST_P(CliOverLine, SaveWritesTheBoxAsAPresetAndUploadWritesItBackButTheSystemVolumes) {
    TempFiles files;
    BoxRig rig(GetParam());
    const std::string saved = files.path("box.Nddt");
    const CliRun save = rig.run({"save", saved});
    ASSERT_EQ(save.status, cli::kExitOk) << save.err;
    const PresetCheck check = CheckPresetText(TempFiles::read(saved));
    ASSERT_EQ(check.status, PresetStatus::Ok);
    ASSERT_EQ(check.records.size(), static_cast<std::size_t>(kPresetRecordCount));
    for (const PresetRecord& r : check.records) {
        // A record address packs group * 256 + slot; for example 0x0C05 is group 12, slot 5.
        // Records outside groups 0 to 18, or past a group's size, are not compared.
        const int g = r.address / 256, s = r.address % 256;
        if (g <= 18 && s < GroupSize[g]) {
            ASSERT_EQ(r.value, rig.box.memory().value(g, s)) << g << "/" << s;
        }
    }

    // A preset of another parameter set whose system volumes differ from the box's.
    ParamTable preset = box::BoxMemory::seeded(77).params();
    // Volumes 70, 71 and so on make sure the preset's group 18 differs from the box's, so a
    // wrongly uploaded group 18 would show.
    for (int s = 0; s < GroupSize[18]; ++s)
        preset.set(18, s, 70 + s);
    const std::string file = files.write("other.Nddt", BuildPresetText(preset));
    const auto volumes = rig.box.memory().params().row(18);
    const int writesBefore = rig.box.counters().blockWrites;

    const CliRun upload = rig.run({"upload", file});
    ASSERT_EQ(upload.status, cli::kExitOk) << upload.err;
    EXPECT_NE(upload.err.find("upload: 0% 6% 11%"), std::string::npos) << upload.err;
    for (int g = 0; g <= 17; ++g) {
        for (int s = 0; s < GroupSize[g]; ++s)
            ASSERT_EQ(rig.box.memory().value(g, s), preset.at(g, s)) << g << "/" << s;
    }
    // Group 18 keeps the box's own volumes, and exactly 18 block writes went out, one for each of
    // groups 0 to 17.
    EXPECT_EQ(rig.box.memory().params().row(18), volumes);
    EXPECT_EQ(rig.box.counters().blockWrites - writesBefore, 18);

    // A preset that does not load never reaches the box.
    const int framesBefore = rig.box.counters().framesReceived;
    std::string damaged = TempFiles::read(file);
    // The third character from the end is replaced by '0', or by '1' if it was already '0'. This
    // changes the file by exactly one character, which upload must reject as a file error.
    damaged.replace(damaged.size() - 3, 1, damaged[damaged.size() - 3] == '0' ? "1" : "0");
    const CliRun bad = rig.run({"upload", files.write("bad.Nddt", damaged)});
    EXPECT_EQ(bad.status, cli::kExitFile);
    // A file that does not exist fails the same way.
    EXPECT_EQ(rig.run({"upload", files.path("none.Nddt")}).status, cli::kExitFile);
    EXPECT_EQ(rig.box.counters().framesReceived, framesBefore);

    // Saving into a folder that does not exist fails before connecting.
    const CliRun nowhere = rig.run({"save", files.path("no/such/x.Nddt")});
    EXPECT_EQ(nowhere.status, cli::kExitFile);
    EXPECT_EQ(rig.box.counters().framesReceived, framesBefore);
}

TEST_P(CliOverLine, ModesAreListedRecalledAndSaved) {
    BoxRig rig(GetParam());
    box::BoxMemory& m = rig.box.memory();
    // The box counts modes from 0 and the tool from 1, so index 1 is the mode the list marks with
    // "* " as "2-...".
    ASSERT_TRUE(m.recallMode(1));

    const CliRun list = rig.run({"mode", "list"});
    ASSERT_EQ(list.status, cli::kExitOk) << list.err;
    std::string expected;
    for (int i = 0; i < box::kModeCount; ++i) {
        expected +=
            (i == 1 ? "* " : "  ") + std::to_string(i + 1) + "-" + trimmed(m.modeName(i)) + "\n";
    }
    EXPECT_EQ(list.out, expected);

    // Recalling "4" selects index 3.
    const CliRun recall = rig.run({"mode", "recall", "4"});
    ASSERT_EQ(recall.status, cli::kExitOk) << recall.err;
    EXPECT_EQ(m.currentMode(), 3);
    EXPECT_EQ(recall.out, "4-" + trimmed(m.modeName(3)) + "\n");
    EXPECT_EQ(rig.box.counters().modeRecalls, 1);
    // The recall is followed by a second full read.
    EXPECT_EQ(rig.box.counters().blockReads, 19 + 19 + 19);

    // The name is passed as a single argument, so its inner space is kept.
    const CliRun save = rig.run({"mode", "save", "6", "Late Show"});
    ASSERT_EQ(save.status, cli::kExitOk) << save.err;
    EXPECT_EQ(save.out, "6-Late Show\n");
    EXPECT_EQ(trimmed(m.modeName(5)), "Late Show");
    EXPECT_EQ(rig.box.counters().modeSaves, 1);
}

TEST_P(CliOverLine, CurveFromTheBoxIsTheCurveOfItsSavedPreset) {
    TempFiles files;
    BoxRig rig(GetParam());
    // The live CSV curve and the curve of the saved preset must match byte for byte.
    const CliRun live = rig.run({"curve", "--group", "2", "--csv"});
    ASSERT_EQ(live.status, cli::kExitOk) << live.err;
    ASSERT_EQ(rig.run({"save", files.path("b.Nddt")}).status, cli::kExitOk);
    const CliRun fromFile =
        runTool({"curve", "--group", "2", "--csv", "--preset", files.path("b.Nddt")});
    ASSERT_EQ(fromFile.status, cli::kExitOk);
    EXPECT_EQ(live.out, fromFile.out);
}

TEST_P(CliOverLine, DesignedPacingGivesTheSameDownload) {
    BoxRig rig(GetParam(), box::BoxMemory::seeded(12));
    // Only the connection arguments are added here, not what rig.run adds, so the download runs
    // without --fast and must still give the same store form.
    const CliRun r = runTool(rig.connection() + std::vector<std::string>{"download", "--json"});
    ASSERT_EQ(r.status, cli::kExitOk) << r.err;
    expectStoreFormIsTheBox(jsonObject(r.out), rig.box.memory());
}

TEST(CliPaced, WritesAtTheDesignedPaceOverThePseudoTerminal) {
    // Without --fast every step waits for its timer tick (50 ms over a serial line).
    TempFiles files;
    // Pseudo-terminal only, where each paced step waits for a 50 ms tick.
    BoxRig rig(Line::Pty);
    const auto paced = [&](const std::vector<std::string>& args) {
        return runTool(rig.connection() + args);
    };
    box::BoxMemory& m = rig.box.memory();
    ASSERT_EQ(paced({"set", "0/11=123", "2/20=3"}).status, cli::kExitOk);
    EXPECT_EQ(m.value(0, 11), 123);
    EXPECT_EQ(m.value(2, 20), 3);
    const CliRun save = paced({"mode", "save", "2", "Paced"});
    ASSERT_EQ(save.status, cli::kExitOk) << save.err;
    EXPECT_EQ(trimmed(m.modeName(1)), "Paced");
    const CliRun recall = paced({"mode", "recall", "5"});
    ASSERT_EQ(recall.status, cli::kExitOk) << recall.err;
    EXPECT_EQ(m.currentMode(), 4);
    // An upload writes groups 0 to 17, so only those rows are compared.
    const ParamTable preset = box::BoxMemory::seeded(61).params();
    const CliRun upload = paced({"upload", files.write("p.Nddt", BuildPresetText(preset))});
    ASSERT_EQ(upload.status, cli::kExitOk) << upload.err;
    for (int g = 0; g <= 17; ++g)
        EXPECT_EQ(m.params().row(g), preset.row(g)) << "group " << g;
}

TEST_P(CliOverLine, ABoxThatDoesNotAnswerIsOffLine) {
    BoxRig rig(GetParam());
    rig.box.faults().silent = true;
    // A short timeout keeps the failing run quick. The error must name the handshake as the step
    // that failed.
    const CliRun r = rig.run({"--timeout", "0.3", "download"});
    EXPECT_EQ(r.status, cli::kExitBox);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Off Line!"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("handshake"), std::string::npos) << r.err;
    // At least one handshake, since it may be sent more than once before the tool gives up.
    EXPECT_GE(rig.box.counters().handshakes, 1);
}

TEST_P(CliOverLine, AWriteThatIsNeverAcknowledgedIsOffLine) {
    BoxRig rig(GetParam());
    // After the first acknowledged frame (the handshake) the box stops acknowledging, so the value
    // write is never acknowledged.
    rig.box.faults().stopAckAfter = 1;  // the handshake only; reads are still answered
    const CliRun r = rig.run({"--timeout", "0.5", "set", "0/11=3"});
    EXPECT_EQ(r.status, cli::kExitBox);
    EXPECT_NE(r.err.find("Off Line!"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("set 0/11"), std::string::npos) << r.err;
    EXPECT_EQ(rig.box.memory().value(0, 11), 3);  // it arrived, unacknowledged
}

// A slow box: its first replies take longer than the link waits, so the first requests go
// out again and the box answers every copy. Every reply is still taken for its own request.
TEST_P(CliOverLine, ASlowBoxIsReadRight) {
    box::BoxMemory memory = box::BoxMemory::seeded(12);
    ASSERT_TRUE(memory.setPanelPassword("7391"));
    BoxRig rig(GetParam(), std::move(memory));
    // Past the first wait for a reply at positions 0 and 1: 11 ticks of 50 ms over serial,
    // of 160 ms over TCP.
    rig.box.faults().replyDelayMs = GetParam() == Line::Tcp ? 1900 : 600;
    rig.box.faults().slowReplies = GetParam() == Line::Tcp ? 1 : 2;
    const CliRun run = rig.run({"download", "--json"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    expectStoreFormIsTheBox(jsonObject(run.out), rig.box.memory());
    // More than 19 reads shows that requests were resent, while the store check above shows that
    // each reply was still matched to its own request.
    EXPECT_GT(rig.box.counters().blockReads, 19) << "requests were sent again";
}

// The box sends its device ID after the download; the tool waits for it a moment.
TEST_P(CliOverLine, DownloadWaitsForADeviceIdSentAfterTheTransfer) {
    BoxRig rig(GetParam());
    // The four bytes are shown as uppercase hex, two digits each, so 0x00 gives "00" and the whole
    // ID is "12AB00FF".
    rig.box.setDeviceId(std::array<std::uint8_t, 4>{0x12, 0xAB, 0x00, 0xFF});
    const CliRun json = rig.run({"download", "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    expectStoreFormIsTheBox(jsonObject(json.out), rig.box.memory(), "12AB00FF");
    const CliRun text = rig.run({"download"});
    EXPECT_NE(text.out.find("device ID: 12AB00FF\n"), std::string::npos) << text.out;
}

// The instance names come from lineName, so each run shows its line kind in the test name.
INSTANTIATE_TEST_SUITE_P(Lines, CliOverLine, ::testing::Values(Line::Tcp, Line::Pty),
                         [](const auto& info) { return std::string(lineName(info.param)); });

TEST(CliOverTcp, ABoxThatClosesTheConnectionIsOffLine) {
    BoxRig rig(Line::Tcp);
    // The handler runs on every arrival of bytes and drops the client once the box has counted
    // five block reads, in the middle of the download.
    QObject::connect(rig.tcp.get(), &box::BoxTcpServer::bytesReceived, rig.tcp.get(), [&rig] {
        if (rig.box.counters().blockReads == 5)
            rig.tcp->dropClient();
    });
    const CliRun r = rig.run({"download"});
    EXPECT_EQ(r.status, cli::kExitBox);
    // The error names the host it failed to reach.
    EXPECT_NE(r.err.find("Off Line! (127.0.0.1:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("closed"), std::string::npos) << r.err;
}

TEST(CliOverTcp, NoBoxListeningIsOffLine) {
    quint16 port = 0;
    {
        // The rig is destroyed at the end of this block, so its port is used after nothing listens
        // on it any more.
        BoxRig gone(Line::Tcp);  // a port that was free a moment ago
        port = gone.tcp->port();
    }
    const CliRun r = runTool({"--tcp", "127.0.0.1:" + std::to_string(port), "download"});
    EXPECT_EQ(r.status, cli::kExitBox);
    EXPECT_NE(r.err.find("Off Line!"), std::string::npos) << r.err;
}

TEST(CliOverSerial, APortThatCannotBeOpenedIsOffLine) {
    const CliRun r = runTool({"--serial", "/dev/cantovox-no-such-port", "get", "0/0"});
    EXPECT_EQ(r.status, cli::kExitBox);
    EXPECT_NE(r.err.find("Off Line! (/dev/cantovox-no-such-port"), std::string::npos) << r.err;
}

TEST(CliOverUsb, DownloadOverUsbAndNoBoxOnUsb) {
    // The fake HID state is cleared before and after this test, so no box is left over from or for
    // other tests.
    fakehid::reset();
    {
        // No FakeHidBox exists yet, so this run must find no box on USB.
        const CliRun none = runTool({"--usb", "download"});
        EXPECT_EQ(none.status, cli::kExitBox);
        EXPECT_NE(none.err.find("no box on USB"), std::string::npos) << none.err;
    }
    box::VirtualBox vbox(box::BoxMemory::seeded(31));
    {
        // The fake USB box exists only inside this block and serves the virtual box declared above
        // it.
        box::FakeHidBox usb(vbox);
        const CliRun r = runTool({"--usb", "--fast", "download", "--json"});
        ASSERT_EQ(r.status, cli::kExitOk) << r.err;
        expectStoreFormIsTheBox(jsonObject(r.out), vbox.memory());
        // Over USB every group comes in chunks of 25 slots.
        EXPECT_GT(vbox.counters().blockReads, 19);
    }
    fakehid::reset();
}

// --- push -------------------------------------------------------------------------------------

TEST(CliPush, UploadsToEveryHostAtOnceAndTablesTheResults) {
    TempFiles files;
    const ParamTable preset = box::BoxMemory::seeded(44).params();
    const std::string file = files.write("venue.Nddt", BuildPresetText(preset));

    std::vector<std::unique_ptr<BoxRig>> boxes;
    std::string hosts;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(std::make_unique<BoxRig>(Line::Tcp, box::BoxMemory::seeded(100 + i)));
        hosts += (i ? "," : "") + std::string("127.0.0.1:") + std::to_string(boxes[i]->tcp->port());
    }
    // The first box's system volumes before the push; a push must leave them unchanged.
    const auto volumes = boxes[0]->box.memory().params().row(18);

    const CliRun ok = runTool({"--fast", "push", file, "--hosts", hosts});
    ASSERT_EQ(ok.status, cli::kExitOk) << ok.err;
    for (const auto& b : boxes) {
        for (int g = 0; g <= 17; ++g)
            EXPECT_EQ(b->box.memory().params().row(g), preset.row(g)) << "group " << g;
        EXPECT_EQ(b->box.counters().handshakes, 1);
    }
    EXPECT_EQ(boxes[0]->box.memory().params().row(18), volumes);
    // The output is one header line starting with HOST, then one row per host: 4 lines for 3
    // hosts.
    EXPECT_EQ(ok.out.substr(0, ok.out.find('\n')).find("HOST"), 0u);
    EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 4);
    EXPECT_EQ(ok.out.find("Off Line!"), std::string::npos);

    // One host where nothing listens: that row fails, the others succeed, status 1.
    quint16 closed = 0;
    {
        BoxRig gone(Line::Tcp);
        closed = gone.tcp->port();
    }
    const std::string withDead = hosts + ",127.0.0.1:" + std::to_string(closed);
    const CliRun mixed = runTool({"--fast", "push", file, "--hosts", withDead});
    EXPECT_EQ(mixed.status, cli::kExitBox);
    // A failed row is the host, two spaces, then the Off Line! message.
    const std::string deadRow = "127.0.0.1:" + std::to_string(closed) + "  Off Line! (";
    EXPECT_NE(mixed.out.find(deadRow), std::string::npos) << mixed.out;
    // Header plus four rows gives 5 lines; the live hosts still get their rows.
    EXPECT_EQ(std::count(mixed.out.begin(), mixed.out.end(), '\n'), 5);
    const std::string firstRow = "127.0.0.1:" + std::to_string(boxes[0]->tcp->port());
    EXPECT_NE(mixed.out.find(firstRow), std::string::npos);
    // The summary of failures goes to standard error, not into the table.
    EXPECT_NE(mixed.err.find("1 of 4 boxes failed"), std::string::npos) << mixed.err;

    // A bad preset stops push before any box is reached.
    const CliRun bad = runTool({"push", files.path("none.Nddt"), "--hosts", hosts});
    EXPECT_EQ(bad.status, cli::kExitFile);
}

}  // namespace
}  // namespace cantovox::test
