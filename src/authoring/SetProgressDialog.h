#pragma once
// TFserie: "Création des puzzles…" with n / N while a set is saved, and ANNULER, which asks to
// stop after the puzzle being written. It never runs events of its own: the set maker's signals
// move it.

#include "widgets/FormParts.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace tivane {

class SetProgressDialog : public FramelessDialog
{
    Q_OBJECT
public:
    explicit SetProgressDialog(QWidget *parent);

    // n of N pictures dealt with.
    void showProgress(int done, int total);
    QProgressBar *bar() const { return m_bar; }

signals:
    // ANNULER was pressed; the dialog stays until the set maker has stopped.
    void cancelRequested();

private:
    QLabel *m_text = nullptr;         // Label1
    QProgressBar *m_bar = nullptr;    // Barre
    QToolButton *m_cancel = nullptr;  // Annuler
};

} // namespace tivane
