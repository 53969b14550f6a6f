#pragma once
// "Code de l'enseignant", TFcode: large digit keys 0-9, an erase key, OK and ANNULER, for a
// finger, the mouse or the keyboard (its digits, Retour arrière, Entrée; Échap is ANNULER). The
// typed digits show as dots. A right code closes it accepted; a wrong one says "Code incorrect."
// and the dialog waits for another; while the lock refuses codes, a countdown shows instead.

#include "widgets/FormParts.h"

#include <QList>
#include <QString>

class QLabel;
class QTimer;
class QToolButton;

namespace tivane {

class TeacherLock;

class CodeDialog : public FramelessDialog
{
    Q_OBJECT
public:
    explicit CodeDialog(TeacherLock &lock, QWidget *parent = nullptr);

    // Opens over `over` with nothing typed; returns at once, finished() tells the answer.
    void openOver(QWidget *over);

    const QString &typed() const { return m_typed; }

    // Escape and ANNULER.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void typeDigit(int digit);
    void erase();
    void submit();
    // The dots, the message, and the keys enabled unless codes are refused.
    void showState();

    TeacherLock &m_lock;
    QString m_typed;
    bool m_wrong = false;  // the last code checked was wrong
    QLabel *m_dots = nullptr;     // Lcode
    QLabel *m_message = nullptr;  // Lmessage
    QList<QToolButton *> m_keys;  // the digits, the erase key and OK
    QTimer *m_countdown = nullptr;
};

} // namespace tivane
