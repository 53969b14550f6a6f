/*
 * Runs picture reads on the reader's own pool and hands each result back on the owner's thread
 * through a QFutureWatcher. The watcher turns it into a read, framed or unreadable signal carrying
 * the item's id. Every job goes through guarded, which turns thrown errors into a French message
 * in the result. Jobs started by frame() share a counter, so a job whose request has been
 * overtaken returns an empty result and emits nothing. m_pending counts the jobs whose result has
 * not been delivered yet, which is what isIdle reports.
 */
#include "authoring/PictureSetReader.h"

#include "authoring/PictureLoader.h"
#include "authoring/PictureSet.h"
#include "authoring/PuzzlePictures.h"
#include "authoring/PuzzleSetMaker.h"
#include "core/Error.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

#include <new>

namespace tivane {

namespace {

// What a worker brings back: a picture and a size, or why there is none.
struct ReadResult
{
    QImage picture;
    QSize size;
    QString error;
};

template <typename Work>
ReadResult guarded(Work &&work)
{
    yieldToTheWindow();
    ReadResult result;
    try {
        // Only Error, std::bad_alloc and other std::exception types are turned into messages.
        // bad_alloc is caught before std::exception because it derives from it.
        work(result);
    } catch (const Error &error) {
        result.error = error.message();
    } catch (const std::bad_alloc &) {
        result.error = QStringLiteral("La mémoire manque pour ouvrir cette image.");
    } catch (const std::exception &error) {
        result.error = QStringLiteral("Erreur inattendue : %1").arg(QString::fromLocal8Bit(error.what()));
    }
    return result;
}

// Hands the worker's result to `done` on the owner's thread; `pending` counts the results due.
template <typename Done>
void whenRead(QObject *owner, int &pending, QFuture<ReadResult> future, Done done)
{
    auto *watcher = new QFutureWatcher<ReadResult>(owner);
    ++pending;
    // With owner as the connection's context, the lambda runs on the owner's thread. pending is
    // captured by reference, so it must live as long as the owner.
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, &pending, done] {
        --pending;
        const ReadResult result = watcher->result();
        // The lambda runs inside the watcher's own signal, so the watcher is deleted later rather
        // than at once.
        watcher->deleteLater();
        done(result);
    });
    // The future is set after connecting, so finished still arrives for a future that has already
    // completed.
    watcher->setFuture(std::move(future));
}

} // namespace

PictureSetReader::PictureSetReader(QObject *parent) : QObject(parent)
{
    // At most two pictures are decoded at a time.
    m_pool.setMaxThreadCount(2);
}

PictureSetReader::~PictureSetReader()
{
    // clear drops the jobs not yet started, and waitForDone waits for the running ones, so no
    // worker runs after the reader is gone.
    m_pool.clear();
    m_pool.waitForDone();
}

void PictureSetReader::glance(int id, const QString &path)
{
    // path is captured by value because the job runs on another thread.
    const auto work = [path] {
        return guarded([&](ReadResult &result) {
            PictureGlance glance = glancePicture(path, QSize(ThumbnailSide, ThumbnailSide));
            result.picture = std::move(glance.thumbnail);
            result.size = glance.pictureSize;
        });
    };
    whenRead(this, m_pending, QtConcurrent::run(&m_pool, work), [this, id](const ReadResult &result) {
        if (result.error.isEmpty())
            emit read(id, result.size, result.picture);
        else
            emit unreadable(id, result.error);
    });
}

void PictureSetReader::frame(int id, const QString &path, const QImage &pasted, const QRect &zone)
{
    // Example: three quick calls take tickets 1, 2 and 3. Jobs 1 and 2, if they have not started
    // yet, see 3 as the latest and return empty.
    const int ticket = ++*m_latestFrame;
    auto work = [path, pasted, zone, ticket, latest = m_latestFrame] {
        return guarded([&](ReadResult &result) {
            // A newer picture was asked for meanwhile: this one is not needed.
            if (latest->load() != ticket)
                return;
            const QImage picture = path.isEmpty() ? pasted : loadPicture(path);
            PictureSetItem item;
            // An empty zone leaves the optional unset, so zoneIn uses the centred square. A zone
            // that is not square or lies outside the picture falls back to it too.
            if (!zone.isEmpty())
                item.zone = zone;
            result.picture = framedPuzzlePicture(picture.copy(item.zoneIn(picture.size())));
            result.size = picture.size();
        });
    };
    // The picture the teacher is looking at comes before the thumbnails still waiting.
    whenRead(this, m_pending, QtConcurrent::task(std::move(work)).onThreadPool(m_pool).withPriority(1).spawn(),
             [this, id](const ReadResult &result) {
                 // A job skipped by its ticket has no error and a null picture, so no signal is
                 // emitted for it.
                 if (!result.error.isEmpty())
                     emit unreadable(id, result.error);
                 else if (!result.picture.isNull())
                     emit framed(id, result.picture);
             });
}

} // namespace tivane
