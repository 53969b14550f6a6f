/*
 * Shows a keypad dialog that collects digits and hands them to a TeacherLock for checking. Keys
 * and keyboard input feed typeDigit, erase and submit, which change m_typed and m_wrong and then
 * call showState to redraw the dots, the message and the keys. While the lock's refusalSecondsLeft
 * is above zero, typing and submitting are ignored. During that time a 250 ms timer keeps calling
 * showState, so the countdown moves and the keys come back when it reaches zero.
 */
#include "classroom/CodeDialog.h"

#include "classroom/LockSettings.h"
#include "classroom/TeacherLock.h"
#include "core/Fonts.h"
#include "core/WinColor.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace tivane {

namespace {

constexpr QSize FormSize(312, 472);
constexpr int KeyWidth = 88;
constexpr int KeyHeight = 64;
constexpr int KeyGap = 8;
constexpr int KeysTop = 128;

// Places a key on a grid of 96-pixel columns and 72-pixel rows that starts at (16, 128): row 1,
// column 1 lands at (112, 200).
QToolButton *makeKey(QWidget *parent, const QString &name, int row, int column, const QString &text, quint32 colour)
{
    QToolButton *key = makeSpeedButton(parent, name,
                                       QRect(16 + column * (KeyWidth + KeyGap), KeysTop + row * (KeyHeight + KeyGap),
                                             KeyWidth, KeyHeight),
                                       text, formFont(28, true), winColor(colour));
    // Keys that look like keys before the pointer reaches them: a finger never hovers.
    key->setAutoRaise(false);
    // Greyed while codes are refused.
    QPalette palette = key->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    key->setPalette(palette);
    return key;
}

} // namespace

CodeDialog::CodeDialog(TeacherLock &lock, QWidget *parent) : FramelessDialog(FormSize, parent), m_lock(lock)
{
    setObjectName(QStringLiteral("TFcode"));
    setWindowTitle(QStringLiteral("Code de l'enseignant"));
    applySilverPalette(this);

    QFrame *panel = makeRaisedPanel(this, QStringLiteral("P1"), QRect(QPoint(0, 0), FormSize));
    makeFormTitle(panel, QStringLiteral("Code de l'enseignant"), QRect(16, 8, 280, 28), 20);

    m_dots = new QLabel(panel);
    m_dots->setObjectName(QStringLiteral("Lcode"));
    m_dots->setGeometry(16, 44, 280, 44);
    m_dots->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_dots->setFont(formFont(28, true));
    m_dots->setAlignment(Qt::AlignCenter);
    m_dots->setAutoFillBackground(true);
    QPalette white = m_dots->palette();
    white.setColor(QPalette::Window, winColor(WinColors::White));
    white.setColor(QPalette::WindowText, winColor(WinColors::Black));
    m_dots->setPalette(white);

    m_message = new QLabel(panel);
    m_message->setObjectName(QStringLiteral("Lmessage"));
    m_message->setGeometry(16, 94, 280, 26);
    m_message->setFont(formFont(16, true));
    m_message->setAlignment(Qt::AlignCenter);
    setTextColour(m_message, winColor(WinColors::Red));

    // Digits 1 to 9 fill three rows of three like a phone pad: 7 goes to row (7-1)/3 = 2, column
    // (7-1)%3 = 0.
    for (int digit = 1; digit <= 9; ++digit) {
        QToolButton *key = makeKey(panel, QStringLiteral("Chiffre%1").arg(digit), (digit - 1) / 3, (digit - 1) % 3,
                                   QString::number(digit), WinColors::Black);
        connect(key, &QToolButton::clicked, this, [this, digit] { typeDigit(digit); });
        // m_keys holds every key that showState enables or greys together; ANNULER is left out, so
        // it still works during a refusal.
        m_keys << key;
    }
    QToolButton *eraseKey = makeKey(panel, QStringLiteral("Effacer"), 3, 0, QStringLiteral("←"), WinColors::Maroon);
    eraseKey->setToolTip(QStringLiteral("Effacer le dernier chiffre"));
    connect(eraseKey, &QToolButton::clicked, this, &CodeDialog::erase);
    QToolButton *zero = makeKey(panel, QStringLiteral("Chiffre0"), 3, 1, QStringLiteral("0"), WinColors::Black);
    connect(zero, &QToolButton::clicked, this, [this] { typeDigit(0); });
    QToolButton *ok = makeKey(panel, QStringLiteral("OK"), 3, 2, QStringLiteral("OK"), WinColors::DarkGreen);
    connect(ok, &QToolButton::clicked, this, &CodeDialog::submit);
    m_keys << eraseKey << zero << ok;

    QToolButton *cancel = makeSpeedButton(panel, QStringLiteral("Annuler"),
                                          QRect(FormSize.width() - 97 - 16, FormSize.height() - 33 - 12, 97, 33),
                                          QStringLiteral("ANNULER"), formFont(13, true), winColor(WinColors::DarkRed));
    connect(cancel, &QToolButton::clicked, this, &CodeDialog::reject);

    m_countdown = new QTimer(this);
    // A quarter second keeps the shown seconds close to the lock's own count.
    m_countdown->setInterval(250);
    connect(m_countdown, &QTimer::timeout, this, &CodeDialog::showState);
}

void CodeDialog::openOver(QWidget *over)
{
    // Passing windowFlags() keeps the dialog's window flags when its parent changes, so it stays a
    // dialog window over the new parent.
    if (over && parentWidget() != over)
        setParent(over, windowFlags());
    m_typed.clear();
    m_wrong = false;
    showState();
    open();
}

void CodeDialog::reject()
{
    // Cancelled digits are cleared so they are not left for the next opening or for typed().
    m_typed.clear();
    m_countdown->stop();
    done(QDialog::Rejected);
}

void CodeDialog::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Any key whose text is a single digit counts, whichever key produced it.
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        typeDigit(text[0].digitValue());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        submit();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        erase();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CodeDialog::typeDigit(int digit)
{
    // Ignored while codes are refused and once LockFile::MaxDigits digits are typed.
    if (m_lock.refusalSecondsLeft() > 0 || m_typed.size() >= LockFile::MaxDigits)
        return;
    m_typed += QChar(u'0' + digit);
    // A new digit clears the last "Code incorrect." message.
    m_wrong = false;
    showState();
}

void CodeDialog::erase()
{
    m_typed.chop(1);
    showState();
}

void CodeDialog::submit()
{
    if (m_typed.isEmpty() || m_lock.refusalSecondsLeft() > 0)
        return;
    // std::exchange empties m_typed before the check, so the digits are gone whatever the answer.
    const TeacherLock::Answer answer = m_lock.check(std::exchange(m_typed, QString()));
    if (answer == TeacherLock::Answer::Right) {
        m_countdown->stop();
        done(QDialog::Accepted);
        return;
    }
    // Only Answer::Wrong shows the message; any other answer except Right leaves it off, and
    // showState shows the countdown if a refusal has started.
    m_wrong = answer == TeacherLock::Answer::Wrong;
    showState();
}

void CodeDialog::showState()
{
    const int wait = m_lock.refusalSecondsLeft();
    // The refusal is over: the wrong code before it is old news.
    if (wait == 0 && m_countdown->isActive())
        m_wrong = false;
    // One dot per typed digit: three digits give three U+25CF dots.
    m_dots->setText(QString(m_typed.size(), QChar(0x25CF)));
    if (wait > 0)
        m_message->setText(QStringLiteral("Trop d'essais : attendez %1 s.").arg(wait));
    else
        m_message->setText(m_wrong ? QStringLiteral("Code incorrect.") : QString());
    for (QToolButton *key : std::as_const(m_keys))
        key->setEnabled(wait == 0);
    if (wait > 0)
        m_countdown->start();
    else
        m_countdown->stop();
}

} // namespace tivane
