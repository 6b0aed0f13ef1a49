// Preset files: scrambling, the file layout, the checks of loading and their messages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <limits>
#include <string>
#include <vector>

#include "model/group_tables.h"
#include "presets/preset_file.h"

namespace cantovox {
namespace {

// count adds both kinds of message, so a test can demand exactly one report per failed load or
// none at all.
struct RecordingMessages : LocalizedMessages {
    std::vector<std::pair<QString, QString>> localized;
    std::vector<QString> errors;
    void ShowLocalizedMessage(const QString& chinese, const QString& english) override {
        localized.emplace_back(chinese, english);
    }
    void ShowErrorReport(const QString& text) override { errors.push_back(text); }
    std::size_t count() const { return localized.size() + errors.size(); }
};

// When store is set, startUpload takes a snapshot of it. This shows what the store held at the
// moment the upload began, not after LoadPresetFile returned.
struct RecordingLink : PresetLoadHooks {
    bool online = false;
    int uploads = 0;
    ParamTable storeAtUpload;
    const ParamTable* store = nullptr;
    bool linkOnline() const override { return online; }
    void startUpload() override {
        ++uploads;
        if (store)
            storeAtUpload = *store;
    }
};

// A file made of these plain lines, each scrambled and ended with CR LF.
std::string fileOf(const std::vector<std::string>& plainLines) {
    std::string out;
    for (const auto& line : plainLines)
        out += ScrambleLine(line) + "\r\n";
    return out;
}

// Splits at each CR LF and unscrambles every line, dereferencing the result directly. It is meant
// only for text from SavePresetFile or fileOf, where every line ends in CR LF and is valid hex.
std::vector<std::string> plainLinesOf(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < file.size()) {
        const std::size_t end = file.find("\r\n", pos);
        lines.push_back(*UnscrambleLine(file.substr(pos, end - pos)));
        pos = end + 2;
    }
    return lines;
}

// Every cell of the store set to a different value, some negative, some past 16 bits.
ParamTable patternedStore() {
    // The formula stays in 0..70000, past 16 bits. Cells where (g + s) is a multiple of 5 are
    // negated, and two cells hold the int32 extremes, so the checksum and line encoding see sign
    // and overflow.
    ParamTable store;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int s = 0; s < kSlotCount; ++s) {
            std::int32_t v = (g * 7919 + s * 104729) % 70001;
            if ((g + s) % 5 == 0)
                v = -v;
            store.set(g, s, v);
        }
    }
    store.set(0, 0, std::numeric_limits<std::int32_t>::max());
    store.set(1, 0, std::numeric_limits<std::int32_t>::min());
    return store;
}

// Each test gets its own temporary folder. writeFile and readFile go through PresetFilePath, which
// adds the .Nddt extension seen in the later folder checks.
class PresetFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString folder() const { return dir.path(); }

    void writeFile(const QString& name, const std::string& bytes) {
        QFile f(PresetFilePath(folder(), name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string readFile(const QString& name) {
        QFile f(PresetFilePath(folder(), name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll().toStdString();
    }

    QTemporaryDir dir;
    RecordingMessages messages;
    RecordingLink link;
};

TEST(ScrambleLine, XorsEachCharacterWithTheLineKeyFromTheLineStart) {
    // 'W' 0x57 ^ 5C = 0B, '5' 0x35 ^ E3 = D6, ' ' 0x20 ^ 19 = 39, '2' 0x32 ^ A7 = 95,
    // '0' 0x30 ^ 0B = 3B
    EXPECT_EQ(ScrambleLine("W5 20"), "0BD639953B");
    // Nine characters: the ninth uses LineKey[0] again ('7' 0x37 ^ 5C = 6B).
    EXPECT_EQ(ScrambleLine("Tolvu 167"), "088C75D17E4EE50E6B");
    // An empty line scrambles to an empty hex string and so still takes one CR LF line in a file.
    EXPECT_EQ(ScrambleLine(""), "");
}

TEST(UnscrambleLine, ReadsEitherCaseIgnoresAnOddLastCharacterAndRejectsNonHex) {
    EXPECT_EQ(UnscrambleLine("0BD639953B"), "W5 20");
    EXPECT_EQ(UnscrambleLine("0bd639953b"), "W5 20");
    // The lone trailing '7' is not a full hex pair and is dropped. For the same reason "0" decodes
    // to the empty line.
    EXPECT_EQ(UnscrambleLine("0BD639953B7"), "W5 20");
    EXPECT_EQ(UnscrambleLine("0"), "");
    EXPECT_EQ(UnscrambleLine("0BD6G9953B"), std::nullopt);
    EXPECT_EQ(UnscrambleLine("0BD6 9953B"), std::nullopt);
    EXPECT_EQ(UnscrambleLine("-1"), std::nullopt);

    // Every byte at every key position survives the round trip.
    std::string all;
    // Builds 768 bytes as i % 256 ^ i / 256. Each byte value then appears once in each 256-byte
    // run, at shifted positions, so every value meets every key position.
    for (int i = 0; i < 256 * 3; ++i)
        all += static_cast<char>(i % 256 ^ i / 256);
    EXPECT_EQ(UnscrambleLine(ScrambleLine(all)), all);
}

// The checksum is 256 minus the low byte of the sum, kept to 0..255 and given the sum's sign. For
// example, 300 has low byte 44, giving 256 - 44 = 212; -1 gives -255. A low byte of 0 gives 0
// whatever the sign.
TEST(PresetChecksum, IsTheTwosComplementOfTheLowByteWithTheSignOfTheSum) {
    const struct {
        std::int32_t sum;
        std::int32_t checksum;
    } cases[] = {
        {0, 0},
        {300, 212},
        {255, 1},
        {256, 0},
        {-1, -255},
        {-2, -254},
        {std::numeric_limits<std::int32_t>::max(), 1},
        // (0x7FFF0000 ^ 0xFFFF) + 1 wraps to the smallest integer, whose remainder is 0.
        {0x7FFF0000, 0},
        {std::numeric_limits<std::int32_t>::min(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PresetChecksum(c.sum), c.checksum) << c.sum;
    }
}

TEST_F(PresetFileTest, SmallFixtureLoadsByteForByte) {
    // W5 20 / Tolvu 167 / one record (0x0054 ^ 2 = 86, 120 ^ 2 = 122) / Intoal: 3 /
    // CCCCK: 136 (((120 ^ 0xFFFF) + 1) rem 256)
    const std::string fixture =
        "0BD639953B\r\n"
        "088C75D17E4EE50E6B\r\n"
        "64D53996395C\r\n"
        "158D6DC86A02EE186F\r\n"
        "1FA05AE44054F4096FD5\r\n";
    // Saving a single record must give these exact bytes, which pins the layout independently of
    // the loader.
    EXPECT_EQ(BuildPresetText(std::vector<PresetRecord>{{0x0054, 120}}), fixture);

    writeFile("fixture", fixture);
    ParamTable store;
    // Loading into an empty store writes only the one cell in the file, group 0 slot 84.
    EXPECT_EQ(LoadPresetFile(store, folder(), "fixture", messages, link), PresetStatus::Ok);
    EXPECT_EQ(messages.count(), 0u);
    ParamTable expected;
    expected.set(0, 84, 120);
    EXPECT_EQ(store, expected);
}

TEST_F(PresetFileTest, FullStoreRoundTripIsByteExact) {
    const ParamTable original = patternedStore();
    ASSERT_EQ(SavePresetFile(original, folder(), "full", messages), PresetStatus::Ok);
    const std::string first = readFile("full");

    // 1,187 lines, every one ending in CR LF, nothing but upper-case hex digits in between.
    std::size_t crlf = 0;
    // Walks the saved text byte by byte. Each CR must be followed by LF, and everything else must
    // be an upper-case hex digit.
    for (std::size_t i = 0; i < first.size(); ++i) {
        const char c = first[i];
        if (c == '\r') {
            ASSERT_EQ(first[i + 1], '\n');
            ++crlf;
            ++i;
        } else {
            ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << i;
        }
    }
    EXPECT_EQ(crlf, static_cast<std::size_t>(kPresetLineCount));
    EXPECT_EQ(crlf, 1187u);
    EXPECT_EQ(first.substr(first.size() - 2), "\r\n");

    const auto plain = plainLinesOf(first);
    ASSERT_EQ(plain.size(), 1187u);
    EXPECT_EQ(plain[0], "W5 20");
    EXPECT_EQ(plain[1], "Tolvu 167");
    // Each record's address and value are XORed with their own line index, here 2 for the first
    // record.
    EXPECT_EQ(plain[2], std::to_string(0 ^ 2) + " " + std::to_string(original.at(0, 0) ^ 2));
    // The count line holds the number of lines before it: two headers plus 1,183 records.
    EXPECT_EQ(plain[1185], "Intoal: 1185");
    EXPECT_EQ(plain[1186].rfind("CCCCK: ", 0), 0u);
    // The last record is the cell after group 19's (empty) parameters: 0x1300 ^ 1184.
    EXPECT_EQ(plain[1184],
              std::to_string(0x1300 ^ 1184) + " " + std::to_string(original.at(19, 0) ^ 1184));

    // Saving the same store again gives the same bytes.
    ASSERT_EQ(SavePresetFile(original, folder(), "again", messages), PresetStatus::Ok);
    EXPECT_EQ(readFile("again"), first);

    // Load into a store that differs in every loaded cell; save; same bytes.
    ParamTable loaded = original;
    // Every cell of the loaded groups is first set to 4242, so a cell the load failed to restore
    // shows up.
    for (int g = 0; g < kPresetFirstSkippedGroup; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            loaded.set(g, s, 4242);
    }
    ASSERT_EQ(LoadPresetFile(loaded, folder(), "full", messages, link), PresetStatus::Ok);
    for (int g = 0; g < kPresetFirstSkippedGroup; ++g) {
        // A group's records run from slot 0 through slot GroupSize inclusive, one cell past its
        // parameters, and all of them come back.
        for (int s = 0; s <= GroupSize[static_cast<std::size_t>(g)]; ++s) {
            ASSERT_EQ(loaded.at(g, s), original.at(g, s)) << g << "/" << s;
        }
        // Cells past the one after the parameters are not in the file.
        EXPECT_EQ(loaded.at(g, GroupSize[static_cast<std::size_t>(g)] + 1), 4242) << g;
    }
    ASSERT_EQ(SavePresetFile(loaded, folder(), "full", messages), PresetStatus::Ok);
    EXPECT_EQ(readFile("full"), first);
    EXPECT_EQ(messages.count(), 0u);
}

// Groups 18 and 19 are written and summed into the checksum, but loading leaves those cells as
// they were.
TEST_F(PresetFileTest, SystemVolumesAndCommandsCountInTheChecksumButAreNeverLoaded) {
    ParamTable source = patternedStore();
    ParamTable target;
    for (int g = 18; g <= 19; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            target.set(g, s, 7);
    }
    ASSERT_EQ(SavePresetFile(source, folder(), "p", messages), PresetStatus::Ok);

    // Changing a group 18 value breaks the checksum: it is counted.
    auto plain = plainLinesOf(readFile("p"));
    // Groups 0 to 17 hold 1,174 records, so group 18 slot 6 is record 1,180 on line 1,182.
    const int line = 1182;
    // Guard: the chosen line must really hold group 18 slot 6 before its value is changed.
    ASSERT_EQ(std::stoi(plain[line].substr(0, plain[line].find(' '))) ^ line, 0x1206);
    // Raising the value by one, re-XORed with the line index, keeps the line valid but makes the
    // sum disagree. The load must then fail with the target unchanged, which shows every check
    // runs before any write.
    plain[line] =
        std::to_string(0x1206 ^ line) + " " + std::to_string((source.at(18, 6) + 1) ^ line);
    writeFile("changed", fileOf(plain));
    const ParamTable before = target;
    EXPECT_EQ(LoadPresetFile(target, folder(), "changed", messages, link), PresetStatus::Corrupted);
    EXPECT_EQ(target, before);

    ASSERT_EQ(LoadPresetFile(target, folder(), "p", messages, link), PresetStatus::Ok);
    for (int g = 18; g <= 19; ++g) {
        for (int s = 0; s < kSlotCount; ++s)
            ASSERT_EQ(target.at(g, s), 7) << g << "/" << s;
    }
}

TEST_F(PresetFileTest, RecordsOutsideTheLoadedCellsAreIgnored) {
    // BuildPresetText gives these records a matching count and checksum, so only the address
    // filter is under test. Negative addresses, slot 0xA5 and beyond, group 0x00FF, groups 18 and
    // up, and values above 16 bits are skipped without a message. 0x11A4 (group 17 slot 164) and
    // 0x0554 are stored.
    const std::vector<PresetRecord> records = {
        {0x0000, 11},
        {-1, 12},
        {-256, 13},
        {-300, 14},
        {0x11A4, 15},
        {0x11A5, 16},
        {0x00FF, 17},
        {0x1200, 18},
        {0x1300, 19},
        {0x1E02, 20},
        {0x1F00, 21},
        {0x10000, 22},
        {std::numeric_limits<std::int32_t>::max(), 23},
        {std::numeric_limits<std::int32_t>::min(), 24},
        {0x0554, -25},
    };
    writeFile("odd", BuildPresetText(records));
    ParamTable store;
    EXPECT_EQ(LoadPresetFile(store, folder(), "odd", messages, link), PresetStatus::Ok);
    ParamTable expected;
    expected.set(0, 0, 11);
    expected.set(17, 164, 15);
    expected.set(5, 84, -25);
    EXPECT_EQ(store, expected);
    EXPECT_EQ(messages.count(), 0u);
}

// Each check of loading, on a small file: the message, and a store left exactly as it was.
TEST_F(PresetFileTest, EveryFailedCheckReportsOnceAndLeavesTheStoreAlone) {
    // The lines decode as 86 ^ 2 = 0x54, 122 ^ 2 = 120 and 7 ^ 3 = 4, -4 ^ 3 = -1. The count line
    // says 4 because two headers and two records come before it.
    const std::vector<std::string> good = {"W5 20", "Tolvu 167", "86 122",
                                           "7 -4",  "Intoal: 4", "CCCCK: 137"};
    // The records are 0x0054 = 120 (86 ^ 2, 122 ^ 2) and 4 = -1 (7 ^ 3, -4 ^ 3): sum 119.
    ASSERT_EQ(PresetChecksum(120 + (-4 ^ 3)), 137);
    // Each helper edits one line of a copy of the good file, so every case breaks exactly one
    // thing.
    auto with = [&](int line, std::string text) {
        auto lines = good;
        lines[static_cast<std::size_t>(line)] = std::move(text);
        return fileOf(lines);
    };
    auto without = [&](int line) {
        auto lines = good;
        lines.erase(lines.begin() + line);
        return fileOf(lines);
    };
    const LocalizedText formatError{"文件格式错误!", "File format error!"};
    const LocalizedText corrupted{"数据文件损坏!", "Data file is corrupted!"};
    // A default-constructed LocalizedText is used for cases that show no localized message.
    const LocalizedText none;

    struct Case {
        const char* what;
        std::string bytes;
        PresetStatus status;
        LocalizedText message;
    };
    // Only field 1 of each header is compared. A changed address still loads because the checksum
    // sums values alone: 8 ^ 3 = 0x000B lands in group 0 slot 11. Parse failures such as a
    // trailing empty line, a missing field, a bad digit or a value past 32 bits give
    // ConversionError, not Corrupted.
    const Case cases[] = {
        {"the good file", fileOf(good), PresetStatus::Ok, none},
        {"field 0 of the headers is not compared", with(0, "X 20"), PresetStatus::Ok, none},
        {"another model code", with(0, "W5 21"), PresetStatus::FormatError, formatError},
        {"another brand code", with(1, "Tolvu 166"), PresetStatus::FormatError, formatError},
        {"an empty file", "", PresetStatus::FormatError, formatError},
        {"one header line only", fileOf({"W5 20"}), PresetStatus::FormatError, formatError},
        {"a record deleted", without(3), PresetStatus::Corrupted, corrupted},
        {"the count line off by one", with(4, "Intoal: 5"), PresetStatus::Corrupted, corrupted},
        {"a value changed", with(3, "7 -5"), PresetStatus::Corrupted, corrupted},
        {"an address changed still counts", with(3, "8 -4"), PresetStatus::Ok, none},
        {"a checksum changed", with(5, "CCCCK: 138"), PresetStatus::Corrupted, corrupted},
        {"no records, count and sum agree", fileOf({"W5 20", "Tolvu 167", "Intoal: 2", "CCCCK: 0"}),
         PresetStatus::Ok, none},
        {"an extra empty line at the end", fileOf(good) + "\r\n", PresetStatus::ConversionError,
         none},
        {"a header without field 1", with(0, "W520"), PresetStatus::ConversionError, none},
        {"a record without field 1", with(2, "86"), PresetStatus::ConversionError, none},
        {"a value that is not a number", with(2, "86 12x"), PresetStatus::ConversionError, none},
        {"a value past 32 bits", with(2, "86 4294967418"), PresetStatus::ConversionError, none},
        {"an empty field", with(2, "86  122"), PresetStatus::ConversionError, none},
        {"a pair that is not hexadecimal", fileOf(good) + "0BD6Z9\r\n",
         PresetStatus::ConversionError, none},
    };
    const ParamTable original = patternedStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("case", c.bytes);
        ParamTable store = original;
        RecordingMessages shown;
        // The link is reset and put online before each case. That way a successful load must start
        // exactly one upload, and a failed one none.
        link = RecordingLink{};
        link.online = true;
        EXPECT_EQ(LoadPresetFile(store, folder(), "case", shown, link), c.status);
        if (c.status == PresetStatus::Ok) {
            EXPECT_EQ(shown.count(), 0u);
            EXPECT_EQ(link.uploads, 1);
            continue;
        }
        EXPECT_EQ(store, original);
        EXPECT_EQ(link.uploads, 0);
        ASSERT_EQ(shown.count(), 1u);
        // Conversion errors go to ShowErrorReport with free text. The other failures use one fixed
        // localized pair, which is compared exactly.
        if (c.status == PresetStatus::ConversionError) {
            EXPECT_FALSE(shown.errors[0].isEmpty());
        } else {
            EXPECT_EQ(shown.localized[0].first, c.message.chinese);
            EXPECT_EQ(shown.localized[0].second, c.message.english);
        }
    }
}

// A missing file, a folder carrying the file's name, and an empty name each report NotFound with
// one localized message. The store is left as it was.
TEST_F(PresetFileTest, AFileThatCannotBeOpenedIsNotFound) {
    ParamTable store = patternedStore();
    const ParamTable before = store;
    ASSERT_TRUE(QDir(folder()).mkdir("folder.Nddt"));
    for (const char* name : {"missing", "folder", ""}) {
        RecordingMessages shown;
        EXPECT_EQ(LoadPresetFile(store, folder(), name, shown, link), PresetStatus::NotFound);
        ASSERT_EQ(shown.localized.size(), 1u) << name;
        EXPECT_EQ(shown.localized[0].first, "文件不存在");
        EXPECT_EQ(shown.localized[0].second, "File not find!");
    }
    EXPECT_EQ(store, before);
}

TEST_F(PresetFileTest, ReaderAcceptsLineFeedsLowerCaseAndStrayCharacters) {
    // LF alone, lower-case digits, an odd trailing character, and text between a CR and
    // its LF (which is not part of the line).
    std::string bytes;
    bytes += "0bd639953b\n";
    bytes += "088C75D17E4EE50E6B7\n";
    // The FFFF between CR and LF is thrown away, so this line decodes as though it ended at the
    // CR.
    bytes += "64D53996395C\rFFFF\n";
    bytes += "158d6dc86a02ee186f\r\n";
    bytes += "1FA05AE44054F4096FD5";  // no line end after the last line
    writeFile("loose", bytes);
    ParamTable store;
    EXPECT_EQ(LoadPresetFile(store, folder(), "loose", messages, link), PresetStatus::Ok);
    EXPECT_EQ(store.at(0, 84), 120);
    EXPECT_EQ(messages.count(), 0u);
}

// Sum -1 gives a checksum of -255, written with its minus sign, and the loader accepts it.
TEST_F(PresetFileTest, NegativeSumsGiveANegativeChecksumThatLoads) {
    ParamTable store;
    store.set(0, 1, -1);
    ASSERT_EQ(SavePresetFile(store, folder(), "neg", messages), PresetStatus::Ok);
    const auto plain = plainLinesOf(readFile("neg"));
    EXPECT_EQ(plain.back(), "CCCCK: -255");

    ParamTable loaded;
    loaded.set(0, 1, 5);
    EXPECT_EQ(LoadPresetFile(loaded, folder(), "neg", messages, link), PresetStatus::Ok);
    EXPECT_EQ(loaded.at(0, 1), -1);
}

// Offline, nothing is uploaded. Online, exactly one upload starts. The store is cleared in
// between, so the snapshot's match with the source proves the second load had already written the
// store when the upload began.
TEST_F(PresetFileTest, UploadStartsOnlyWhileOnlineAndAfterTheStoreIsWritten) {
    ParamTable source = patternedStore();
    ASSERT_EQ(SavePresetFile(source, folder(), "p", messages), PresetStatus::Ok);

    ParamTable store;
    link.store = &store;
    EXPECT_EQ(LoadPresetFile(store, folder(), "p", messages, link), PresetStatus::Ok);
    EXPECT_EQ(link.uploads, 0);

    link.online = true;
    store.clear();
    EXPECT_EQ(LoadPresetFile(store, folder(), "p", messages, link), PresetStatus::Ok);
    EXPECT_EQ(link.uploads, 1);
    EXPECT_EQ(link.storeAtUpload.at(2, 50), source.at(2, 50));
}

// A save into a folder that does not exist fails with CannotCreate. The one error names the file
// path, and the folder is not created.
TEST_F(PresetFileTest, ASaveThatCannotCreateItsFileNamesItAndWritesNothing) {
    const QString missing = folder() + "/no such folder";
    EXPECT_EQ(SavePresetFile(patternedStore(), missing, "p", messages), PresetStatus::CannotCreate);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_TRUE(messages.errors[0].contains("no such folder/p.Nddt"))
        << messages.errors[0].toStdString();
    EXPECT_FALSE(QDir(missing).exists());

    // A folder standing where the file should be: the save fails and the folder stays.
    ASSERT_TRUE(QDir(folder()).mkdir("taken.Nddt"));
    // A folder in the file's place also gives CannotCreate and is left in place.
    EXPECT_EQ(SavePresetFile(patternedStore(), folder(), "taken", messages),
              PresetStatus::CannotCreate);
    EXPECT_TRUE(QDir(folder() + "/taken.Nddt").exists());
}

// A 100,000-byte old file is replaced by the new text alone, with no leftover tail. Its
// permissions are kept, and no other file, hidden or not, remains in the folder.
TEST_F(PresetFileTest, SaveReplacesALongerFileWholeAndLeavesNoTemporaryFiles) {
    writeFile("p", std::string(100000, 'A'));
    const auto permissions = QFileInfo(PresetFilePath(folder(), "p")).permissions();
    ParamTable store;
    ASSERT_EQ(SavePresetFile(store, folder(), "p", messages), PresetStatus::Ok);
    EXPECT_EQ(readFile("p"), BuildPresetText(store));
    EXPECT_EQ(QFileInfo(PresetFilePath(folder(), "p")).permissions(), permissions);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.Nddt"});
}

// A file one byte past kPresetMaxFileBytes is refused as Corrupted before any of it reaches the
// store.
TEST_F(PresetFileTest, OversizedFilesAreNotRead) {
    std::string big = fileOf({"W5 20", "Tolvu 167"});
    big.resize(static_cast<std::size_t>(kPresetMaxFileBytes) + 1, '0');
    writeFile("big", big);
    ParamTable store;
    EXPECT_EQ(LoadPresetFile(store, folder(), "big", messages, link), PresetStatus::Corrupted);
    EXPECT_EQ(store, ParamTable{});
}

}  // namespace
}  // namespace cantovox
