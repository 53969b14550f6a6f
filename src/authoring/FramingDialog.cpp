/*
 * Builds the framing dialog and connects its view to the FramingLogic it owns. prepare() has the
 * logic lay out the picture, then makes a view-sized true-colour copy and a negative of it and
 * places the view where the logic says. The view paints the negative, then the zone in true
 * colour, and passes pointer events on to the logic in whole view pixels. VALIDER and ANNULER
 * record the outcome, end any drag and close; framedZone() cuts the zone from the kept
 * full-resolution picture.
 */
#include "authoring/FramingDialog.h"

#include "core/Fonts.h"
#include "core/WinColor.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace tivane {

namespace {

QPoint pixelAt(const QMouseEvent *event)
{
    const QPointF at = event->position();
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

} // namespace

QImage displayCopy(const QImage &picture, QSize size)
{
    // Sampling down to four times the view first keeps the smoothing's cost to that of the
    // view while still averaging 16 samples per shown pixel.
    constexpr int Oversample = 4;
    QImage source = picture;
    const QSize sampled = size * Oversample;
    // Only a picture larger than four times the view on both sides is sampled first: for a 360 ×
    // 240 view, a 4000 × 3000 photo goes fast to 1440 × 960, then is smoothed to 360 × 240.
    if (source.width() > sampled.width() && source.height() > sampled.height())
        source = source.scaled(sampled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (source.format() != QImage::Format_RGB32)
        source.convertTo(QImage::Format_RGB32);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

FramingView::FramingView(FramingLogic &logic, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setObjectName(QStringLiteral("Ph"));
    // The negative fills the whole view, whose geometry is the view size, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FramingView::setPictures(const QImage &display, const QImage &negative)
{
    m_display = display;
    m_negative = negative;
    update();
}

void FramingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_negative);
    // The true-colour copy is drawn only over the zone's rectangle, at the same place, so the rest
    // stays in negative.
    const QRect zone = m_logic.zoneInView();
    painter.drawImage(zone.topLeft(), m_display, zone);
}

void FramingView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_logic.press(pixelAt(event));
}

void FramingView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Repaints only when the zone really moved, not when it is held at an end.
    if (m_logic.move(pixelAt(event)))
        update();
}

void FramingView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_logic.release();
}

FramingDialog::FramingDialog(QWidget *parent) : FramelessDialog(QSize(492, 412), parent)
{
    setObjectName(QStringLiteral("TFchoix"));
    applySilverPalette(this);

    m_panel = makeRaisedPanel(this, QStringLiteral("Panel1"), QRect(0, 0, 489, 409));

    m_hint = makeLabel(m_panel, QStringLiteral("Label6"), QRect(8, 8, 465, 25),
                       QStringLiteral("Déplace la zone de sélection puis valide."), formFont(16),
                       winColor(WinColors::Blue));
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_view = new FramingView(m_logic, m_panel);
    m_view->setGeometry(8, 32, 360, 360);

    m_validate = makeSpeedButton(m_panel, QStringLiteral("SpeedButton2"), QRect(376, 336, 97, 25),
                                 QStringLiteral("VALIDER"), formFont(11, true), winColor(WinColors::DarkGreen));
    m_cancel = makeSpeedButton(m_panel, QStringLiteral("SpeedButton1"), QRect(376, 368, 97, 25),
                               QStringLiteral("ANNULER"), formFont(11, true), winColor(WinColors::DarkRed));
    connect(m_validate, &QToolButton::clicked, this, &FramingDialog::validate);
    connect(m_cancel, &QToolButton::clicked, this, &FramingDialog::cancel);
}

void FramingDialog::prepare(const QImage &picture)
{
    // The logic goes first: it throws on an empty picture and gives the view size the display
    // copies need.
    m_logic.prepare(picture.size());
    const QImage display = displayCopy(picture, m_logic.viewSize());
    QImage negative = display;
    negative.invertPixels();
    m_picture = picture;
    m_view->setGeometry(QRect(m_logic.viewTopLeft(), m_logic.viewSize()));
    m_view->setPictures(display, negative);
}

void FramingDialog::prepare(const QImage &picture, const QRect &zone)
{
    prepare(picture);
    // A zone of the wrong size or outside the picture is ignored, so the zone stays at its
    // starting end.
    m_logic.placeSelection(zone);
    m_view->update();
}

QImage FramingDialog::framedZone() const
{
    return m_picture.copy(m_logic.selection().toRect());
}

void FramingDialog::validate()
{
    m_zoneFramed = true;
    // Ends any drag still under way, so a later prepare starts with none.
    m_logic.release();
    done(QDialog::Accepted);
}

void FramingDialog::cancel()
{
    m_zoneFramed = false;
    m_logic.release();
    done(QDialog::Rejected);
}

} // namespace tivane
