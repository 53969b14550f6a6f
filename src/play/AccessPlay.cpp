/*
 * Lets a child play without pointing: the arrows move a cursor over the board's places, or a
 * switch highlight steps through items paced by StepPacer, and a select acts on the highlighted
 * item. Every action goes through PlayBoard's carryTo, clickAt and turn, as the mouse's would, and
 * the cursor, highlight and choices reach the board as BoardMarks through refresh. PlayBoard's
 * signals drive the state: a load resets it, a finished deal starts scanning, and a completed
 * puzzle stops it. Scanning steps only while the board is still (game active, dealt, not
 * animating); otherwise startScan waits for whenStill.
 */
#include "play/AccessPlay.h"

#include "play/PlayBoard.h"

#include <algorithm>

namespace tivane {

AccessPlay::AccessPlay(PlayBoard &play, QObject *parent)
    : QObject(parent), m_play(play), m_pacer(new StepPacer(this))
{
    m_pacer->setObjectName(QStringLiteral("Tbalayage"));
    connect(&m_play, &PlayBoard::gameLoaded, this, &AccessPlay::gameLoaded);
    connect(&m_play, &PlayBoard::dealFinished, this, &AccessPlay::dealt);
    connect(&m_play, &PlayBoard::puzzleCompleted, this, &AccessPlay::stopScan);
}

void AccessPlay::setSettings(const AccessSettings &settings)
{
    AccessSettings kept = settings;
    // Compared after clamping: a step of 200 becomes 500 and one of 8000 becomes 5000, so 100 and
    // 300 give equal settings and no restart.
    kept.scanStepMs = std::clamp(kept.scanStepMs, MinScanStepMs, MaxScanStepMs);
    if (kept == m_settings)
        return;
    m_settings = kept;
    // A real change drops the cursor and the highlight, then starts fresh in the new mode.
    m_cursor.reset();
    stopScan();
    if (usesSwitch())
        startScan();
    else
        refresh();
}

bool AccessPlay::boardIsStill() const { return m_play.isGameActive() && m_dealt && !m_play.isAnimating(); }

void AccessPlay::gameLoaded()
{
    // Everything waits for the deal. A whenStill callback still pending calls startScan, which
    // returns at once while m_dealt is false.
    m_dealt = false;
    m_cursor.reset();
    m_scanRunning = false;
    m_waitingForStill = false;
    m_pacer->stop();
}

void AccessPlay::dealt()
{
    m_dealt = true;
    if (usesSwitch())
        startScan();
    else if (m_cursor)
        refresh();
}

// --- The keyboard's cursor --------------------------------------------------------------------

void AccessPlay::moveCursor(QPoint direction)
{
    if (usesSwitch() || !m_play.isGameActive())
        return;
    const BoardGeometry &g = m_play.game().geometry;
    // The first move shows the cursor at a default CursorPlace and ignores the direction; later
    // moves go through movedCursor.
    m_cursor = m_cursor ? movedCursor(g, *m_cursor, direction) : CursorPlace{};
    // Carrying to the place's centre moves the held piece with the cursor, as a pointer would.
    m_play.carryTo(placeRect(g, *m_cursor).center());
    refresh();
}

void AccessPlay::selectAtCursor()
{
    if (usesSwitch() || !m_play.isGameActive())
        return;
    if (!m_cursor) {
        // With no cursor shown, a select only shows it, as a first arrow does.
        moveCursor({});
        return;
    }
    m_play.clickAt(placeRect(m_play.game().geometry, *m_cursor).center());
    refresh();
}

void AccessPlay::sendBack()
{
    const Game &game = m_play.game();
    if (!m_play.isGameActive() || game.heldPiece < 0)
        return;
    const Piece &held = game.pieces[game.heldPiece];
    // Its own tray place lies off the board: a put-down there sends it home, as the mouse does.
    m_play.clickAt(QRect(held.trayPlace(), QSize(held.width, held.height)).center());
    // With switches, the highlight starts again from the first item.
    if (usesSwitch())
        afterAction();
    else
        refresh();
}

void AccessPlay::pointerMoved()
{
    if (!m_cursor || usesSwitch())
        return;
    m_cursor.reset();
    refresh();
}

// --- Switch scanning --------------------------------------------------------------------------

bool AccessPlay::isScanning() const
{
    return m_settings.mode == AccessMode::OneSwitch && m_scanRunning && !m_scanner.isStopped()
           && m_play.isGameActive();
}

void AccessPlay::startScan()
{
    if (!usesSwitch() || !m_play.isGameActive() || !m_dealt)
        return;
    // With the highlight off, currentMarks frames nothing. The exchange keeps a single whenStill
    // callback waiting, however often this is called.
    if (m_play.isAnimating()) {
        // The highlight waits for the pieces to be home.
        m_scanRunning = false;
        m_pacer->stop();
        m_play.setMarks(currentMarks());
        if (!std::exchange(m_waitingForStill, true))
            m_play.whenStill([this] {
                m_waitingForStill = false;
                startScan();
            });
        return;
    }
    m_scanner.restart(scanBoardOf(m_play.game()));
    m_scanRunning = true;
    refresh();
    scheduleStep();
}

void AccessPlay::stopScan()
{
    m_pacer->stop();
    m_scanRunning = false;
    if (m_play.isGameActive())
        m_play.setMarks(currentMarks());
}

void AccessPlay::resumeScan()
{
    if (usesSwitch())
        startScan();
}

void AccessPlay::scheduleStep()
{
    // scanStep returns the delay until the next step, or Done to stop the pacer.
    if (m_settings.mode == AccessMode::OneSwitch && m_scanRunning && !m_scanner.isStopped())
        m_pacer->startAfter([this] { return scanStep(); }, m_settings.scanStepMs);
    else
        m_pacer->stop();
}

int AccessPlay::scanStep()
{
    if (!m_play.isGameActive())
        m_scanRunning = false;
    // A moving board returns Done and stops the pacer, leaving m_scanRunning as it is; stepping
    // resumes only through startScan or a press.
    if (!boardIsStill() || !m_scanRunning)
        return StepPacer::Done;
    m_scanner.step(true);
    refresh();
    // More steps follow at the configured interval, for example every 1500 ms, until the scanner
    // stops.
    return m_scanner.isStopped() ? StepPacer::Done : m_settings.scanStepMs;
}

void AccessPlay::switchPressed(bool select)
{
    if (!usesSwitch() || !boardIsStill())
        return;
    // A highlight that stopped, or was stopped, starts again from the first item.
    if (!m_scanRunning || m_scanner.isStopped()) {
        startScan();
        return;
    }
    if (!select) {
        // The step switch moves the highlight by hand; the pacer is not rescheduled here.
        m_scanner.step(false);
        refresh();
        return;
    }
    const std::optional<ScanItem> item = m_scanner.select();
    // When select gives no item to act on, the highlight is redrawn and the timing of automatic
    // steps starts over.
    if (!item) {
        refresh();
        scheduleStep();
        return;
    }
    act(*item);
}

void AccessPlay::act(const ScanItem &item)
{
    switch (item.kind) {
    case ScanItem::Kind::TrayPlace:
    case ScanItem::Kind::Cell:
        // Nothing stays framed over a glide this may start.
        m_play.setMarks({});
        // A take or a put-down at the item's centre; afterAction then starts again from the first
        // item.
        m_play.clickAt(itemRect(item).center());
        afterAction();
        return;
    case ScanItem::Kind::TurnChoice:
        // The highlight stays on "tourner": a piece often needs more than one turn.
        m_play.turn();
        refresh();
        scheduleStep();
        return;
    case ScanItem::Kind::SendBackChoice:
        // sendBack, in switch mode, restarts the highlight itself through afterAction.
        m_play.setMarks({});
        sendBack();
        return;
    case ScanItem::Kind::Row:
        return;
    }
}

void AccessPlay::afterAction()
{
    if (!m_play.isGameActive()) {
        stopScan();
        return;
    }
    startScan();
}

// --- Drawing ----------------------------------------------------------------------------------

QRect AccessPlay::itemRect(const ScanItem &item) const
{
    const BoardGeometry &g = m_play.game().geometry;
    switch (item.kind) {
    case ScanItem::Kind::TrayPlace:
        return trayPlaceRect(g, item.index);
    case ScanItem::Kind::Cell:
        return cellRect(g, item.index);
    case ScanItem::Kind::Row:
        return rowRect(g, item.index);
    case ScanItem::Kind::TurnChoice:
        return choiceRect(g, ScanChoice::Turn);
    case ScanItem::Kind::SendBackChoice:
        return choiceRect(g, ScanChoice::SendBack);
    }
    // Only for a value outside the listed kinds: an empty rectangle.
    return {};
}

BoardMarks AccessPlay::currentMarks() const
{
    BoardMarks marks;
    const Game &game = m_play.game();
    if (!m_play.isGameActive())
        return marks;
    if (!usesSwitch()) {
        // Pointer mode draws only the cursor's frame, and only while the cursor is shown.
        if (m_cursor)
            marks.frames << placeRect(game.geometry, *m_cursor);
        return marks;
    }
    // Nothing is framed while pieces are on their way.
    if (m_play.isAnimating() || !m_scanRunning)
        return marks;
    if (game.heldPiece >= 0) {
        // With rotation off, the only choice offered is "remettre".
        if (game.rotationEnabled)
            marks.choices << BoardMarks::Choice{choiceRect(game.geometry, ScanChoice::Turn), QStringLiteral("tourner")};
        marks.choices << BoardMarks::Choice{choiceRect(game.geometry, ScanChoice::SendBack), QStringLiteral("remettre")};
    }
    if (const std::optional<ScanItem> item = m_scanner.current())
        marks.frames << itemRect(*item);
    return marks;
}

void AccessPlay::refresh()
{
    if (!m_play.isGameActive())
        return;
    // The held piece shows in the cell the highlight frames, as under a pointer.
    const std::optional<ScanItem> item = m_scanner.current();
    // Only for a Cell item with a piece held.
    if (usesSwitch() && m_scanRunning && item && item->kind == ScanItem::Kind::Cell && m_play.game().heldPiece >= 0)
        m_play.carryTo(itemRect(*item).center());
    m_play.setMarks(currentMarks());
    // Marks set while pieces move are drawn with the next frame, once the board is still.
    if (m_dealt && !m_play.isAnimating())
        m_play.drawBoard();
}

} // namespace tivane
