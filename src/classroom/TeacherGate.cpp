/*
 * Puts the teacher's lock before each teacher function. letThrough rereads the code from the store
 * and opens the way when none is kept or the lock is still open. ask shows one shared code dialog,
 * and the dialog's finished signal drives answered, which runs the granted or refused callback
 * that ask stored.
 */
#include "classroom/TeacherGate.h"

#include "classroom/CodeDialog.h"
#include "classroom/LockSettings.h"

#include <QWidget>

#include <utility>

namespace tivane {

TeacherGate::TeacherGate(const PuzzleStore &store, TeacherLock::Clock clock, QObject *parent)
    : QObject(parent), m_store(store), m_lock(std::move(clock))
{
}

// The dialog belongs to the window it was last opened over, which may have gone first; it uses
// the lock, so it does not outlive it.
TeacherGate::~TeacherGate()
{
    // m_dialog is a QPointer, so this deletes null if the parent window already destroyed the
    // dialog.
    delete m_dialog.data();
}

void TeacherGate::reload()
{
    const LockReading reading = readLockCode(m_store);
    m_lock.setCode(reading.code);
    m_problem = reading.problem;
    // Once the code reads again, the told problem is forgotten, so the same problem appearing
    // later is reported anew.
    if (m_problem.isEmpty())
        m_toldProblem.clear();
}

bool TeacherGate::letThrough()
{
    reload();
    if (!m_lock.hasCode())
        return true;
    if (!m_lock.isOpen())
        return false;
    // Letting a function through counts as use, so the opening runs OpeningMs from now.
    m_lock.used();
    return true;
}

QString TeacherGate::untoldProblem()
{
    // Each problem text is returned once; asking again returns empty until the text changes.
    if (m_problem.isEmpty() || m_problem == m_toldProblem)
        return {};
    m_toldProblem = m_problem;
    return m_problem;
}

CodeDialog *TeacherGate::dialog() const
{
    return m_dialog.data();
}

bool TeacherGate::isAsking() const
{
    return m_dialog && m_dialog->isVisible();
}

void TeacherGate::ask(QWidget *over, std::function<void()> granted, std::function<void()> refused)
{
    if (isAsking())
        return;
    // The dialog is made once, parented to the first window, and reopened with openOver for later
    // requests.
    if (!m_dialog) {
        m_dialog = new CodeDialog(m_lock, over);
        connect(m_dialog, &QDialog::finished, this, &TeacherGate::answered);
    }
    m_granted = std::move(granted);
    m_refused = std::move(refused);
    m_dialog->openOver(over);
}

void TeacherGate::answered(int result)
{
    // Both callbacks are taken out before either runs, so a callback that calls ask again stores
    // new ones that are not then wiped.
    const std::function<void()> granted = std::exchange(m_granted, nullptr);
    const std::function<void()> refused = std::exchange(m_refused, nullptr);
    if (result == QDialog::Accepted) {
        if (granted)
            granted();
    } else if (refused) {
        refused();
    }
}

} // namespace tivane
