// cantovox-cli against virtual boxes, whole commands as a user runs them (in-process runCli):
//   - push of one preset to 1 and to 20 boxes on loopback, at the designed pacing and fast;
//     the point is that 20 boxes take hardly longer than one (one link per host, one loop);
//   - download and upload to one box over TCP and a pseudo-terminal, paced and fast.
// The boxes run on a thread of their own, as they would be elsewhere; the tool runs on the
// main thread's event loop. Real time throughout.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_app.h"
#include "box/box_server.h"
#include "box/virtual_box.h"
#include "cli/cli_app.h"
#include "presets/preset_file.h"

namespace cantovox {
namespace {

// Virtual boxes served from a thread of their own, over TCP or a pseudo-terminal.
class BoxFarm {
  public:
    BoxFarm(int count, bool pty) {
        anchor_ = new QObject;
        anchor_->moveToThread(&thread_);
        thread_.start();
        QMetaObject::invokeMethod(
            anchor_,
            [this, count, pty] {
                for (int i = 0; i < count; ++i) {
                    boxes_.push_back(
                        std::make_unique<box::VirtualBox>(box::BoxMemory::seeded(300 + i)));
                    if (pty) {
                        auto p = std::make_unique<box::BoxPty>(*boxes_.back());
                        p->open();
                        targets_.push_back({"--serial", p->path().toStdString()});
                        ptys_.push_back(std::move(p));
                    } else {
                        auto s = std::make_unique<box::BoxTcpServer>(*boxes_.back());
                        s->listen();
                        targets_.push_back({"--tcp", "127.0.0.1:" + std::to_string(s->port())});
                        servers_.push_back(std::move(s));
                    }
                }
            },
            Qt::BlockingQueuedConnection);
    }
    ~BoxFarm() {
        QMetaObject::invokeMethod(
            anchor_,
            [this] {
                servers_.clear();
                ptys_.clear();
                boxes_.clear();
                delete anchor_;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    // The CONNECTION arguments of box i.
    const std::vector<std::string>& target(int i) const { return targets_[i]; }
    std::string hosts() const {
        std::string h;
        for (const auto& t : targets_)
            h += (h.empty() ? "" : ",") + t[1];
        return h;
    }

  private:
    QThread thread_;
    QObject* anchor_ = nullptr;
    std::vector<std::unique_ptr<box::VirtualBox>> boxes_;
    std::vector<std::unique_ptr<box::BoxTcpServer>> servers_;
    std::vector<std::unique_ptr<box::BoxPty>> ptys_;
    std::vector<std::vector<std::string>> targets_;
};

std::string presetFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("venue.Nddt"));
    QString error;
    WritePresetBytes(path, BuildPresetText(box::BoxMemory::seeded(7).params()), &error);
    return path.toStdString();
}

bool runCli(benchmark::State& state, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli::CliIo io{out, err, false};
    const int status = cli::runCli(args, io);
    if (status != cli::kExitOk) {
        state.SkipWithError(err.str().c_str());
        return false;
    }
    return true;
}

void BM_CliPush(benchmark::State& state) {
    ensureApp();
    const int boxes = static_cast<int>(state.range(0));
    const bool fast = state.range(1) != 0;
    QTemporaryDir dir;
    const std::string file = presetFile(dir);
    const BoxFarm farm(boxes, false);
    std::vector<std::string> args;
    if (fast)
        args.push_back("--fast");
    args.insert(args.end(), {"push", file, "--hosts", farm.hosts()});
    for (auto _ : state) {
        if (!runCli(state, args))
            break;
    }
    state.counters["boxes"] = boxes;
}
BENCHMARK(BM_CliPush)
    ->ArgNames({"boxes", "fast"})
    ->Args({1, 0})
    ->Args({20, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CliPush)
    ->ArgNames({"boxes", "fast"})
    ->Args({1, 1})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// command 0 download, 1 upload (which downloads first); line 0 TCP, 1 pseudo-terminal.
void BM_CliCommand(benchmark::State& state) {
    ensureApp();
    const bool upload = state.range(0) != 0;
    const bool pty = state.range(1) != 0;
    const bool fast = state.range(2) != 0;
    QTemporaryDir dir;
    const std::string file = presetFile(dir);
    const BoxFarm farm(1, pty);
    std::vector<std::string> args = farm.target(0);
    if (fast)
        args.push_back("--fast");
    if (upload)
        args.insert(args.end(), {"upload", file});
    else
        args.push_back("download");
    for (auto _ : state) {
        if (!runCli(state, args))
            break;
    }
}
BENCHMARK(BM_CliCommand)
    ->ArgNames({"upload", "pty", "fast"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CliCommand)
    ->ArgNames({"upload", "pty", "fast"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace cantovox
