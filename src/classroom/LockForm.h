#pragma once
// "Verrouillage…", TFverrou: sets the teacher's code (4 to 8 digits, typed twice), changes it
// (the code kept first) or removes it. A store that cannot be written, or a settings file that
// does not read, is said in the form.

#include "widgets/FormParts.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace tivane {

class PuzzleStore;
class StoreRetry;
class TeacherGate;

class LockForm : public FramelessDialog
{
    Q_OBJECT
public:
    LockForm(PuzzleStore &store, TeacherGate &gate, QWidget *parent = nullptr);

    // Reads the kept code again and opens the form with every box empty.
    void openForm();

private:
    void build();
    void showState();
    // Whether the code kept, if any, was typed in EAncien; says why not.
    bool keptCodeTyped();
    void saveCode();
    void removeCode();
    void saved(const QString &message);

    PuzzleStore &m_store;
    TeacherGate &m_gate;
    StoreRetry *m_retry = nullptr;
    QLabel *m_state = nullptr;        // LEtat
    QLabel *m_notice = nullptr;       // LMessage
    QLabel *m_oldLabel = nullptr;
    QLineEdit *m_old = nullptr;       // EAncien
    QLineEdit *m_new = nullptr;       // ENouveau
    QLineEdit *m_again = nullptr;     // EConfirmation
    QToolButton *m_save = nullptr;    // BEnregistrer
    QToolButton *m_remove = nullptr;  // BRetirer
};

} // namespace tivane
