#pragma once
// A PulseAudio daemon of the test's own: a null sink whose monitor is remapped into two
// inputs ("other_mic", then "test_mic", the server's default input), on a private socket in
// a temporary folder, so that tests never meet another sound server. Tones played into the
// null sink come back through the inputs: the real capture path without a sound card.
//
// As root (CI) the daemon runs in system mode, as the "pulse" user: the folder is opened to
// it (chmod 777). Otherwise it runs as the user, with its runtime folder in the temporary
// folder. Either way it runs in the foreground as a child of the test, which ends it.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace cantovox::test {

class PulseRig {
  public:
    PulseRig();
    ~PulseRig();
    PulseRig(const PulseRig&) = delete;
    PulseRig& operator=(const PulseRig&) = delete;

    bool ok() const { return reason_.empty(); }
    // Why there is no daemon (empty when there is one).
    const std::string& reason() const { return reason_; }
    // "unix:DIR/native"
    QString server() const { return server_; }

    // A sine of `hz` played into the null sink until the process is destroyed; nullptr when
    // it cannot start.
    std::unique_ptr<QProcess> playTone(int hz);

  private:
    bool fail(std::string why);
    bool start();
    bool run(const QString& program, const QStringList& args, QString* output = nullptr);

    QTemporaryDir dir_;
    QString server_;
    QProcessEnvironment env_;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> monitor_;
    std::string reason_;
};

// A process that ends (terminate, then kill) when it is destroyed.
void endProcess(QProcess& p);

}  // namespace cantovox::test
