/*
 * Builds the win message as a fixed-size frameless dialog with a green shape behind its labels.
 * Label3 starts empty and has text only once setMoveCount has run, so the count is set before the
 * dialog is shown; the button closes it through returnToGame.
 */
#include "app/dialogs/WinDialog.h"

#include "core/Fonts.h"

#include <QLabel>
#include <QToolButton>

namespace tivane {

WinDialog::WinDialog(QWidget *parent)
    : FramelessDialog(QSize(291, 154), parent)
{
    setObjectName(QStringLiteral("TFbravo"));
    auto *shape = new ShapeWidget(QColor(0, 191, 0), 2, this);
    shape->setGeometry(rect());

    const QString bravo = QStringLiteral("BRAVO !");
    // Label2 is the shadow: created first, so Label1 is drawn over it.
    makeLabel(this, QStringLiteral("Label2"), QRect(8, 10, 275, 49), bravo, formFont(45, true), Qt::black);
    // Two pixels left of and above its shadow, with the same text and font, in white.
    makeLabel(this, QStringLiteral("Label1"), QRect(6, 8, 273, 49), bravo, formFont(45, true), Qt::white);
    // Kept so that setMoveCount can change its text after construction.
    m_label3 = makeLabel(this, QStringLiteral("Label3"), QRect(8, 64, 273, 25), QString(),
                         formFont(16, true), Qt::white);

    auto *button = makeSpeedButton(this, QStringLiteral("SpeedButton1"), QRect(56, 112, 177, 25),
                                   QStringLiteral("RETOUR AU JEU"), formFont(16, true), QColor(0, 0, 255));
    connect(button, &QToolButton::clicked, this, &WinDialog::returnToGame);
    setClosedByKeys(true);
}

void WinDialog::setMoveCount(int moves)
{
    // For example 12 gives "Puzzle complété en 12 coups."; the number is not checked, so 0 or a
    // negative count shows as it is.
    m_label3->setText(QStringLiteral("Puzzle complété en ") + QString::number(moves) + QStringLiteral(" coups."));
}

void WinDialog::returnToGame()
{
    closeFromButton();
}

} // namespace tivane
