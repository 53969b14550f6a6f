/*
 * Builds a fixed-size frameless dialog with one picture tile per pupil, sorted by first name, plus
 * a final guest tile, laid out in a grid sized to the primary screen. Clicking a pupil's tile
 * stores that first name and accepts; the guest tile accepts with an empty name; ANNULER rejects.
 * When the grid is taller than nine tenths of the screen less the title and bottom bands, it
 * scrolls vertically inside a scroll area.
 */
#include "classroom/WhoPlaysDialog.h"

#include "classroom/ClassList.h"
#include "classroom/PupilPictures.h"
#include "core/Fonts.h"
#include "core/WinColor.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace tivane {

namespace {

constexpr int Margin = 16;
// These are the heights of the title band and of the bottom band holding ANNULER; the grid sits
// between them.
constexpr int TitleHeight = 40;
constexpr int BottomHeight = 50;

// The guest's picture: a question mark on a grey disc.
QImage guestPicture(int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawEllipse(QRectF(0, 0, side, side));
    painter.setPen(Qt::white);
    // The font size is 11/20 of the side: a 96-pixel disc gets size 52.
    painter.setFont(formFont(side * 11 / 20, true));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}

} // namespace

int WhoPlaysDialog::pictureSide(float scale)
{
    // The side is rounded to the nearest whole pixel rather than truncated.
    return int(std::lround(double(scale) * PictureSideAtUnitScale));
}

WhoPlaysDialog::WhoPlaysDialog(const PuzzleStore &store, const QList<Pupil> &pupils, float scale, QWidget *parent)
    : FramelessDialog(QSize(1, 1), parent)
{
    setObjectName(QStringLiteral("TFqui"));
    const int side = pictureSide(scale);
    // The name band is at least 24 pixels: a 96 side gives 24, a 160 side gives 40.
    const int nameHeight = std::max(24, side / 4);
    const QSize tileSize(side + 24, side + nameHeight + 16);
    const int spacing = 12;

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    // There is one tile more than pupils, for the guest.
    const int count = int(pupils.size()) + 1;
    // Adding one spacing lets n tiles count only n−1 gaps. For a 1920-wide screen and 120-pixel
    // tiles: (1728 − 32 + 12) / 132 = 12 columns.
    const int fitColumns = std::max(1, (screen.width() * 9 / 10 - 2 * Margin + spacing) / (tileSize.width() + spacing));
    // There are never more columns than tiles, so a short list makes a narrow dialog.
    const int columns = std::min(count, fitColumns);
    // Rows are rounded up: 13 tiles in 12 columns give 2 rows.
    const int rows = (count + columns - 1) / columns;
    const int gridWidth = columns * tileSize.width() + (columns - 1) * spacing;
    const int gridHeight = rows * tileSize.height() + (rows - 1) * spacing;
    const int maxGridHeight = screen.height() * 9 / 10 - TitleHeight - BottomHeight;
    const bool scrolls = gridHeight > maxGridHeight;
    const int scrollBarRoom = scrolls ? 24 : 0;
    // The width never drops below 300 plus margins. Room for a scroll bar is added only when the
    // grid scrolls.
    const QSize client(std::max(gridWidth + scrollBarRoom, 300) + 2 * Margin,
                       TitleHeight + std::min(gridHeight, maxGridHeight) + BottomHeight);
    setFixedSize(client);

    applySilverPalette(this);

    QFrame *panel = makeRaisedPanel(this, QStringLiteral("P1"), QRect(QPoint(0, 0), client));
    makeFormTitle(panel, QStringLiteral("Qui joue ?"), QRect(Margin, 6, client.width() - 2 * Margin, TitleHeight - 6), 24);

    auto *scrollArea = new QScrollArea(panel);
    scrollArea->setObjectName(QStringLiteral("SB"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Only vertical scrolling is needed, since the column count already fits the width.
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setGeometry(Margin, TitleHeight, client.width() - 2 * Margin, client.height() - TitleHeight - BottomHeight);
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("SBcontent"));
    // The grid keeps its full height; the scroll area shows the part that fits.
    grid->setFixedSize(gridWidth, gridHeight);
    scrollArea->setWidget(grid);

    const auto addTile = [&](const QString &name, const QString &caption, const QImage &picture) {
        // The tile's index in m_tiles gives its place, row by row: index 13 in 12 columns goes to
        // row 1, column 1.
        const int i = int(m_tiles.size());
        auto *tile = makeSpeedButton(grid, name,
                                     QRect(QPoint(i % columns * (tileSize.width() + spacing),
                                                  i / columns * (tileSize.height() + spacing)),
                                           tileSize),
                                     caption, formFont(nameHeight * 3 / 4, true), winColor(WinColors::Black));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setIcon(QIcon(QPixmap::fromImage(picture)));
        tile->setIconSize(QSize(side, side));
        m_tiles << tile;
        return tile;
    };
    for (const Pupil &pupil : sortedByFirstName(pupils)) {
        // Object names number the tiles in sorted order: Eleve0, Eleve1, and so on.
        QToolButton *tile = addTile(QStringLiteral("Eleve%1").arg(m_tiles.size()), pupil.firstName,
                                    pupilPicture(store, pupil, side));
        // Each tile's lambda captures its own copy of the first name.
        connect(tile, &QToolButton::clicked, this, [this, name = pupil.firstName] { choose(name); });
    }
    // The guest tile is added last, so it is always the final cell of the grid.
    QToolButton *guest = addTile(QStringLiteral("Invite"), QStringLiteral("Invité"), guestPicture(side));
    // An empty name marks the guest.
    connect(guest, &QToolButton::clicked, this, [this] { choose(QString()); });

    QToolButton *cancel = makeSpeedButton(panel, QStringLiteral("Annuler"),
                                          QRect(client.width() - 97 - 20, client.height() - BottomHeight + 9, 97, 33),
                                          QStringLiteral("ANNULER"), formFont(13, true), winColor(WinColors::Maroon));
    connect(cancel, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void WhoPlaysDialog::choose(const QString &firstName)
{
    // The name is stored before done(), so it is already set when the finished signal reaches its
    // receivers.
    m_chosen = firstName;
    done(QDialog::Accepted);
}

} // namespace tivane
