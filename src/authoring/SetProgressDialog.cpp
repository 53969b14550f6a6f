/*
 * Builds the fixed 320 x 121 progress dialog: a label, a bar showing done over total, and a cancel
 * button. showProgress feeds the bar from the set maker's counts, and a press on the button
 * disables it, changes the text and emits cancelRequested.
 */
#include "authoring/SetProgressDialog.h"

#include "core/Fonts.h"
#include "core/WinColor.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace tivane {

SetProgressDialog::SetProgressDialog(QWidget *parent) : FramelessDialog(QSize(320, 121), parent)
{
    setObjectName(QStringLiteral("TFserie"));
    applySilverPalette(this);
    QFrame *panel = makeRaisedPanel(this, QStringLiteral("Panel1"), rect());

    m_text = makeLabel(panel, QStringLiteral("Label1"), QRect(16, 12, 288, 25),
                       QStringLiteral("Création des puzzles…"), formFont(16), winColor(WinColors::Blue));
    m_bar = new QProgressBar(panel);
    m_bar->setObjectName(QStringLiteral("Barre"));
    m_bar->setGeometry(16, 44, 288, 25);
    // With %v / %m the bar reads, for example, "3 / 12": the value over the maximum.
    m_bar->setFormat(QStringLiteral("%v / %m"));
    m_bar->setTextVisible(true);
    m_bar->setAlignment(Qt::AlignCenter);
    m_bar->setFont(formFont(13));
    m_cancel = makeSpeedButton(panel, QStringLiteral("Annuler"), QRect(112, 80, 97, 25), QStringLiteral("ANNULER"),
                               formFont(11, true), winColor(WinColors::DarkRed));
    connect(m_cancel, &QToolButton::clicked, this, [this] {
        // The button is disabled at once so a second press sends no second request. A later
        // showProgress with done 0 enables it again for the next run.
        m_cancel->setEnabled(false);
        m_text->setText(QStringLiteral("Arrêt après ce puzzle…"));
        emit cancelRequested();
    });
}

void SetProgressDialog::showProgress(int done, int total)
{
    if (done == 0) {
        m_cancel->setEnabled(true);
        m_text->setText(QStringLiteral("Création des puzzles…"));
    }
    // The range is set on every call, so each run may have its own total.
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

} // namespace tivane
