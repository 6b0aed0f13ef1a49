#pragma once
// AudioCapture: the audio component. It captures the chosen input (the default one unless
// told otherwise) continuously in blocks of NoSamples samples, 8-bit unsigned mono at 48 000
// samples per second, and hands every block, in order, to the block handler.
//
// Capture runs on a thread of its own: opening the input, waiting for the sound server and
// reading the data never hold up the thread that owns this object (the window thread). The
// block handler is called on the capture thread; LatestBlock::offer is made for it.
//
// Start() returns at once. AudioAvailable() is true from construction and becomes false
// when the start fails (no sound server, no input, an input that does not open); started()
// reports the outcome. A failure while running stops capture and emits stopped().
// Destroying the object stops capture.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <memory>
#include <optional>

#include "spectrum/audio_inputs.h"
#include "spectrum/audio_settings.h"
#include "spectrum/block_assembler.h"

namespace cantovox {

class CaptureWorker;

class AudioCapture final : public QObject {
    Q_OBJECT
  public:
    explicit AudioCapture(QObject* parent = nullptr);
    ~AudioCapture() override;

    // Changes take effect at the next Start().
    AudioSettings& settings() { return settings_; }
    // The input by id, description or index; empty: the one settings().AudioDeviceID() names.
    void setInput(const QString& choice) { choice_ = choice; }
    QString inputChoice() const { return choice_; }
    // OnRecord: called on the capture thread for every block. Set before Start().
    void setOnRecord(BlockHandler handler) { onRecord_ = std::move(handler); }

    // Opens the input and starts capture on the capture thread; returns at once.
    void Start();
    // Start() and wait for its outcome: for the command-line tool and tests, never the
    // window. False also when the outcome is not known within boundMs.
    bool startAndWait(int boundMs);
    // Stops capture and releases the input; waits for the capture thread to do so. Not to be
    // called from the block handler.
    bool Stop();

    bool AudioAvailable() const { return available_.load(); }
    // Whether capture is running (started and not stopped since).
    bool isCapturing() const { return capturing_.load(); }
    // The last error text; empty while nothing failed.
    QString lastError() const;
    // The input capture runs from, once started.
    std::optional<AudioInputInfo> input() const;

  signals:
    void started(bool ok);
    // Capture ended on its own; the text is lastError().
    void stopped(const QString& error);

  private:
    friend class CaptureWorker;
    // Capture thread: record the outcome of a start or a failure.
    void reportStart(bool ok, const QString& error, std::optional<AudioInputInfo> input);
    void reportFailure(const QString& error);

    AudioSettings settings_;
    QString choice_;
    BlockHandler onRecord_;

    QThread thread_;
    CaptureWorker* worker_ = nullptr;  // lives on thread_

    std::atomic<bool> available_{true};
    std::atomic<bool> capturing_{false};
    mutable QMutex mutex_;  // guards the fields below
    QWaitCondition decided_;
    quint64 startsAsked_ = 0;
    quint64 startsDecided_ = 0;
    bool lastStartOk_ = false;
    QString lastError_;
    std::optional<AudioInputInfo> input_;
};

}  // namespace cantovox
