/*
 * Shows the stored puzzles as clickable thumbnails in a modal, frameless dialog and offers a
 * teacher's menu on them. ThumbnailLabel reports presses and completed left clicks by puzzle
 * number; PuzzleChooser turns a click into the selection and accept(), and turns a Ctrl + right
 * press into the menu. scanPuzzles rebuilds the thumbnails together with a cache of each puzzle's
 * raw description bytes. A rebuild is triggered by the store's changed signal (merged through
 * scheduleScan), by the watcher's folderChanged, or by openForChoice when the watcher reports an
 * unseen change. A deletion goes from the confirmation, through a short timer and StoreRetry, back
 * to a rescan.
 */
#include "library/PuzzleChooser.h"

#include "core/Error.h"
#include "core/Fonts.h"
#include "core/PointerInput.h"
#include "core/WinColor.h"
#include "library/ArchiveExchange.h"
#include "library/StoreWatcher.h"
#include "store/PuzzleStore.h"
#include "widgets/ActionGuard.h"
#include "widgets/DroppedFiles.h"
#include "widgets/FormParts.h"
#include "widgets/Messages.h"
#include "widgets/StoreRetry.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace tivane {

namespace {

constexpr int FormWidth = 728;
constexpr int FormHeight = 480;
// The pause between a confirmed deletion and its start; the wait cursor is shown throughout.
constexpr int DeleteDelayMs = 100;

} // namespace

ThumbnailLabel::ThumbnailLabel(int tag, QWidget *parent)
    : QLabel(parent), m_tag(tag)
{
    // The name carries the puzzle number; clearThumbnails blanks it so that a lookup by name finds
    // only thumbnails of the latest scan.
    setObjectName(QStringLiteral("VV%1").arg(tag));
    setCursor(Qt::PointingHandCursor);
}

void ThumbnailLabel::mousePressEvent(QMouseEvent *event)
{
    // Accepted, so the press does not go on to the dialog, whose own Ctrl + right handler would
    // open the menu a second time, on no puzzle.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftDown = true;
    // Presses not from a real mouse carry no modifiers, so thumbnailPressed's Ctrl test fails for
    // them and only selects.
    emit pressed(m_tag, event->button(), isFromRealMouse(*event) ? event->modifiers() : Qt::NoModifier,
                 mapToGlobal(event->position().toPoint()));
}

void ThumbnailLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // A click needs the left press to have started here and the release to fall inside the label;
    // dragging off before release cancels it. The flag is cleared on every left release.
    const bool click = m_leftDown && rect().contains(event->position().toPoint());
    m_leftDown = false;
    if (click)
        emit clicked(m_tag);
}

PuzzleChooser::PuzzleChooser(PuzzleStore &store, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_store(store),
      m_badges(ThumbnailBadges::builtin())
{
    setObjectName(QStringLiteral("TFliste"));
    setModal(true);
    setAcceptDrops(true);
    buildForm();
    buildMenu();
    m_storeRetry = new StoreRetry(this);
    // Store changes go through scheduleScan, so several in one pass of the event loop give one
    // scan; watcher changes rescan at once.
    connect(&m_store, &PuzzleStore::changed, this, &PuzzleChooser::scheduleScan);
    m_watcher = new StoreWatcher(m_store.directory(), this);
    connect(m_watcher, &StoreWatcher::folderChanged, this, &PuzzleChooser::scanPuzzles);
}

void PuzzleChooser::buildForm()
{
    applySilverPalette(this);
    setFixedSize(FormWidth, FormHeight);
    centreOnScreen();

    // Reads rect() only after setFixedSize, so the panel takes the form's full size.
    m_panel = makeRaisedPanel(this, QStringLiteral("P1"), rect());

    m_title = makeFormTitle(m_panel, QStringLiteral("Choisis un puzzle..."), QRect(16, 8, 361, 17), 16);

    m_scrollBox = new QScrollArea(m_panel);
    m_scrollBox->setObjectName(QStringLiteral("SB"));
    // Sized from the panel: a 728 by 480 panel gives a box of 688 by 400 at (16, 32), ending at y
    // 432.
    m_scrollBox->setGeometry(16, 32, m_panel->width() - 40, m_panel->height() - 80);
    m_scrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollBox->verticalScrollBar()->setTracking(true);
    // The content follows the box's width; its height is set by each scan to fit the rows.
    m_scrollBox->setWidgetResizable(true);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("SBcontent"));
    m_scrollBox->setWidget(m_content);

    m_hint = new QLabel(QStringLiteral("Ctrl+Clic droit sur un puzzle pour les options"), m_panel);
    m_hint->setObjectName(QStringLiteral("Label2"));
    m_hint->setFont(formFont(16, true));
    setTextColour(m_hint, winColor(WinColors::Blue));
    m_hint->adjustSize();
    // Set 10 below the box; with the box above, that is y 442.
    m_hint->move(16, m_scrollBox->y() + m_scrollBox->height() + 10);

    m_cancel = makeSpeedButton(m_panel, QStringLiteral("Annuler"), QRect(), QStringLiteral("ANNULER"),
                               formFont(13, true), winColor(WinColors::Maroon));
    m_cancel->resize(97, 33);
    // Right-aligned 20 from the panel's edge and 4 below the box: for a 728-wide panel, at (611,
    // 436).
    m_cancel->move(m_panel->width() - m_cancel->width() - 20, m_scrollBox->y() + m_scrollBox->height() + 4);
    // Goes to the reject override, which also clears the selection.
    connect(m_cancel, &QToolButton::clicked, this, &PuzzleChooser::reject);
}

void PuzzleChooser::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PP"));
    m_exchange = new ArchiveExchange(m_store, this);
    // Adds, names and connects one entry, using this as context so the connection ends with the
    // dialog; the actions are owned by m_menu.
    const auto entry = [this](const char *name, const QString &text, auto act) {
        QAction *action = m_menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, act);
        return action;
    };
    // Only these four act on m_menuPuzzle; openTeacherMenu greys them out when the menu opens on
    // no puzzle. The four below are never disabled here.
    m_puzzleEntries = {
        entry("Imprimer1", QStringLiteral("Imprimer"), [this] { emit printRequested(m_menuPuzzle); }),
        entry("Supprimer1", QStringLiteral("Supprimer"), [this] { confirmDelete(); }),
        entry("Modifier1", QStringLiteral("Modifier"), [this] { emit modifyRequested(m_menuPuzzle); }),
        entry("Exporter1", QStringLiteral("Exporter"), [this] { m_exchange->startExport(m_menuPuzzle); }),
    };
    entry("Importer1", QStringLiteral("Importer"), [this] { m_exchange->startImport(); });
    entry("Eleves1", QStringLiteral("Élèves…"), [this] { emit classListRequested(); });
    entry("Carnet1", QStringLiteral("Carnet de suivi…"), [this] { emit recordRequested(); });
    entry("Verrou1", QStringLiteral("Verrouillage…"), [this] { emit lockRequested(); });

    m_deleteTimer = new QTimer(this);
    m_deleteTimer->setObjectName(QStringLiteral("Timer1"));
    // Single shot: confirmDelete refuses while it runs, so at most one deletion waits at a time.
    m_deleteTimer->setSingleShot(true);
    m_deleteTimer->setInterval(DeleteDelayMs);
    connect(m_deleteTimer, &QTimer::timeout, this, &PuzzleChooser::deletePending);
}

void PuzzleChooser::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Integer centring: a 1920 by 1080 screen at (0, 0) with the 728 by 480 form gives (596,
        // 300).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void PuzzleChooser::showEvent(QShowEvent *event)
{
    // Centred again on every show, on the primary screen's geometry at that moment.
    centreOnScreen();
    QDialog::showEvent(event);
}

void PuzzleChooser::openForChoice()
{
    // Cleared first, so a choice from an earlier opening is not reported for this one.
    m_selectedPuzzle = -1;
    // scanPuzzles marks the folder seen, so this rescans only for changes that no scan has yet
    // covered.
    if (m_watcher->changedSinceSeen())
        scanPuzzles();
    open();
}

void PuzzleChooser::clearThumbnails()
{
    // A thumbnail may be the one whose handler is running: it goes once that has returned, and
    // meanwhile no longer answers to its name.
    for (ThumbnailLabel *thumbnail : std::as_const(m_thumbnails)) {
        thumbnail->hide();
        thumbnail->setObjectName(QString());
        thumbnail->deleteLater();
    }
    // Emptied at once: puzzleNumbers() no longer lists the old thumbnails, even before they are
    // deleted.
    m_thumbnails.clear();
}

void PuzzleChooser::scheduleScan()
{
    if (m_scanScheduled)
        return;
    m_scanScheduled = true;
    // The lambda checks the flag because a direct scanPuzzles meanwhile clears it, making this
    // queued scan unneeded.
    QTimer::singleShot(0, this, [this] {
        if (m_scanScheduled)
            scanPuzzles();
    });
}

void PuzzleChooser::scanPuzzles()
{
    // Clearing this cancels a scan queued by scheduleScan, since this one covers it.
    m_scanScheduled = false;
    // Before the files are read: a change made while they are read is told again.
    m_watcher->markSeen();
    QStringList problems;
    // If listing the store fails, the thumbnails and descriptions are already cleared: the list
    // shows empty and the error joins the message.
    try {
        clearThumbnails();
        m_descriptions.clear();
        const StoreListing listing = m_store.listPuzzles();
        int position = 0;
        for (const StoreEntry &entry : listing.entries) {
            // A per-puzzle try: an unreadable puzzle is named in the message and the others still
            // load.
            try {
                QByteArray bytes;
                const PuzzleDescription d =
                    m_store.readDescriptionFile(entry.fileName, DescriptionLines::UpToTime, &bytes);
                // position counts only built thumbnails, so a skipped puzzle leaves no gap in the
                // grid.
                buildThumbnail(entry.number, position, d);
                // Stored only after its thumbnail was built, so a puzzle that failed to build has
                // no saved bytes.
                m_descriptions.insert(entry.number, bytes);
                ++position;
            } catch (const Error &error) {
                problems << error.message();
            }
        }
        for (const LeftOutFile &file : listing.leftOut)
            problems << QStringLiteral("%1 : %2").arg(quoted(file.fileName), file.reason);
    } catch (const Error &error) {
        problems << error.message();
    }
    // Run even after a failure, so the content shrinks to the rows that remain.
    fitContent();

    // Before the message: whoever waits for the list must not wait for the box as well.
    emit listRebuilt();
    // A repeat of the last list is not shown again. Storing an empty list also resets this: for
    // scans giving [x], [x], [], [x], the message appears on the first and the fourth.
    if (problems.isEmpty() || problems == m_lastProblems) {
        m_lastProblems = problems;
        return;
    }
    m_lastProblems = problems;
    showListMessage(this, QStringLiteral("Ces fichiers du dossier des puzzles ont été laissés de côté ; "
                                          "les puzzles qu'ils décrivent ne sont pas dans la liste."),
                    problems);
}

void PuzzleChooser::buildThumbnail(int n, int position, const PuzzleDescription &description)
{
    const QImage picture = m_store.readThumbnail(n);
    // The picture is marked from the description and the badges before it is shown.
    const QImage shown = thumbnailForDisplay(picture, ThumbnailMarks::of(description), m_badges);

    auto *thumbnail = new ThumbnailLabel(n, m_content);
    thumbnail->setPixmap(QPixmap::fromImage(shown));
    thumbnail->resize(shown.size());
    thumbnail->move(ThumbnailLayout::place(position));
    thumbnail->setToolTip(description.puzzleName);
    connect(thumbnail, &ThumbnailLabel::pressed, this, &PuzzleChooser::thumbnailPressed);
    connect(thumbnail, &ThumbnailLabel::clicked, this, &PuzzleChooser::thumbnailClicked);
    thumbnail->show();
    m_thumbnails.append(thumbnail);
}

void PuzzleChooser::fitContent()
{
    int bottom = 0;
    // geometry().bottom() is inclusive, hence the + 1: a thumbnail at y 200 with height 100 has
    // bottom 299, giving 300.
    for (const ThumbnailLabel *thumbnail : std::as_const(m_thumbnails))
        bottom = std::max(bottom, thumbnail->geometry().bottom() + 1);
    // A minimum height, because the widget is resizable: when the rows outgrow the viewport, the
    // vertical scroll bar appears.
    m_content->setMinimumHeight(bottom);
}

QList<int> PuzzleChooser::puzzleNumbers() const
{
    QList<int> numbers;
    // The order of m_thumbnails, which is the listing's order among the puzzles that were built.
    numbers.reserve(m_thumbnails.size());
    for (const ThumbnailLabel *thumbnail : m_thumbnails)
        numbers.append(thumbnail->tag());
    return numbers;
}

void PuzzleChooser::thumbnailPressed(int puzzle, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                     QPoint globalPos)
{
    // Any button selects, a right press included; only Ctrl + right from a real mouse also opens
    // the menu.
    m_selectedPuzzle = puzzle;
    if (button == Qt::RightButton && modifiers.testFlag(Qt::ControlModifier))
        openTeacherMenu(puzzle, globalPos);
}

void PuzzleChooser::mousePressEvent(QMouseEvent *event)
{
    // Reached only by presses that no child accepted, such as those on the empty part of the list;
    // thumbnails accept their own.
    if (event->button() == Qt::RightButton && isFromRealMouse(*event)
        && event->modifiers().testFlag(Qt::ControlModifier)) {
        event->accept();
        openTeacherMenu(-1, event->globalPosition().toPoint());
        return;
    }
    QDialog::mousePressEvent(event);
}

void PuzzleChooser::openTeacherMenu(int puzzle, QPoint globalPos)
{
    // The puzzle and position are captured, so a gate that opens the menu later still opens it
    // where it was pressed and on that puzzle. m_menuPuzzle changes only if the menu really opens.
    const auto openMenu = [this, puzzle, globalPos] {
        m_menuPuzzle = puzzle;
        for (QAction *action : std::as_const(m_puzzleEntries))
            action->setEnabled(puzzle >= 0);
        // Announced before the menu pops up; popup() does not wait for a choice.
        emit popupRequested(puzzle, globalPos);
        m_menu->popup(globalPos);
    };
    if (teacherMenuGate)
        teacherMenuGate(openMenu);
    else
        openMenu();
}

void PuzzleChooser::thumbnailClicked(int puzzle)
{
    m_selectedPuzzle = puzzle;
    accept();
}

void PuzzleChooser::reject()
{
    // Cleared before the base reject, so handlers of finished() already read -1.
    m_selectedPuzzle = -1;
    QDialog::reject();
}

void PuzzleChooser::confirmDelete()
{
    // Copied now, so the answer acts on the puzzle this menu opened on, whatever m_menuPuzzle
    // holds when the answer arrives.
    const int puzzle = m_menuPuzzle;
    // The puzzle as the list shows it: if another program changes it meanwhile, it stays.
    std::optional<QByteArray> shown;
    // A puzzle missing from the last scan passes no bytes to the deletion.
    if (m_descriptions.contains(puzzle))
        shown = m_descriptions.value(puzzle);
    askYesNo(this, QStringLiteral("Suppression d'un puzzle"), QStringLiteral("Confirmez-vous l'effacement ?"),
             [this, puzzle, shown](bool yes) {
                 // A "no", or a deletion still waiting on the timer or still running in the retry,
                 // drops this request.
                 if (!yes || m_deleteTimer->isActive() || m_storeRetry->isActive())
                     return;
                 // One override is set per accepted deletion and restored exactly once in
                 // deletePending, on either path.
                 QApplication::setOverrideCursor(Qt::WaitCursor);
                 m_pendingDelete = puzzle;
                 m_pendingDeleteDescription = shown;
                 m_deleteTimer->start();
                 scanPuzzles();
             });
}

void PuzzleChooser::deletePending()
{
    // The pending fields are reset as they are read, leaving nothing behind for the next
    // confirmation.
    const int puzzle = std::exchange(m_pendingDelete, -1);
    const std::optional<QByteArray> shown = std::exchange(m_pendingDeleteDescription, std::nullopt);
    // The completion rescans whatever the result and then restores the cursor. When run does not
    // start, only the cursor is restored and no rescan follows.
    const bool started = m_storeRetry->run([this, puzzle, shown] { m_store.deletePuzzle(puzzle, shown); },
                                           [this](bool) {
                                               scanPuzzles();
                                               QApplication::restoreOverrideCursor();
                                           });
    if (!started)
        QApplication::restoreOverrideCursor();
}

void PuzzleChooser::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag without local paths is not accepted, so no drop is offered for it.
    if (!localPathsIn(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void PuzzleChooser::dropEvent(QDropEvent *event)
{
    const QStringList paths = localPathsIn(event->mimeData());
    if (paths.isEmpty())
        return;
    // The paths are copied into the queued lambda, so they outlive the drop event.
    event->acceptProposedAction();
    // Announced once the drop is over: what opens next does not run inside it.
    QTimer::singleShot(0, this, [this, paths] { emit picturesDropped(paths); });
}

} // namespace tivane
