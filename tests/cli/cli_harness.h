#pragma once
// Running cantovox-cli in the test process: the same runCli() the executable calls, writing
// into strings. Commands that talk to a box run the event loop, which also serves the
// virtual box of the test (a TCP server or a pseudo-terminal in this process).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "box/box_server.h"
#include "box/virtual_box.h"
#include "cli/cli_app.h"
#include "cli/cli_model.h"
#include "presets/preset_file.h"
#include "support/qt_wait.h"

namespace cantovox::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline CliRun runTool(const std::vector<std::string>& args) {
    ensureCoreApp();
    std::ostringstream out;
    std::ostringstream err;
    cli::CliIo io{out, err, false};
    CliRun r;
    r.status = cli::runCli(args, io);
    r.out = out.str();
    r.err = err.str();
    return r;
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// How the tool reaches the virtual box.
enum class Line { Tcp, Pty };

inline const char* lineName(Line l) {
    return l == Line::Tcp ? "TCP" : "PTY";
}

// A virtual box served in this process over TCP on loopback or on a pseudo-terminal.
class BoxRig {
  public:
    explicit BoxRig(Line line, box::BoxMemory memory = box::BoxMemory::seeded(5))
        : box(std::move(memory)), line_(line) {
        ensureCoreApp();
        if (line == Line::Tcp) {
            tcp = std::make_unique<box::BoxTcpServer>(box);
            EXPECT_TRUE(tcp->listen());
        } else {
            pty = std::make_unique<box::BoxPty>(box);
            EXPECT_TRUE(pty->open()) << pty->errorString().toStdString();
        }
    }

    // The CONNECTION arguments that reach this box.
    std::vector<std::string> connection() const {
        if (line_ == Line::Tcp)
            return {"--tcp", "127.0.0.1:" + std::to_string(tcp->port())};
        return {"--serial", pty->path().toStdString()};
    }

    // The tool in fast mode against this box.
    CliRun run(const std::vector<std::string>& args) const {
        return runTool(connection() + std::vector<std::string>{"--fast"} + args);
    }

    box::VirtualBox box;
    std::unique_ptr<box::BoxTcpServer> tcp;
    std::unique_ptr<box::BoxPty> pty;

  private:
    Line line_;
};

// Files of one test.
class TempFiles {
  public:
    std::string path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string p = path(name);
        QFile f(QString::fromStdString(p));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return p;
    }
    static std::string read(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().toStdString();
    }

  private:
    QTemporaryDir dir_;
};

// The text of a preset file from plain lines (scrambled, CR LF).
inline std::string scrambledFile(const std::vector<std::string>& plainLines) {
    std::string text;
    for (const std::string& line : plainLines)
        text += ScrambleLine(line) + "\r\n";
    return text;
}

// The store as the program (and the tool) has it after start-up.
inline ParamTable startupStore() {
    ModelContext m;
    cli::initStartupModel(m);
    return m.ParamStore;
}

}  // namespace cantovox::test
