#pragma once
// Play without pointing, on the board: the keyboard's play cursor for every child, and the
// switch scanning of a child who plays with one or two switches. It acts through PlayBoard's
// own operations (a take, a put-down, a turn are the mouse's), and draws its cursor, highlight
// and choices as part of the board's frames. A pointer child who never presses a key sees none
// of it.

#include "core/StepPacer.h"
#include "play/BoardRenderer.h"
#include "play/PlayCursor.h"
#include "play/SwitchScanner.h"
#include "play/UserInput.h"

#include <QObject>

#include <optional>

namespace tivane {

class PlayBoard;

class AccessPlay : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinScanStepMs = 500;
    static constexpr int MaxScanStepMs = 5000;

    explicit AccessPlay(PlayBoard &play, QObject *parent = nullptr);

    // How the child of the next deal plays; the step is kept within 0.5 to 5 seconds.
    void setSettings(const AccessSettings &settings);
    const AccessSettings &settings() const { return m_settings; }
    bool usesSwitch() const { return m_settings.mode != AccessMode::Pointer; }

    // --- The keyboard's cursor (a pointer child) ---
    std::optional<CursorPlace> cursor() const { return m_cursor; }
    // The first arrow shows the cursor on the first tray place; the next ones move it, and the
    // held piece with it.
    void moveCursor(QPoint direction);
    // What a left click does at the pointer, at the cursor.
    void selectAtCursor();
    // The held piece goes back to its tray place: a put-down off the board.
    void sendBack();
    // The mouse moved: the cursor hides.
    void pointerMoved();

    // --- Switch scanning ---
    // A press of the step switch (false) or of the select switch (true). Ignored while the
    // deal or a glide runs; a press on a stopped highlight starts it again.
    void switchPressed(bool select);
    // The highlight steps by itself (one switch) and has not stopped: the child is playing.
    bool isScanning() const;
    const SwitchScanner &scanner() const { return m_scanner; }
    // The pacer of the highlight's steps (tests tick it by hand).
    StepPacer &scanPacer() { return *m_pacer; }
    // The board is taken (the demonstration, a form): the highlight stops until a press.
    void stopScan();
    // A form closed over the game: the highlight starts again from the first item.
    void resumeScan();

private:
    void gameLoaded();
    void dealt();
    void startScan();
    int scanStep();
    void scheduleStep();
    void act(const ScanItem &item);
    void afterAction();
    // The marks of the moment set on the board, and a board frame drawn when it is still.
    void refresh();
    BoardMarks currentMarks() const;
    QRect itemRect(const ScanItem &item) const;
    bool boardIsStill() const;

    PlayBoard &m_play;
    AccessSettings m_settings;
    std::optional<CursorPlace> m_cursor;
    SwitchScanner m_scanner;
    StepPacer *m_pacer;
    bool m_dealt = false;
    bool m_scanRunning = false;
    bool m_waitingForStill = false;
};

} // namespace tivane
