// The commands without a box: the register map, display text and typed values, preset files
// (every error of loading), the EQ curve of a preset, usage errors and help.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <set>

#include "cli/cli_args.h"
#include "cli_harness.h"
#include "eq/eq_grid.h"
#include "model/addressing.h"
#include "model/group_tables.h"
#include "model/model_context.h"

namespace cantovox::test {
namespace {

QJsonDocument parseJson(const std::string& text) {
    QJsonParseError e{};
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &e);
    // A parse failure is recorded with EXPECT rather than ASSERT because gtest's ASSERT macros
    // only work in functions returning void; the caller then gets Qt's null document and its own
    // checks on the content fail.
    EXPECT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString();
    return doc;
}

// Splits on '\n' and drops the newline. A final newline adds no empty element, because the loop
// stops once start reaches the end: "a\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"}, and
// empty text gives no lines at all.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto nl = text.find('\n', start);
        // When no newline is left, nl is npos and nl - start wraps to a huge count, which substr
        // clamps to the rest of the string.
        out.push_back(text.substr(start, nl - start));
        if (nl == std::string::npos)
            break;
        // Skipping past the newline is what lets a trailing '\n' end the loop instead of producing
        // an empty last line.
        start = nl + 1;
    }
    return out;
}

// --- params ---------------------------------------------------------------------------------

TEST(CliParams, TextAndJsonListTheSameCellsOncePerDeviceAddress) {
    const CliRun text = runTool({"params"});
    ASSERT_EQ(text.status, cli::kExitOk) << text.err;
    const CliRun json = runTool({"params", "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;

    const QJsonArray rows = parseJson(json.out).array();
    // More than a thousand rows shows the whole register map is listed, not one page of it.
    ASSERT_GT(rows.size(), 1000);
    // The text form has one header line plus exactly one line per JSON row, so both forms list the
    // same cells.
    EXPECT_EQ(static_cast<std::size_t>(rows.size()) + 1, lines(text.out).size());  // + header
    std::set<int> addresses;
    int previous = -1;
    for (const auto& v : rows) {
        const QJsonObject r = v.toObject();
        const int a = r["address"].toInt();
        // insert() returns false in .second when the address was already present, which marks a
        // duplicate.
        EXPECT_TRUE(addresses.insert(a).second) << "twice: " << a;
        // Addresses must be strictly increasing, so the listing is sorted and never repeats a
        // cell.
        EXPECT_GT(a, previous) << "address order";
        previous = a;
        // An address packs group and slot as group * 256 + slot: 0x030B is 779, group 3, slot 11.
        EXPECT_EQ(r["group"].toInt(), a / 256);
        EXPECT_EQ(r["slot"].toInt(), a % 256);
        EXPECT_EQ(r["hex"].toString().toStdString(), cli::addressHex(a));
        EXPECT_LE(r["min"].toInt(), r["max"].toInt());
        // GroupSize holds how many slots each group has, so a slot at or past it would lie outside
        // its group.
        EXPECT_LT(r["slot"].toInt(), GroupSize[a / 256]);  // inside the group
    }
    // Shared pages list every device group: microphone 2, echo B, every output, hint EQs.
    for (int a : {0x000B, 0x030B, 0x0E0E, 0x0D00, 0x1101, 0x1200, 0x1E02}) {
        // count() is 0 or 1 on a std::set, so this checks that each listed address is present.
        EXPECT_TRUE(addresses.count(a)) << cli::addressHex(a);
    }
    EXPECT_FALSE(addresses.count(0x030D));  // the microphone link cell lives in group 2 only

    // One row in detail: music band 1 frequency.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [](const auto& v) { return v.toObject()["address"] == 11; });
    ASSERT_NE(row, rows.end());
    const QJsonObject r = row->toObject();
    EXPECT_EQ(r["control"].toString(), "MusFreEdit1");
    EXPECT_EQ(r["class"].toString(), "edit box");
    EXPECT_EQ(r["codec"].toInt(), 2);
    EXPECT_EQ(r["max"].toInt(), 361);
    // The text row lays out group/slot, then the four-digit hex address, then the control name.
    EXPECT_NE(text.out.find("0/11     0x000B  MusFreEdit1"), std::string::npos);
    // Both labels of a labelled control.
    EXPECT_NE(text.out.find("话筒音量 / Mic Vol"), std::string::npos);
}

// --- format and parse -------------------------------------------------------------------------

struct FormatCase {
    // Either "group/slot" in decimal or a 0x hexadecimal address; both forms are exercised below.
    std::string address;
    // The raw register value, passed as the command line would type it.
    std::string raw;
    // The expected output without its trailing newline; an empty string means the tool prints only
    // "\n".
    std::string text;
};

TEST(CliFormat, ShowsWhatTheWindowShowsInTheContextOfTheAddress) {
    // Band gain reads as raw / 5 - 24 dB: 120 gives 0.0, 10 gives -22.0, and 500 would give 76, so
    // it shows the +12 top. On page 1 the same raw 10 is held at -12.0 instead.
    const std::vector<FormatCase> cases = {
        {"0/11", "204", "1000Hz"},         // band frequency (edit box, codec 2)
        {"0x000B", "204", "1000Hz"},       // the same address in hex
        {"3/16", "204", "1000Hz"},         // microphone 2 shows like microphone 1
        {"0/12", "120", "0.0dB"},          // band gain
        {"0/12", "10", "-22.0dB"},         // far below on the music page
        {"1/4", "10", "-12.0dB"},          // the dynamic EQ page shows at least -12 dB
        {"0/12", "500", "12.0dB"},         // above the range: the top
        {"0/13", "16", "1.00"},            // Q
        {"0/10", "2", "LSEQ"},             // band type list (codec 1)
        {"0/4", "3", "12dB Butterworth"},  // filter type list
        {"0/4", "99", ""},                 // no such item: the list shows nothing
        {"6/0", "50", "50%"},              // main output mix level
        {"12/0", "50", "100%"},            // the subwoofer shows its music mix doubled
        {"13/0", "50", "100%"},            // in both scenes
        {"0/9", "1", "on"},                // two-state button
        {"0/86", "1", "Disco"},            // the pressed button of a pair
        {"0/86", "0", "Sing"},
        {"18/0", "40", "40"},  // a system volume bar shows no text: its position
    };
    // Each case runs the tool separately and must print exactly the expected text plus one
    // newline.
    for (const auto& c : cases) {
        const CliRun r = runTool({"format", c.address, c.raw});
        EXPECT_EQ(r.status, cli::kExitOk) << c.address << " " << r.err;
        EXPECT_EQ(r.out, c.text + "\n") << c.address << " " << c.raw;
    }
}

struct ParseCase {
    // Same address forms as FormatCase.
    std::string address;
    std::string text;
    // The raw value the tool must print for the typed text.
    int raw;
};

TEST(CliParse, TypedTextBecomesTheClampedRawValueOfAUserEdit) {
    // Gain parses as (dB + 24) * 5 and is then clamped: -3.5 gives 102.5, which rounds half to
    // even to 102. +30 is clamped to +12, giving 180. On page 1, -20 is raised to -12, giving 60.
    // Input gain uses (dB + 10) * 2, so 3 gives 26.
    const std::vector<ParseCase> cases = {
        {"0/11", "1000Hz", 204},  // frequency: nearest step
        {"0/11", "1k", 204},      // "k" after a frequency means thousands: 1000 Hz
        {"0/11", "2.5kHz", 252},  // 2520 Hz, the nearest step to 2500
        {"0/12", "1k", 125},      // elsewhere letters are dropped: 1 dB
        {"0/12", "-3.5dB", 102},  // gain (-3.5 + 24) * 5 = 102.5, half to even
        {"0/12", "+30", 180},     // clamped to +12 dB
        {"1/4", "-20", 60},       // the dynamic EQ keeps at least -12 dB
        {"0/13", "8", 52},        // Q step at or above 8.00 on a peaking band
        {"0/13", "200", 100},     // Q above the table: the top
        {"0/0", "3", 26},         // input gain (3 + 10) * 2
    };
    // Each text is parsed in its own run, so no case depends on an earlier one.
    for (const auto& c : cases) {
        const CliRun r = runTool({"parse", c.address, c.text});
        EXPECT_EQ(r.status, cli::kExitOk) << c.address << " " << c.text << " " << r.err;
        EXPECT_EQ(r.out, std::to_string(c.raw) + "\n") << c.address << " " << c.text;
    }
}

// How a typed Q converts depends on the band's type. The type is read from the preset when one is
// given; without a preset the band is treated as peaking.
TEST(CliParse, PresetGivesTheBandTypeThatLimitsAShelfQ) {
    TempFiles files;
    ParamTable store = startupStore();
    // Field 0 of music band 1 is its type; raw 2 is the low shelf, which "LSEQ" names in the
    // format check below.
    store.set(0, BandSlot(0, 0, 0), 2);  // music band 1 is a low shelf
    const std::string preset = files.write("shelf.Nddt", BuildPresetText(store));

    // With no preset, Q 8 maps to step 52, as in the parse table above.
    EXPECT_EQ(runTool({"parse", "0/13", "8"}).out, "52\n");  // peaking by default
    const CliRun shelf = runTool({"parse", "0/13", "8", "--preset", preset});
    EXPECT_EQ(shelf.status, cli::kExitOk) << shelf.err;
    // The same Q 8 on a shelf is held to step 24, because the shelf's Q range ends lower.
    EXPECT_EQ(shelf.out, "24\n");  // a shelf's Q stops at 1.60
    // The preset path is accepted by format too, and the type cell still shows as the low shelf.
    EXPECT_EQ(runTool({"format", "0/10", "2", "--preset", preset}).out, "LSEQ\n");

    // A preset that does not load is a file error, as loading it would be.
    const CliRun missing = runTool({"parse", "0/13", "8", "--preset", files.path("none.Nddt")});
    EXPECT_EQ(missing.status, cli::kExitFile);
    EXPECT_NE(missing.err.find("File not find!"), std::string::npos);
}

// --- preset list ------------------------------------------------------------------------------

TEST(CliPreset, ListShowsTheFolderAsTheWindowsPresetListDoes) {
    TempFiles files;
    // Five empty files with mixed case and suffixes; only their names matter to the listing.
    for (const char* name : {"b.Nddt", "a.b.Nddt", "club.Nddtx", "notes.txt", "A.Nddt"})
        files.write(name, "");
    const CliRun run = runTool({"preset", "list", files.path("")});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    // The expected listing is sorted by full file name ignoring case ("a.b.Nddt" before "A.Nddt",
    // since 'b' comes before 'N'). The ".Nddt" suffix is dropped, "club.Nddtx" keeps its whole
    // name, and "notes.txt" is left out.
    EXPECT_EQ(run.out, "0  a.b\n1  A\n2  b\n3  club.Nddtx\n");
    // A folder that does not exist is a file error, not an empty list.
    EXPECT_EQ(runTool({"preset", "list", files.path("absent")}).status, cli::kExitFile);
}

// --- preset show ------------------------------------------------------------------------------

TEST(CliPreset, ShowPrintsTheRecordsInFileOrderAsTextAndJson) {
    TempFiles files;
    ParamTable store = startupStore();
    // Two cells moved off their start-up values, one in an ordinary group and one in the
    // system-volume group 18.
    store.set(0, 11, 300);
    store.set(18, 0, 55);
    const std::string path = files.write("a.Nddt", BuildPresetText(store));
    // StoreRecords gives the records in the order the preset file holds them, which the JSON array
    // must follow.
    const std::vector<PresetRecord> expected = StoreRecords(store);

    const CliRun json = runTool({"preset", "show", path, "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    const QJsonObject root = parseJson(json.out).object();
    const QJsonArray records = root["records"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(records.size()), expected.size());
    // The count field is the number of records plus two, as in the hand-built file below, where
    // two records carry "Intoal: 4".
    EXPECT_EQ(root["count"].toInt(), kPresetRecordCount + 2);
    // The record values are summed as 32-bit integers and passed through PresetChecksum, which the
    // shown checksum must equal.
    std::int32_t sum = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject r = records[i].toObject();
        const auto& e = expected[static_cast<std::size_t>(i)];
        // ASSERT stops at the first mismatch, so a shifted record order reports one index and not
        // hundreds.
        ASSERT_EQ(r["address"].toInt(), e.address) << i;
        ASSERT_EQ(r["value"].toInt(), e.value) << i;
        // The group and slot fields must recombine to the same packed address.
        EXPECT_EQ(r["group"].toInt() * 256 + r["slot"].toInt(), e.address);
        sum += e.value;
    }
    EXPECT_EQ(root["checksum"].toInt(), PresetChecksum(sum));

    const CliRun text = runTool({"preset", "show", path});
    ASSERT_EQ(text.status, cli::kExitOk);
    // The text output has one line more than there are records.
    EXPECT_EQ(lines(text.out).size(), expected.size() + 1);
    EXPECT_NE(text.out.find("0x000B  0/11    300\n"), std::string::npos);
    // Group 18 records are listed but marked as not loaded, so a reader knows loading skips them.
    EXPECT_NE(text.out.find("0x1200  18/0    55  (system volumes, not loaded)"), std::string::npos);
}

struct BadPreset {
    std::string name;
    // An empty value means the case uses a path where no file exists.
    std::string bytes;  // empty: no file at all
    // Only a substring of stderr is checked; an empty message matches any error text.
    std::string message;
};

TEST(CliPreset, EveryErrorOfLoadingIsAFileErrorWithTheSystemsMessage) {
    TempFiles files;
    // The two header lines carry the model and brand codes XORed with HeaderMask.
    const std::vector<std::string> header = {
        "W5 " + std::to_string(PresetModelCode ^ HeaderMask),
        "Tolvu " + std::to_string(PresetBrandCode ^ HeaderMask)};
    // Two records (address 11 = 300, address 12 = 5) at lines 2 and 3; sum 305.
    const std::vector<std::string> records = {
        std::to_string(11 ^ 2) + " " + std::to_string(300 ^ 2),
        std::to_string(12 ^ 3) + " " + std::to_string(5 ^ 3)};
    const std::string count = "Intoal: 4";
    // 305 is 300 + 5, the sum of the two record values.
    const std::string check = "CCCCK: " + std::to_string(PresetChecksum(305));
    // Lays out the lines in file order (header, records, count, checksum) and lets scrambledFile
    // encode them, so each bad case changes exactly one part.
    auto file = [&](std::vector<std::string> h, std::vector<std::string> r, std::string c,
                    std::string k) {
        std::vector<std::string> all = h;
        all.insert(all.end(), r.begin(), r.end());
        all.push_back(c);
        all.push_back(k);
        return scrambledFile(all);
    };
    // The good file must load, so every failure below comes from the one change it makes.
    const std::string good = file(header, records, count, check);
    ASSERT_EQ(runTool({"preset", "show", files.write("good.Nddt", good)}).status, cli::kExitOk);

    // "brand" writes 1 without the mask. "lost record" keeps count 4 and checksum 305 with only
    // one record. "changed value" turns 5 into 6, so the sum no longer matches. "not hexadecimal"
    // drops the last two characters and the line end and puts "ZZ" in their place.
    const std::vector<BadPreset> cases = {
        {"missing", "", "File not find!"},
        {"model",
         file({"W5 " + std::to_string(0xB3 ^ HeaderMask), header[1]}, records, count, check),
         "File format error!"},
        {"brand", file({header[0], "Tolvu 1"}, records, count, check), "File format error!"},
        {"lost record", file(header, {records[0]}, count, check), "Data file is corrupted!"},
        {"changed value",
         file(header, {records[0], std::to_string(12 ^ 3) + " " + std::to_string(6 ^ 3)}, count,
              check),
         "Data file is corrupted!"},
        {"not hexadecimal", good.substr(0, good.size() - 4) + "ZZ\r\n", "hexadecimal"},
        {"empty last line", good + "\r\n", "line"},
        {"empty file", std::string("\r\n"), ""},
    };
    for (const auto& c : cases) {
        // No bytes means point the tool at an absent file rather than write an empty one.
        const std::string path =
            c.bytes.empty() ? files.path("absent.Nddt") : files.write(c.name + ".Nddt", c.bytes);
        // The JSON form must fail the same way as the text form, with the same status and message.
        for (const bool json : {false, true}) {
            std::vector<std::string> args = {"preset", "show", path};
            if (json)
                args.push_back("--json");
            const CliRun r = runTool(args);
            EXPECT_EQ(r.status, cli::kExitFile) << c.name;
            // Nothing is printed on stdout when loading fails, so a consumer of the JSON never
            // sees partial output.
            EXPECT_TRUE(r.out.empty()) << c.name;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        }
    }
}

// --- preset from-json -------------------------------------------------------------------------

TEST(CliPreset, FromJsonWritesRecordsAsTheyStandAndStoresAsSavingDoes) {
    TempFiles files;
    ParamTable store = startupStore();
    // One ordinary cell and one system-volume cell change, so the round trip must carry group 18
    // as well.
    store.set(2, 40, 77);
    store.set(18, 3, 9);
    const std::string original = BuildPresetText(store);
    const std::string path = files.write("orig.Nddt", original);

    // Records form: show --json, back through from-json, gives the same bytes.
    const CliRun shown = runTool({"preset", "show", path, "--json"});
    ASSERT_EQ(shown.status, cli::kExitOk);
    const std::string recordsJson = files.write("records.json", shown.out);
    const CliRun back = runTool({"preset", "from-json", recordsJson, files.path("back.Nddt")});
    ASSERT_EQ(back.status, cli::kExitOk) << back.err;
    EXPECT_EQ(TempFiles::read(files.path("back.Nddt")), original);

    // Records in an order of their own, with group/slot in place of the address and a
    // count and checksum that are not used: written in that order, count and sum computed.
    const std::string few = files.write(
        "few.json",
        R"({"records": [{"group": 5, "slot": 3, "value": 7}, {"address": 11, "value": -4}],
            "count": 99, "checksum": 1})");
    ASSERT_EQ(runTool({"preset", "from-json", few, files.path("few.Nddt")}).status, cli::kExitOk);
    EXPECT_EQ(TempFiles::read(files.path("few.Nddt")),
              BuildPresetText(std::vector<PresetRecord>{{0x0503, 7}, {11, -4}}));

    // Store form: as saving writes the store.
    std::string storeJson = R"({"store": {)";
    for (int g = 0; g < kGroupCount; ++g) {
        if (GroupSize[g] == 0)
            continue;
        // A comma is written before every key except the one for group 0.
        storeJson += (g ? ", \"" : "\"") + std::to_string(g) + "\": [";
        for (int s = 0; s < GroupSize[g]; ++s)
            storeJson += (s ? ", " : "") + std::to_string(store.at(g, s));
        storeJson += "]";
    }
    // The extra store fields are given so the input matches what a saved store holds; only the
    // group arrays decide the preset bytes.
    storeJson += R"(}, "modeNames": ["a","b","c","d","e","f"], "panelPassword": "0000",
                   "deviceId": null})";
    const std::string storeFile = files.write("store.json", storeJson);
    ASSERT_EQ(runTool({"preset", "from-json", storeFile, files.path("store.Nddt")}).status,
              cli::kExitOk);
    // Writing from the store must give the same bytes as building the preset from that store
    // directly.
    EXPECT_EQ(TempFiles::read(files.path("store.Nddt")), original);
}

TEST(CliPreset, FromJsonRefusesWhatIsNotOneOfTheTwoForms) {
    TempFiles files;
    // In order, each case is refused for: not JSON, a root that is an array, neither key, both
    // keys, a record without value, a fractional value, a value of 2^32, an address given with
    // group/slot, a group without a slot, group 31, a key that is not a number, and a group that
    // is not an array.
    std::vector<std::string> bad = {
        "not json",
        R"([1, 2])",
        R"({"neither": 1})",
        R"({"records": [], "store": {}})",
        R"({"records": [{"address": 11}]})",
        R"({"records": [{"address": 11, "value": 1.5}]})",
        R"({"records": [{"address": 11, "value": 4294967296}]})",
        R"({"records": [{"address": 11, "group": 1, "slot": 11, "value": 1}]})",
        R"({"records": [{"group": 1, "value": 1}]})",
        R"({"store": {"31": [1]}})",
        R"({"store": {"x": [1]}})",
        R"({"store": {"0": 5}})",
    };
    // One value plus kSlotCount more gives kSlotCount + 1 entries, one beyond the largest group.
    std::string tooMany = R"({"store": {"0": [0)";
    for (int i = 1; i <= kSlotCount; ++i)
        tooMany += ",0";
    bad.push_back(tooMany + "]}}");
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const std::string in = files.write("bad" + std::to_string(i) + ".json", bad[i]);
        const std::string out = files.path("bad" + std::to_string(i) + ".Nddt");
        const CliRun r = runTool({"preset", "from-json", in, out});
        EXPECT_EQ(r.status, cli::kExitFile) << bad[i];
        // Every refusal names JSON in its message, whichever rule the input broke.
        EXPECT_NE(r.err.find("JSON"), std::string::npos) << r.err;
        // A refused input must leave the output path without content.
        EXPECT_TRUE(TempFiles::read(out).empty()) << "nothing written for " << bad[i];
    }
    // Missing input, and an output that cannot be written.
    EXPECT_EQ(
        runTool({"preset", "from-json", files.path("none.json"), files.path("x.Nddt")}).status,
        cli::kExitFile);
    // An empty records list is valid input, so the only thing that can fail here is the output
    // path.
    const std::string ok = files.write("ok.json", R"({"records": []})");
    const CliRun unwritable = runTool({"preset", "from-json", ok, files.path("no/such/x.Nddt")});
    EXPECT_EQ(unwritable.status, cli::kExitFile);
    // The error names the file that could not be written.
    EXPECT_NE(unwritable.err.find("x.Nddt"), std::string::npos);
}

// --- curve ------------------------------------------------------------------------------------

TEST(CliCurve, PresetCurveHasTheGridRowsAndPeaksAtTheBand) {
    TempFiles files;
    ParamTable store = startupStore();
    // Music band 1: peaking at 1 kHz, +12 dB, Q 1.00; every other band flat.
    for (int b = 0; b < BandCount[0]; ++b)
        store.set(0, BandSlot(0, b, 2), 120);
    // Type 1 is peaking. Frequency 204 is 1000 Hz, gain 180 is (12 + 24) * 5 = +12 dB, and Q 16 is
    // 1.00, as in the format table above.
    store.set(0, BandSlot(0, 0, 0), 1);
    store.set(0, BandSlot(0, 0, 1), 204);
    store.set(0, BandSlot(0, 0, 2), 180);
    store.set(0, BandSlot(0, 0, 3), 16);
    const std::string preset = files.write("peak.Nddt", BuildPresetText(store));

    const CliRun json = runTool({"curve", "--group", "0", "--preset", preset, "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    const QJsonObject root = parseJson(json.out).object();
    EXPECT_EQ(root["group"].toInt(), 0);
    const QJsonArray points = root["points"].toArray();
    // One point per grid index; the first sits at 10 Hz and the one at GridSteps at 24 kHz.
    ASSERT_EQ(points.size(), GridPoints);
    EXPECT_NEAR(points[0].toObject()["frequency"].toDouble(), 10.0, 0.01);
    EXPECT_NEAR(points[GridSteps].toObject()["frequency"].toDouble(), 24000.0, 0.01);
    // Only a strictly higher level moves the peak, so the first of equal maxima wins.
    int peak = 0;
    for (int i = 1; i < GridPoints; ++i) {
        if (points[i].toObject()["level"].toDouble() > points[peak].toObject()["level"].toDouble())
            peak = i;
    }
    // 1 kHz sits at grid index 273, as the EQ grid test also checks.
    EXPECT_EQ(peak, 273);  // round(GridIndexOf(1000))
    EXPECT_NEAR(points[peak].toObject()["level"].toDouble(), 12.0, 0.01);

    const CliRun csv = runTool({"curve", "--group", "0", "--preset", preset, "--csv"});
    ASSERT_EQ(csv.status, cli::kExitOk);
    // CSV has a header row and then one row per grid point, with frequencies printed to two
    // decimals.
    const auto rows = lines(csv.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(GridPoints) + 1);
    EXPECT_EQ(rows[0], "frequency_hz,level_db");
    EXPECT_EQ(rows[1].substr(0, 6), "10.00,");
    const CliRun text = runTool({"curve", "--group", "0", "--preset", preset});
    // The plain text form also prints one line per point plus one extra line.
    EXPECT_EQ(lines(text.out).size(), static_cast<std::size_t>(GridPoints) + 1);

    // Microphone 2 (a device group of a shared page) flat: every point 0 dB but for the
    // crossovers at the ends, which the start-up state leaves open.
    const CliRun mic2 = runTool({"curve", "--group", "3", "--preset", preset, "--json"});
    ASSERT_EQ(mic2.status, cli::kExitOk);
    const QJsonArray m = parseJson(mic2.out).object()["points"].toArray();
    EXPECT_NEAR(m[273].toObject()["level"].toDouble(), 0.0, 0.01);
}

// --- usage errors and help --------------------------------------------------------------------

TEST(CliUsage, EveryCommandRefusesBadArgumentsWithStatusTwoBeforeTouchingABox) {
    // A 21-character mode name, used below to show an over-long name is refused.
    const std::string name21(21, 'a');
    // "h" is never looked up: each of these stops before connecting.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frob"},
        {"--bogus", "params"},
        {"params", "extra"},
        {"params", "--csv", "--json"},
        {"--tcp", "h", "params"},
        {"format", "0/11"},
        {"format", "31/0", "1"},
        {"format", "0/165", "1"},
        {"format", "0/11", "x"},
        {"format", "0/8", "1"},   // no parameter there
        {"parse", "0/5", "100"},  // a track bar takes no typed value
        {"parse", "0/12", "abc"},
        {"parse", "0/12"},
        {"preset"},
        {"preset", "show"},
        {"preset", "frob", "x"},
        {"preset", "from-json", "a.json"},
        {"curve"},
        {"curve", "--group", "18", "--preset", "f"},
        {"curve", "--group", "0"},
        {"curve", "--group", "0", "--preset", "f", "--tcp", "h"},
        {"curve", "--group", "0", "--preset", "f", "--csv", "--json"},
        {"eq"},
        {"eq", "import", "f", "--group", "0", "--preset", "a", "--out", "b", "--tcp", "h"},
        {"--tcp", "h", "eq", "import", "f", "--group", "1", "--out", "b"},
        {"download"},
        {"--tcp", "h", "download", "extra"},
        {"--tcp", "h:0", "download"},
        {"--tcp", "h:x", "download"},
        {"--tcp", "h", "--serial", "/dev/x", "download"},
        {"--timeout", "0", "--tcp", "h", "download"},
        {"--timeout", "soon", "--tcp", "h", "download"},
        {"--tcp", "h", "get"},
        {"--tcp", "h", "get", "0/200"},
        {"--tcp", "h", "get", "19/0"},
        {"--tcp", "h", "set"},
        {"--tcp", "h", "set", "0/1"},
        {"--tcp", "h", "set", "19/0=1"},
        {"--tcp", "h", "set", "20/0=1"},
        {"--tcp", "h", "set", "29/5=1"},
        {"--tcp", "h", "set", "0/1=65536"},
        {"--tcp", "h", "set", "0/1=-1"},
        {"--tcp", "h", "set", "0/1=ten"},
        {"--tcp", "h", "set", "0x1E02=1"},
        {"--tcp", "h", "save"},
        {"--tcp", "h", "upload"},
        {"--tcp", "h", "mode"},
        {"--tcp", "h", "mode", "recall", "7"},
        {"--tcp", "h", "mode", "recall"},
        {"--tcp", "h", "mode", "save", "1", name21},
        {"--tcp", "h", "mode", "save", "1", "Caf\xc3\xa9"},
        {"--tcp", "h", "mode", "frob"},
        {"push", "f"},
        {"--tcp", "h", "push", "f", "--hosts", "a"},
        {"push", "f", "--hosts", "a,a:8899"},
        {"push", "f", "--hosts", "a,,b"},
        {"help", "frob"},
    };
    // Every case must exit with the usage status, print nothing on stdout, and name the tool and
    // --help on stderr.
    for (const auto& args : cases) {
        // The arguments are joined only so a failing case can be told apart in the message.
        std::string shown;
        for (const auto& a : args)
            shown += a + " ";
        const CliRun r = runTool(args);
        EXPECT_EQ(r.status, cli::kExitUsage) << shown << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << shown;
        EXPECT_NE(r.err.find("cantovox-cli: "), std::string::npos) << shown;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << shown;
    }
}

TEST(CliUsage, HelpForTheToolAndEveryCommand) {
    // Three spellings of the tool's own help must all succeed and show the usage line and the exit
    // statuses.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}}) {
        const CliRun r = runTool(args);
        EXPECT_EQ(r.status, cli::kExitOk);
        EXPECT_NE(r.out.find("Usage: cantovox-cli [CONNECTION]"), std::string::npos);
        EXPECT_NE(r.out.find("Exit status"), std::string::npos);
    }
    // Each command's --help must mention the command and match "help <command>" exactly.
    for (const std::string& c : cli::commandNames()) {
        const CliRun direct = runTool({c, "--help"});
        EXPECT_EQ(direct.status, cli::kExitOk) << c;
        EXPECT_NE(direct.out.find("Usage: cantovox-cli"), std::string::npos) << c;
        EXPECT_NE(direct.out.find(c), std::string::npos) << c;
        EXPECT_EQ(runTool({"help", c}).out, direct.out) << c;
        // Help wins over missing arguments and does not need a box.
        EXPECT_EQ(runTool({"--tcp", "h", c, "--help"}).status, cli::kExitOk) << c;
    }
}

TEST(CliArgs, AddressesAndTcpTargets) {
    // An address is either decimal group/slot or 0x with exactly four hex digits, and the prefix
    // may be upper case: 30/164 is 30 * 256 + 164 = 0x1EA4.
    EXPECT_EQ(cli::parseDeviceAddress("0/84"), 0x0054);
    EXPECT_EQ(cli::parseDeviceAddress("0x0054"), 0x0054);
    EXPECT_EQ(cli::parseDeviceAddress("0X1e02"), 0x1E02);
    EXPECT_EQ(cli::parseDeviceAddress("30/164"), 0x1EA4);
    // "0xA5" has too few digits, "0x00A5" is slot 165, "0x1F00" is group 31, and "0x12345" has too
    // many digits; the others are malformed.
    for (const char* bad : {"", "0", "0/", "/1", "31/0", "0/165", "0xA5", "0x1F00", "0x00A5", "0x",
                            "0x12345", "-1/0", "0/ 1", "1/2/3", "0x0g00"}) {
        EXPECT_FALSE(cli::parseDeviceAddress(bad).has_value()) << bad;
    }
    // Without a port the target gets 8899. Brackets around an IPv6 host are stripped when parsing
    // and added back by describe().
    EXPECT_EQ(cli::parseTcpTarget("box.local").port, 8899);
    EXPECT_EQ(cli::parseTcpTarget("10.0.0.2:9000").port, 9000);
    EXPECT_EQ(cli::parseTcpTarget("[::1]:9000").host.toStdString(), "::1");
    EXPECT_EQ(cli::parseTcpTarget("::1").describe(), "[::1]:8899");
}

}  // namespace
}  // namespace cantovox::test
