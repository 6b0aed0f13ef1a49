// The tool's CSV exports: the register map beside its JSON form.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "cli_harness.h"

namespace cantovox::test {
namespace {

// The fields of one CSV line (quoted fields with doubled quotes; no line breaks in fields).
std::vector<std::string> csvFields(const std::string& line) {
    // Starts with one empty field, so an empty line yields one field and a trailing comma adds an
    // empty last field. For example, a,"b,c" yields the two fields a and b,c.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote character and skips its partner. A
            // lone quote only ends the quoted part, so text after it joins the same field.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Turns a JSON cell into the text its CSV field must equal: null becomes empty, a number is
// compared as the text of its toInt value, and anything else as its string.
std::string text(const QJsonValue& v) {
    if (v.isNull())
        return {};
    if (v.isDouble())
        return std::to_string(v.toInt());
    return v.toString().toStdString();
}

TEST(CliParamsCsv, HasTheColumnsAndRowsOfTheJsonForm) {
    const CliRun json = runTool({"params", "--json"});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
    // Checked to be above 1000 rows before any comparison, so a near-empty map cannot pass by
    // matching a near-empty CSV.
    ASSERT_GT(rows.size(), 1000);

    const CliRun csv = runTool({"params", "--csv"});
    ASSERT_EQ(csv.status, cli::kExitOk) << csv.err;
    std::istringstream in(csv.out);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const std::vector<std::string> header = csvFields(line);
    // The header is split with the same parser as the rows, so its fourteen names double as the
    // keys looked up in each JSON row.
    ASSERT_EQ(header.size(), 14u);
    EXPECT_EQ(line,
              "address,hex,group,slot,control,pane,class,labelZh,labelEn,parameter,codec,items,"
              "min,max");
    int n = 0;
    int quotedRows = 0;
    while (std::getline(in, line)) {
        // Guards the rows index before it is read, so extra CSV lines fail here instead of reading
        // past the JSON array.
        ASSERT_LT(n, rows.size());
        const std::vector<std::string> fields = csvFields(line);
        ASSERT_EQ(fields.size(), header.size()) << line;
        quotedRows += line.find('"') != std::string::npos;
        const QJsonObject row = rows[n].toObject();
        for (std::size_t c = 0; c < header.size(); ++c) {
            // Fields are matched by header name, so the CSV must keep the JSON's row order while
            // its columns follow the header.
            ASSERT_EQ(fields[c], text(row[QString::fromStdString(header[c])]))
                << header[c] << " of " << line;
        }
        ++n;
    }
    EXPECT_EQ(n, rows.size());
    EXPECT_GT(quotedRows, 0);  // labels with commas or blanks at the ends are quoted

    // Asking for both output forms at once is refused as a usage error.
    EXPECT_EQ(runTool({"params", "--csv", "--json"}).status, cli::kExitUsage);
}

}  // namespace
}  // namespace cantovox::test
