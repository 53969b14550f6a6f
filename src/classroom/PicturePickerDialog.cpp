/*
 * Shows every built-in pupil picture as a button in a grid of eight columns, sized to fit them. A
 * click on a picture keeps its name in m_chosen and accepts the dialog; ANNULER rejects it.
 */
#include "classroom/PicturePickerDialog.h"

#include "classroom/PupilPictures.h"
#include "core/Fonts.h"
#include "core/WinColor.h"
#include "widgets/FormParts.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace tivane {

namespace {

constexpr int Columns = 8;
constexpr int Pitch = PicturePickerDialog::PictureSide + 12;
constexpr int Margin = 16;
constexpr int Top = 36;

QSize formSize()
{
    // Rows round up: 17 pictures give (17 + 7) / 8 = 3 rows.
    const int rows = int((builtinPupilPictures().size() + Columns - 1) / Columns);
    // The 52 pixels below the grid hold the cancel button, placed 43 pixels above the bottom and
    // 33 high.
    return QSize(2 * Margin + Columns * Pitch, Top + rows * Pitch + 52);
}

} // namespace

PicturePickerDialog::PicturePickerDialog(QWidget *parent) : FramelessDialog(formSize(), parent)
{
    setObjectName(QStringLiteral("TFimages"));
    applySilverPalette(this);

    QFrame *panel = makeRaisedPanel(this, QStringLiteral("P1"), rect());
    makeFormTitle(panel, QStringLiteral("Choisis une image..."), QRect(Margin, 8, 361, 20), 16);

    const QStringList names = builtinPupilPictures();
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        // Filled row by row: picture i sits in column i % 8 and row i / 8, each button 4 pixels
        // short of Pitch to leave a gap.
        QToolButton *button = makeSpeedButton(panel, QStringLiteral("Image%1").arg(i),
                                              QRect(Margin + i % Columns * Pitch, Top + i / Columns * Pitch, Pitch - 4, Pitch - 4),
                                              QString(), formFont(13), winColor(WinColors::Black));
        button->setIcon(QIcon(QPixmap::fromImage(builtinPupilPicture(name))));
        button->setIconSize(QSize(PictureSide, PictureSide));
        // name is captured by value, so each button keeps its own picture's name.
        connect(button, &QToolButton::clicked, this, [this, name] {
            m_chosen = name;
            done(QDialog::Accepted);
        });
    }
    QToolButton *cancel = makeSpeedButton(panel, QStringLiteral("Annuler"),
                                          QRect(width() - 97 - 20, height() - 43, 97, 33), QStringLiteral("ANNULER"),
                                          formFont(13, true), winColor(WinColors::Maroon));
    connect(cancel, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
}

} // namespace tivane
