/*
 * Builds the time-out message as a frameless dialog of fixed size with a pale green shape behind
 * its labels; its only button closes it through returnToGame.
 */
#include "app/dialogs/TimeOutDialog.h"

#include "core/Fonts.h"

#include <QToolButton>

namespace tivane {

TimeOutDialog::TimeOutDialog(QWidget *parent)
    : FramelessDialog(QSize(291, 154), parent)
{
    setObjectName(QStringLiteral("TFperdu"));
    // Covers the whole dialog: rect() already has the size given to FramelessDialog.
    auto *shape = new ShapeWidget(QColor(192, 220, 192), 2, this);
    shape->setGeometry(rect());

    makeLabel(this, QStringLiteral("Label1"), QRect(6, 8, 273, 49), QStringLiteral("PERDU"),
              formFont(37, true), Qt::black);
    makeLabel(this, QStringLiteral("Label3"), QRect(8, 64, 273, 25),
              QStringLiteral("Tu as dépassé le temps imparti"), formFont(16, true), Qt::black);

    auto *button = makeSpeedButton(this, QStringLiteral("Lp"), QRect(56, 112, 177, 25),
                                   QStringLiteral("RETOUR AU JEU"), formFont(16, true), Qt::black);
    connect(button, &QToolButton::clicked, this, &TimeOutDialog::returnToGame);
    setClosedByKeys(true);
}

void TimeOutDialog::returnToGame()
{
    closeFromButton();
}

} // namespace tivane
