#pragma once
// Glances at the pictures of a set on worker threads (two at a time) for the strip's thumbnails
// and their sizes, and makes the framed 360 x 360 picture of the one shown in the preview.
// Results come back by signals on the GUI thread; the window never waits for a picture.

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace tivane {

class PictureSetReader : public QObject
{
    Q_OBJECT
public:
    // The strip's thumbnails fit in this square.
    static constexpr int ThumbnailSide = 96;

    explicit PictureSetReader(QObject *parent = nullptr);
    // Waits for the pictures being read: no worker outlives the reader.
    ~PictureSetReader() override;

    // Reads the file's size and thumbnail; read() or unreadable() follows with `id`.
    void glance(int id, const QString &path);
    // Cuts `zone` (empty: the centred square) out of the file (or `pasted`) and resamples it to
    // 360 x 360; framed() or unreadable() follows with `id`, unless another frame() came first.
    void frame(int id, const QString &path, const QImage &pasted, const QRect &zone);

    // Nothing is being read.
    bool isIdle() const { return m_pending == 0; }

signals:
    void read(int id, QSize pictureSize, const QImage &thumbnail);
    void framed(int id, const QImage &framed);
    void unreadable(int id, const QString &reason);

private:
    QThreadPool m_pool;
    int m_pending = 0;
    // The last frame() asked for: an earlier one still waiting is skipped.
    std::shared_ptr<std::atomic<int>> m_latestFrame = std::make_shared<std::atomic<int>>(0);
};

} // namespace tivane
