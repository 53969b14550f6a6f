/*
 * Makes a set of puzzles as a pipeline. submitMore starts jobs on a private pool; each job loads,
 * cuts and builds one source's pictures. Each job's watcher reports to jobFinished on the GUI
 * thread, which parks the result by index in m_made. writeNext then writes results strictly in
 * source order, one at a time, through StoreRetry. Every event ends in continueWork, which reruns
 * writing, reading ahead and the end check. The counters m_nextToStart, m_nextToWrite and
 * m_working bound how far reading runs ahead of writing, and finishIfIdle emits finished once no
 * job or write is pending.
 */
#include "authoring/PuzzleSetMaker.h"

#include "authoring/PictureLoader.h"
#include "authoring/PictureSet.h"
#include "core/Error.h"
#include "store/PuzzleStore.h"
#include "widgets/StoreRetry.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <memory>
#include <new>

namespace tivane {

namespace {

// Pictures read ahead of the one being written: enough to keep both workers busy while the GUI
// thread writes, few enough to bound memory.
constexpr int ReadAhead = 3;

} // namespace

void yieldToTheWindow()
{
#ifdef Q_OS_LINUX
    // Linux gives each thread its own niceness: a worker that wants the processor gives way to the
    // GUI thread, which then paints and writes without waiting behind it.
    constexpr int Niceness = 10;
    // The thread id comes from gettid: on Linux, PRIO_PROCESS with a thread id changes only that
    // thread's niceness.
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), Niceness);
#endif
}

PuzzleSetMaker::PuzzleSetMaker(PuzzleStore &store, StoreRetry &retry, QObject *parent)
    : QObject(parent), m_store(store), m_retry(retry)
{
    // The private pool bounds concurrent jobs to Workers, whatever the global pool allows.
    m_pool.setMaxThreadCount(Workers);
}

PuzzleSetMaker::~PuzzleSetMaker()
{
    // Blocks until every queued job ends. The jobs capture copies of their inputs, not this.
    m_pool.waitForDone();
}

void PuzzleSetMaker::start(const QList<SetPuzzleSource> &sources, const PuzzleDescription &settings,
                           const ToneSettings &tone, const ToneCurves &curves)
{
    m_sources = sources;
    m_settings = settings;
    m_tone = tone;
    m_curves = curves;
    // There is one slot per source. A finished result waits in its slot until its turn to be
    // written, even when later ones finish first.
    m_made.assign(size_t(sources.size()), std::nullopt);
    m_watchers.assign(size_t(sources.size()), nullptr);
    m_nextToStart = 0;
    m_nextToWrite = 0;
    m_working = 0;
    m_writing = false;
    m_running = true;
    m_outcome = {};
    emit progressed(0, int(m_sources.size()));
    submitMore();
    // An empty set ends at once, after the caller has returned.
    QTimer::singleShot(0, this, &PuzzleSetMaker::finishIfIdle);
}

void PuzzleSetMaker::cancel()
{
    if (!m_running)
        return;
    m_outcome.cancelled = true;
    finishIfIdle();
}

void PuzzleSetMaker::submitMore()
{
    // Example: while the write of index 0 is pending, starts stop at index 3 (3 - 0 = ReadAhead)
    // even with a worker free, and never more than Workers jobs run at once.
    while (!m_outcome.cancelled && !m_outcome.failed && m_working < Workers
           && m_nextToStart < m_sources.size() && m_nextToStart - m_nextToWrite < ReadAhead) {
        const int index = m_nextToStart++;
        // The job runs on a pool thread, so it gets its own copies and reads no member of the
        // maker.
        const SetPuzzleSource source = m_sources.at(index);
        const ToneSettings tone = m_tone;
        const ToneCurves curves = m_curves;
        auto *watcher = new QFutureWatcher<Made>(this);
        m_watchers[size_t(index)] = watcher;
        // The finished signal is delivered to this object on the GUI thread, so jobFinished and
        // all the counters are only touched there.
        connect(watcher, &QFutureWatcherBase::finished, this, [this, index] { jobFinished(index); });
        ++m_working;
        watcher->setFuture(QtConcurrent::run(&m_pool, [source, tone, curves]() -> Made {
            yieldToTheWindow();
            Made made;
            try {
                // An empty path means the picture was pasted.
                const QImage picture = source.path.isEmpty() ? source.pasted : loadPicture(source.path);
                PictureSetItem item;
                // A throwaway PictureSetItem lends its zoneIn to get the rectangle to cut for this
                // picture's size.
                item.zone = source.zone;
                made.pictures = makePuzzlePictures(picture.copy(item.zoneIn(picture.size())), tone, curves);
            } catch (const Error &error) {
                made.error = error.message();
            } catch (const std::bad_alloc &) {
                made.error = QStringLiteral("La mémoire manque pour ouvrir l'image « %1 ».").arg(source.displayName);
            } catch (const std::exception &error) {
                made.error = QStringLiteral("Erreur inattendue pour l'image « %1 » : %2")
                                 .arg(source.displayName, QString::fromLocal8Bit(error.what()));
            }
            return made;
        }));
    }
}

void PuzzleSetMaker::jobFinished(int index)
{
    QFutureWatcher<Made> *watcher = m_watchers[size_t(index)];
    m_watchers[size_t(index)] = nullptr;
    --m_working;
    // The result is ready once finished has fired. The watcher is deleted later because it is
    // still emitting that signal.
    m_made[size_t(index)] = watcher->result();
    watcher->deleteLater();
    continueWork();
}

void PuzzleSetMaker::writeNext()
{
    while (!m_writing && !m_outcome.cancelled && !m_outcome.failed && m_nextToWrite < m_sources.size()
           && m_made[size_t(m_nextToWrite)]) {
        const int index = m_nextToWrite;
        // The slot is emptied so a written puzzle's pictures are freed as the run advances.
        Made made = std::move(*m_made[size_t(index)]);
        m_made[size_t(index)].reset();
        const SetPuzzleSource source = m_sources.at(index);
        // A skipped picture still advances m_nextToWrite and the progress, so "done" counts it.
        if (!made.error.isEmpty()) {
            m_outcome.leftOut << made.error;
            ++m_nextToWrite;
            emit progressed(m_nextToWrite, int(m_sources.size()));
            continue;
        }
        PuzzleDescription description = m_settings;
        description.puzzleName = source.name;
        const int itemId = source.itemId;
        // The number is shared so the write lambda can hand the store's number to the completion
        // lambda; it is -1 until saveNewPuzzle sets it.
        auto number = std::make_shared<int>(-1);
        // This is set before run, so no other call can start a second write meanwhile.
        m_writing = true;
        const bool started = m_retry.run(
            [this, description, made, number] {
                *number = m_store.saveNewPuzzle(description, made.pictures.picture, made.pictures.thumbnail);
            },
            [this, itemId, number](bool succeeded) {
                m_writing = false;
                if (succeeded) {
                    ++m_outcome.saved;
                    ++m_nextToWrite;
                    emit puzzleSaved(itemId, *number);
                    emit progressed(m_nextToWrite, int(m_sources.size()));
                } else {
                    // A failed write stops the run: no job or write is started after it, and
                    // finishIfIdle ends the run once the workers are idle.
                    m_outcome.failed = true;
                }
                // The next write waits for a turn of the event loop with its timers: the window
                // repaints, and its clocks tick, between two writes.
                QTimer::singleShot(1, Qt::PreciseTimer, this, &PuzzleSetMaker::continueWork);
            });
        if (!started) {
            // Another save of the form is waiting for the store: this one comes after it.
            m_made[size_t(index)] = std::move(made);
            m_writing = false;
            QTimer::singleShot(StoreRetry::IntervalMs, this, &PuzzleSetMaker::continueWork);
        }
        // Only one write is started per call; the completion callback's timer brings the next one.
        return;
    }
}

void PuzzleSetMaker::continueWork()
{
    // Job ends, write ends and timers all come here, so each event re-evaluates writing, reading
    // ahead and ending together.
    writeNext();
    submitMore();
    finishIfIdle();
}

void PuzzleSetMaker::finishIfIdle()
{
    if (!m_running || m_writing || m_working > 0)
        return;
    // Without a cancel or a failure, the run ends only once every source has been written or
    // skipped.
    const bool allDone = m_nextToWrite >= m_sources.size();
    if (!allDone && !m_outcome.cancelled && !m_outcome.failed)
        return;
    m_running = false;
    // Drops results that finished but were never written, after a cancel or a failure.
    m_made.clear();
    emit finished(m_outcome);
}

} // namespace tivane
