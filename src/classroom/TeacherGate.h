#pragma once
// What stands before each of the teacher's functions: the store's code, read again at each
// request (a code removed by hand or set on another machine counts at once), the lock's state,
// and the code dialog that asks for it. A request is let through at once when no code is needed;
// otherwise the dialog asks, and the request goes on only after the right code.

#include "classroom/TeacherLock.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace tivane {

class CodeDialog;
class PuzzleStore;

class TeacherGate : public QObject
{
    Q_OBJECT
public:
    TeacherGate(const PuzzleStore &store, TeacherLock::Clock clock = {}, QObject *parent = nullptr);
    ~TeacherGate() override;

    TeacherLock &lock() { return m_lock; }

    // Reads the store's code again; true when the function may run without a code (none kept,
    // or the lock is open, in which case the opening starts again from now).
    bool letThrough();

    // Why the store's code did not read at the last reading, the first time it is asked for
    // after that problem appeared; empty otherwise.
    QString untoldProblem();
    // Why it did not read at the last reading; empty when it did.
    const QString &problem() const { return m_problem; }

    // The code dialog over `over`: `granted` runs once the right code is typed, `refused` after
    // ANNULER. Nothing happens while the dialog is already open.
    void ask(QWidget *over, std::function<void()> granted, std::function<void()> refused = {});
    bool isAsking() const;
    // Made at the first request.
    CodeDialog *dialog() const;

    // The code kept by the store now, read again; for the form that changes it.
    void reload();

private:
    void answered(int result);

    const PuzzleStore &m_store;
    TeacherLock m_lock;
    QString m_problem;
    QString m_toldProblem;
    QPointer<CodeDialog> m_dialog;
    std::function<void()> m_granted;
    std::function<void()> m_refused;
};

} // namespace tivane
