// File names as bytes and messages that name the real problem: what the tool writes is the
// name it was given, what it says about an argument stays one readable line.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "cli_harness.h"

namespace cantovox::test {
namespace {

// True for any entry stat can reach, whatever its kind.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Lists the raw byte names of a folder without the dot entries; a folder that cannot be opened
// gives an empty set.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                names.insert(n);
        }
        ::closedir(d);
    }
    return names;
}

// One record; the show check below looks for 0x0503, group 5 and slot 3 in one address.
const std::string kRecords = R"({"records": [{"group": 5, "slot": 3, "value": 7}]})";

TEST(CliFileNames, NamesThatAreNotUtf8PassThroughUnchanged) {
    TempFiles files;
    // An empty name gives the temporary folder's own path.
    const std::string folder = files.path("");
    const std::string json = files.write("r.json", kRecords);
    // Latin-1 "Büro", a lone continuation byte and an invalid lead byte.
    const std::string name = "B\xFCro\x80\xFF.Nddt";
    const std::string path = folder + "/" + name;

    const CliRun made = runTool({"preset", "from-json", json, path});
    ASSERT_EQ(made.status, cli::kExitOk) << made.err;
    EXPECT_TRUE(exists(path));
    // Exactly the two files must be present, so the preset was written under the given bytes and
    // not under some re-encoded name beside it.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"r.json", name}));

    const CliRun shown = runTool({"preset", "show", path});
    EXPECT_EQ(shown.status, cli::kExitOk) << shown.err;
    EXPECT_NE(shown.out.find("0x0503"), std::string::npos) << shown.out;

    // A save from the box too.
    BoxRig rig(Line::Tcp);
    // A second non-UTF-8 name, this time written by a save that reads from the box.
    const std::string saved = folder + "/saved\xE9.Nddt";
    const CliRun save = rig.run({"save", saved});
    ASSERT_EQ(save.status, cli::kExitOk) << save.err;
    EXPECT_EQ(runTool({"preset", "show", saved}).status, cli::kExitOk);

    // In messages such a name is shown with its bytes escaped.
    const CliRun missing = runTool({"preset", "show", folder + "/gone\xFF.Nddt"});
    EXPECT_EQ(missing.status, cli::kExitFile);
    EXPECT_NE(missing.err.find("File not find!"), std::string::npos);
    // The escape appears as the four characters backslash, x, F, F in the message text.
    EXPECT_NE(missing.err.find("gone\\xFF.Nddt"), std::string::npos) << missing.err;
}

TEST(CliMessages, NameTheRealProblem) {
    TempFiles files;
    const std::string json = files.write("r.json", kRecords);
    const std::string preset = files.path("p.Nddt");
    ASSERT_EQ(runTool({"preset", "from-json", json, preset}).status, cli::kExitOk);
    // A file past the size limit (sparse: no 16 MiB written).
    const std::string huge = files.path("huge.Nddt");
    // Growing the one-byte file to 16 MiB plus one byte puts it one byte past the limit without
    // writing the data.
    ASSERT_EQ(::truncate(files.write("huge.Nddt", "x").c_str(), 16 * 1024 * 1024 + 1), 0);
    const std::string longNumber(100'000, '7');

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
        std::string notSays;
    };
    // Each case gives its exit status, a piece the message must contain and one it must not; get's
    // argument is "0/" plus 100000 digits, hence 100002 bytes.
    const Case cases[] = {
        {{"preset", "show", huge}, cli::kExitFile, "16 MiB", "corrupted"},
        {{"format", "0/11", "99999999999"}, cli::kExitUsage, "outside", "not a whole number"},
        {{"format", "0/11", "12x"}, cli::kExitUsage, "not a raw value (a whole number)", ""},
        {{"push", preset, "--hosts", "127.0.0.1:8899,127.0.0.1:99999"},
         cli::kExitUsage,
         "--hosts: '99999' is not a port number",
         "--tcp"},
        {{"--tcp", "127.0.0.1:99999", "download"}, cli::kExitUsage, "--tcp: '99999'", ""},
        {{"format", "0/11", longNumber}, cli::kExitUsage, "(100000 bytes)", longNumber},
        {{"get", "0/" + longNumber}, cli::kExitUsage, "(100002 bytes)", longNumber},
    };
    for (const Case& c : cases) {
        const CliRun r = runTool(c.args);
        // Failure labels keep only 20 bytes of the second argument, so the long-number cases do
        // not flood the test output.
        const std::string what = c.args[0] + " " + c.args[1].substr(0, 20);
        EXPECT_EQ(r.status, c.status) << what << ": " << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << what << ": " << r.err.substr(0, 300);
        if (!c.notSays.empty()) {
            EXPECT_EQ(r.err.find(c.notSays), std::string::npos) << what;
        }
        // The 2000-byte bound holds even for 100000-byte arguments, so a message can never repeat
        // such an argument whole.
        EXPECT_LT(r.err.size(), 2000u) << what;
    }
}

}  // namespace
}  // namespace cantovox::test
