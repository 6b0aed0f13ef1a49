/*
 * Runs audio capture on a thread of its own. AudioCapture queues open and close calls to a
 * CaptureWorker living on that thread. The worker reports each start's outcome and each later
 * failure through reportStart and reportFailure, which update the mutex-guarded state and emit the
 * signals. Audio data flows from QAudioSource into a BlockSink that feeds a BlockAssembler, which
 * calls the block handler.
 */
#include "spectrum/audio_capture.h"

#include <QAudioSource>
#include <QIODevice>
#include <QMutexLocker>

#include "spectrum/audio_errors.h"

namespace cantovox {

namespace {

// Where the audio source writes: every write goes through the block assembler.
class BlockSink final : public QIODevice {
  public:
    explicit BlockSink(BlockAssembler assembler) : assembler_(std::move(assembler)) {}

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Reports every byte as taken, so the source does not hold data back; sizes of zero or less
    // are not fed to the assembler.
    qint64 writeData(const char* data, qint64 size) override {
        if (size > 0)
            assembler_.feed(reinterpret_cast<const std::uint8_t*>(data),
                            static_cast<std::size_t>(size));
        return size;
    }

  private:
    BlockAssembler assembler_;
};

}  // namespace

// Lives on the capture thread and owns everything Qt Multimedia gives it there.
class CaptureWorker final : public QObject {
  public:
    explicit CaptureWorker(AudioCapture& owner) : owner_(owner) {}
    ~CaptureWorker() override { close(); }

    void open(const AudioSettings& settings, const QString& choice, const BlockHandler& handler);
    void close();

  private:
    // Releases whatever was opened before reporting, so a failed start leaves no source or sink
    // behind; the input is passed on only once one was chosen.
    void fail(const char* message, const QString& reason,
              std::optional<AudioInputInfo> input = std::nullopt) {
        close();
        owner_.reportStart(false, audio_error::compose(message, reason), std::move(input));
    }

    AudioCapture& owner_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<BlockSink> sink_;
};

void CaptureWorker::open(const AudioSettings& settings, const QString& choice,
                         const BlockHandler& handler) {
    // Releasing first means a second Start replaces a running capture rather than adding a second
    // source.
    close();
    const std::vector<AudioInputInfo> inputs = listAudioInputs();
    if (inputs.empty())
        return fail(audio_error::Open, QString::fromLatin1(audio_error::NoInput));
    const std::optional<AudioInputInfo> input =
        selectAudioInput(inputs, choice, settings.AudioDeviceID());
    if (!input)
        return fail(audio_error::Open, QString::fromLatin1(audio_error::NoSuchInput));
    const QAudioFormat format = settings.format();
    if (!input->device.isFormatSupported(format))
        return fail(audio_error::Open, QString::fromLatin1(audio_error::FormatUnsupported), input);

    const int bytesPerSample = settings.BitsPerSample() == SampleBits::Bits16 ? 2 : 1;
    sink_ = std::make_unique<BlockSink>(
        BlockAssembler(static_cast<std::size_t>(settings.blockBytes()), settings.SplitChannels(),
                       bytesPerSample, handler));
    // The sink must be open for writing before the source starts, since QIODevice refuses writes
    // to a device that is not open.
    sink_->open(QIODevice::WriteOnly);
    source_ = std::make_unique<QAudioSource>(input->device, format);
    source_->start(sink_.get());
    // A start can fail by setting an error or by staying stopped; an OpenError is reported with
    // the open message, anything else with the start-record one.
    if (source_->error() != QAudio::NoError || source_->state() == QAudio::StoppedState) {
        const QAudio::Error e = source_->error();
        return fail(e == QAudio::OpenError ? audio_error::Open : audio_error::StartRecord,
                    audio_error::reasonOf(e), input);
    }
    // From here on a stop with an error is the input failing under us: blocks stop arriving.
    // The source is released after its signal has returned.
    QObject::connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State s) {
        if (s != QAudio::StoppedState || !source_ || source_->error() == QAudio::NoError)
            return;
        const QString error =
            audio_error::compose(audio_error::AddBuffer, audio_error::reasonOf(source_->error()));
        // Disconnecting makes the failure reported once, and closing is queued because deleting
        // the source inside its own stateChanged emission would destroy the sender while it still
        // runs.
        QObject::disconnect(source_.get(), nullptr, this, nullptr);
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
        owner_.reportFailure(error);
    });
    // Every path through open ends in exactly one reportStart, which is what startAndWait counts;
    // a successful start leaves the last error text unchanged.
    owner_.reportStart(true, {}, input);
}

void CaptureWorker::close() {
    if (source_) {
        QObject::disconnect(source_.get(), nullptr, this, nullptr);
        source_->stop();
    }
    source_.reset();
    sink_.reset();
}

AudioCapture::AudioCapture(QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("audio capture"));
    worker_ = new CaptureWorker(*this);
    worker_->moveToThread(&thread_);
    thread_.start();
}

// The worker is deleted on its own thread while that thread still runs its event loop; quitting
// first would leave the blocking call with nothing to run it.
AudioCapture::~AudioCapture() {
    Stop();
    CaptureWorker* worker = worker_;
    QMetaObject::invokeMethod(
        worker, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void AudioCapture::Start() {
    {
        const QMutexLocker lock(&mutex_);
        // Counted before the call is queued, so startAndWait sees this start among those asked.
        ++startsAsked_;
    }
    CaptureWorker* worker = worker_;
    // The lambda copies settings, choice and handler, so changes made after Start() affect only
    // later starts.
    QMetaObject::invokeMethod(
        worker,
        [worker, settings = settings_, choice = choice_, handler = onRecord_] {
            worker->open(settings, choice, handler);
        },
        Qt::QueuedConnection);
}

bool AudioCapture::startAndWait(int boundMs) {
    Start();
    QMutexLocker lock(&mutex_);
    const quint64 mine = startsAsked_;
    const QDeadlineTimer deadline(boundMs);
    // With three starts asked and two decided, the loop waits for the third outcome; a timed-out
    // wait gives false even if the start succeeds later.
    while (startsDecided_ < mine) {
        if (!decided_.wait(&mutex_, deadline))
            return false;
    }
    return lastStartOk_;
}

bool AudioCapture::Stop() {
    CaptureWorker* worker = worker_;
    // A blocking call into the capture thread, so it cannot be made from that thread, where it
    // would wait on itself.
    QMetaObject::invokeMethod(
        worker, [worker] { worker->close(); }, Qt::BlockingQueuedConnection);
    capturing_ = false;
    return true;
}

QString AudioCapture::lastError() const {
    const QMutexLocker lock(&mutex_);
    return lastError_;
}

std::optional<AudioInputInfo> AudioCapture::input() const {
    const QMutexLocker lock(&mutex_);
    return input_;
}

void AudioCapture::reportStart(bool ok, const QString& error, std::optional<AudioInputInfo> input) {
    {
        const QMutexLocker lock(&mutex_);
        ++startsDecided_;
        lastStartOk_ = ok;
        if (!ok)
            lastError_ = error;
        input_ = std::move(input);
        available_ = ok;
        capturing_ = ok;
        decided_.wakeAll();
    }
    // Emitted after the lock is released, so a receiver may call lastError() or input() without
    // waiting on the mutex.
    emit started(ok);
}

void AudioCapture::reportFailure(const QString& error) {
    {
        const QMutexLocker lock(&mutex_);
        lastError_ = error;
        capturing_ = false;
    }
    emit stopped(error);
}

}  // namespace cantovox
