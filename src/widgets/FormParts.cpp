/*
 * Builds the shared parts of the small dialogs. FramelessDialog is modal and fixed-size, and
 * centres itself on the primary screen each time it shows, or when it is resized while visible. It
 * refuses reject, so Escape and close requests do nothing. It closes through done, and also on
 * Space, Enter or Escape once setClosedByKeys is on. ShapeWidget paints a bordered rectangle, and
 * the free functions set palettes and create named labels, panels and flat buttons under a given
 * parent.
 */
#include "widgets/FormParts.h"

#include "core/Fonts.h"
#include "core/WinColor.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace tivane {

FramelessDialog::FramelessDialog(QSize clientSize, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setFixedSize(clientSize);
}

// QDialog routes Escape and the window's close request through reject, so with this empty body
// they leave the dialog open.
void FramelessDialog::reject()
{
    // Only the dialog's own button closes it.
}

void FramelessDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Auto-repeat is skipped, so only a fresh press closes. Other keys go on to QDialog, where
    // Escape reaches the empty reject.
    if (m_closedByKeys && !event->isAutoRepeat()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        closeFromButton();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FramelessDialog::setClientSize(QSize clientSize)
{
    // An unchanged size returns early and does not move the dialog.
    if (clientSize == size())
        return;
    setFixedSize(clientSize);
    // A hidden dialog is not moved here; showEvent centres it when it appears.
    if (isVisible())
        centre();
}

void FramelessDialog::centre()
{
    // Without a primary screen, the dialog stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

void FramelessDialog::closeFromButton()
{
    // Every closing path here, the keys included, ends with the Accepted result.
    done(QDialog::Accepted);
}

void FramelessDialog::showEvent(QShowEvent *event)
{
    // The dialog is centred before the base class shows it, so it appears in place.
    centre();
    QDialog::showEvent(event);
}

ShapeWidget::ShapeWidget(const QColor &fill, int penWidth, QWidget *parent)
    : QWidget(parent), m_fill(fill), m_penWidth(penWidth)
{
    setObjectName(QStringLiteral("Shape1"));
}

void ShapeWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    if (m_fill.isValid())
        p.fillRect(r, m_fill);
    const int w = m_penWidth;
    // The four borders are filled bands inside rect(). The bottom and right bands start w - 1
    // pixels before the last pixel: with a 100-pixel-wide widget and w = 2, the right band covers
    // x = 98 and 99.
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), Qt::black);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), Qt::black);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), Qt::black);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), Qt::black);
}

void applySilverPalette(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, winColor(WinColors::Silver));
    palette.setColor(QPalette::Button, winColor(WinColors::Silver));
    widget->setPalette(palette);
    // Without autoFillBackground, the Window colour is not painted behind a plain widget.
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &text,
                  const QFont &font, const QColor &colour, const QColor &background)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    // An invalid colour, the default, leaves the label transparent.
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    return label;
}

QFrame *makeRaisedPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(geometry);
    return panel;
}

QLabel *makeFormTitle(QWidget *parent, const QString &text, const QRect &geometry, int pointSize)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(formFont(pointSize, true));
    setTextColour(title, winColor(WinColors::Blue));
    title->setGeometry(geometry);
    return title;
}

QToolButton *makeSpeedButton(QWidget *parent, const QString &name, const QRect &geometry,
                             const QString &text, const QFont &font, const QColor &colour)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setText(text);
    button->setFont(font);
    button->setAutoRaise(true);
    // NoFocus means a click on these buttons does not take keyboard focus from the widget that has
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
    return button;
}

} // namespace tivane
