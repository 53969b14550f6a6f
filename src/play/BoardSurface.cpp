/*
 * Shows a back buffer on a widget. Callers draw into backBuffer(); present() counts the frame,
 * schedules a repaint and emits framePresented; and paintEvent copies the requested region of the
 * buffer to the screen. Each touch point is routed to the TouchReader by its state and the touch
 * event is accepted. Mouse events become signals only when isFromRealMouse passes them. Keys are
 * forwarded and accepted. A left click is signalled after its release unless that press was the
 * second of a double-click.
 */
#include "play/BoardSurface.h"

#include "core/PointerInput.h"
#include "play/TouchReader.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tivane {

BoardSurface::BoardSurface(QWidget *parent) : QWidget(parent), m_touch(new TouchReader(this))
{
    // The paint event covers its whole region itself, from the buffer or with black, so Qt need
    // not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse events stop here instead of passing on to the parent widget.
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Moves are reported even with no button held, so hovering over pieces can be followed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A 1 by 1 black buffer stands until the first draw gives it the widget's size.
    m_back = QImage(1, 1, QImage::Format_RGB32);
    m_back.fill(Qt::black);
}

QImage &BoardSurface::backBuffer()
{
    // The buffer is resized on each request, so a caller always draws at the current widget size.
    syncBufferSize();
    return m_back;
}

void BoardSurface::present()
{
    ++m_frames;
    update();
    emit framePresented();
}

int BoardSurface::frameIntervalUs() const
{
    if (m_frameIntervalUs >= 0)
        return m_frameIntervalUs;
    const QScreen *s = screen();
    const qreal hz = s ? s->refreshRate() : 0.0;
    // A screen rate outside 20–500 Hz, or no screen at all, falls back to 60 Hz. For example, 1e6
    // / 60 gives 16666 µs and a 144 Hz screen gives 6944.
    return static_cast<int>(1e6 / (hz >= 20.0 && hz <= 500.0 ? hz : 60.0));
}

bool BoardSurface::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Each point is handled by its own state, so one event with several fingers can press one
        // point and move another; points in any other state are skipped.
        for (const QEventPoint &point : static_cast<QTouchEvent *>(event)->points()) {
            switch (point.state()) {
            case QEventPoint::Pressed:
                m_touch->pressed(point.id(), point.position());
                break;
            case QEventPoint::Updated:
                m_touch->moved(point.id(), point.position());
                break;
            case QEventPoint::Released:
                m_touch->released(point.id(), point.position());
                break;
            default:
                break;
            }
        }
        // Taken: Qt makes no mouse events from these touches.
        event->accept();
        return true;
    case QEvent::TouchCancel:
        // A cancel carries no positions; the reader is only told that the touches were cancelled.
        m_touch->cancelled();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void BoardSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    // Beyond the buffer the surface is black. The buffer follows the surface's size when it is
    // next drawn into: a surface that was never drawn into (the first frame of the program) is
    // painted black without making a buffer of its size first.
    if (!m_back.rect().contains(r))
        painter.fillRect(r, Qt::black);
    painter.drawImage(r.topLeft(), m_back, r);
}

void BoardSurface::syncBufferSize()
{
    // Nothing is done at the same size, and an empty widget (0 width or height) is skipped rather
    // than given an empty image.
    if (m_back.size() == size() || size().isEmpty())
        return;
    // The old content is copied to the top-left of a black image, so growing keeps what was drawn
    // and shrinking crops the right and bottom.
    QImage next(size(), QImage::Format_RGB32);
    next.fill(Qt::black);
    QPainter p(&next);
    p.drawImage(0, 0, m_back);
    p.end();
    m_back = next;
}

void BoardSurface::mouseMoveEvent(QMouseEvent *event)
{
    if (!isFromRealMouse(*event))
        return;
    emit mouseMoved(event->position().toPoint(), event->buttons());
}

void BoardSurface::mousePressEvent(QMouseEvent *event)
{
    if (!isFromRealMouse(*event))
        return;
    // A single press clears the double flag, so the release that follows it may make a click.
    if (event->button() == Qt::LeftButton)
        m_leftPressIsDouble = false;
    emit mousePressed(event->position().toPoint(), event->button(), event->modifiers(), false);
}

void BoardSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!isFromRealMouse(*event))
        return;
    // The second press of a double-click sets the flag so its release makes no click; it still
    // reaches mousePressed, with doubleClick true.
    if (event->button() == Qt::LeftButton)
        m_leftPressIsDouble = true;
    emit mousePressed(event->position().toPoint(), event->button(), event->modifiers(), true);
}

void BoardSurface::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isFromRealMouse(*event))
        return;
    const QPoint pos = event->position().toPoint();
    emit mouseReleased(pos, event->button());
    // A click needs the left button, a press that was not a double-click, and a release inside the
    // surface; releasing after dragging off the surface makes none.
    if (event->button() == Qt::LeftButton && !m_leftPressIsDouble && rect().contains(pos))
        emit clicked();
}

} // namespace tivane

namespace tivane {

void BoardSurface::keyPressEvent(QKeyEvent *event)
{
    emit keyPressed(event->key(), event->isAutoRepeat());
    // Accepted so the key does not travel on to a parent widget.
    event->accept();
}

void BoardSurface::keyReleaseEvent(QKeyEvent *event)
{
    emit keyReleased(event->key(), event->isAutoRepeat());
    event->accept();
}

// Returning false keeps Tab and Backtab from moving focus, so they reach keyPressEvent like any
// other key.
bool BoardSurface::focusNextPrevChild(bool) { return false; }

} // namespace tivane
