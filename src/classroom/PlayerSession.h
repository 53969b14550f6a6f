#pragma once
// Who plays the games of this run, and the record of the games they end. When the class list
// names a child, JOUER first asks "Qui joue ?"; the child chosen (or the guest) plays the
// following games until forget() (the chooser cancelled with no game behind it, or the
// demonstration), and every game that ends is appended to the record under the name of the
// child who started it. Without a class list nothing is asked and nothing is written.

#include "classroom/ClassList.h"
#include "classroom/RecordWriter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace tivane {

class PuzzleStore;
class WhoPlaysDialog;
struct GameResult;

class PlayerSession : public QObject
{
    Q_OBJECT
public:
    // "Qui joue ?" opens over `dialogParent`, its tiles at the board's `scale`.
    PlayerSession(PuzzleStore &store, float scale, QWidget *dialogParent);
    ~PlayerSession() override;

    // JOUER was pressed: readyToChoose() follows at once when someone is chosen already or the
    // class list names no child; otherwise "Qui joue ?" opens, and a tile gives readyToChoose(),
    // ANNULER cancelled(). A class list that cannot be read is named, and play goes on as
    // without one.
    void beforeChoosing();
    // The next JOUER asks again.
    void forget();

    // Someone (a child or the guest) plays.
    bool isChosen() const { return m_child.has_value(); }
    // The first name of the child chosen; empty for the guest and before a choice.
    QString childName() const { return m_child.value_or(QString()); }
    // The name to show: the game's child while a game of the class is on the board (the
    // demonstration may have made the next JOUER ask again), else the child chosen.
    QString shownName() const;

    // How the child chosen plays, as the class list says now (the teacher may have changed
    // it since the choice): the mouse for the guest, before a choice, or when the list cannot
    // be read.
    struct Access
    {
        PupilAccess access = PupilAccess::Mouse;
        int scanStepMs = Pupil::DefaultScanStepMs;
    };
    Access childAccess() const;

    // Connected to the game's owner.
    void gameStarted();
    void gameEnded(const GameResult &result);

    // Connected to the class list's form: the child who plays, and the lines still to write,
    // follow a new first name; a child removed is asked for again, and its waiting lines go
    // with its record.
    void pupilRenamed(const QString &from, const QString &to);
    void pupilRemoved(const QString &firstName, bool withRecord);

    RecordWriter &recordWriter() { return m_writer; }
    // "Qui joue ?" while it is open.
    WhoPlaysDialog *whoPlaysDialog() const;

signals:
    void readyToChoose();
    void cancelled();
    // The name shown while playing changed (empty: none is shown).
    void childNameChanged(const QString &firstName);

private:
    void choose(std::optional<QString> child);
    void whoPlaysClosed(int result);

    PuzzleStore &m_store;
    float m_scale;
    QWidget *m_dialogParent;
    RecordWriter m_writer;
    QPointer<WhoPlaysDialog> m_dialog;  // TFqui, made anew for each question
    std::optional<QString> m_child;     // empty string: the guest
    bool m_classPlays = false;          // the class list named a child when last asked
    // Who the game on the board was started by, for its line of the record.
    std::optional<QString> m_childOfGame;
    QString m_reportedListProblem;
};

} // namespace tivane
