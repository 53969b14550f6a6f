/*
 * Sets, changes or removes the teacher's code through a form with three digit-only password
 * fields. Each action first reloads the gate so it works on the code as stored now, and checks the
 * current code when one is kept. It then saves through StoreRetry; on success, saved clears the
 * fields, redraws the state and marks the lock used. showState hides the current-code field and
 * the remove button when no code is kept, and disables saving when the store is read-only.
 */
#include "classroom/LockForm.h"

#include "classroom/LockSettings.h"
#include "classroom/TeacherGate.h"
#include "core/Fonts.h"
#include "core/WinColor.h"
#include "store/PuzzleStore.h"
#include "widgets/Messages.h"
#include "widgets/StoreRetry.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <optional>

namespace tivane {

namespace {

constexpr QSize FormSize(440, 336);

} // namespace

LockForm::LockForm(PuzzleStore &store, TeacherGate &gate, QWidget *parent)
    : FramelessDialog(FormSize, parent), m_store(store), m_gate(gate)
{
    setObjectName(QStringLiteral("TFverrou"));
    setWindowTitle(QStringLiteral("Verrouillage"));
    m_retry = new StoreRetry(this);
    build();
}

void LockForm::build()
{
    applySilverPalette(this);

    QFrame *panel = makeRaisedPanel(this, QStringLiteral("P1"), QRect(QPoint(0, 0), FormSize));
    makeFormTitle(panel, QStringLiteral("Verrouillage"), QRect(16, 8, 408, 20), 16);

    m_state = new QLabel(panel);
    m_state->setObjectName(QStringLiteral("LEtat"));
    m_state->setFont(formFont(13, true));
    m_state->setWordWrap(true);
    m_state->setGeometry(16, 34, 408, 40);

    // Builds a caption and a password field on one row, with the field limited to
    // LockFile::MaxDigits by length and to digits by a validator. Only the current-code caption is
    // handed back, because showState hides it.
    const auto field = [&](const char *labelName, const QString &caption, const char *name, int top, QLabel **label) {
        auto *text = new QLabel(caption, panel);
        text->setObjectName(QLatin1String(labelName));
        text->setFont(formFont(13, true));
        text->setGeometry(16, top + 4, 208, 20);
        if (label)
            *label = text;
        auto *box = new QLineEdit(panel);
        box->setObjectName(QLatin1String(name));
        box->setFont(formFont(16));
        box->setGeometry(232, top, 192, 28);
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(LockFile::MaxDigits);
        // An empty field passes, since [0-9]* also matches nothing; length rules are left to
        // codeProblem.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        return box;
    };
    m_old = field("Label2", QStringLiteral("Code actuel :"), "EAncien", 84, &m_oldLabel);
    m_new = field("Label3", QStringLiteral("Nouveau code (4 à 8 chiffres) :"), "ENouveau", 118, nullptr);
    m_again = field("Label4", QStringLiteral("Nouveau code, une seconde fois :"), "EConfirmation", 152, nullptr);

    m_notice = new QLabel(panel);
    m_notice->setObjectName(QStringLiteral("LMessage"));
    m_notice->setFont(formFont(13, true));
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(m_notice, winColor(WinColors::Maroon));
    m_notice->setGeometry(16, 190, 408, 84);

    const int buttonsTop = FormSize.height() - 33 - 14;
    m_save = makeSpeedButton(panel, QStringLiteral("BEnregistrer"), QRect(16, buttonsTop, 130, 33),
                             QStringLiteral("ENREGISTRER"), formFont(13, true), winColor(WinColors::DarkGreen));
    connect(m_save, &QToolButton::clicked, this, &LockForm::saveCode);
    m_remove = makeSpeedButton(panel, QStringLiteral("BRetirer"), QRect(152, buttonsTop, 160, 33),
                               QStringLiteral("RETIRER LE CODE"), formFont(13, true), winColor(WinColors::DarkRed));
    connect(m_remove, &QToolButton::clicked, this, &LockForm::removeCode);
    QToolButton *close = makeSpeedButton(panel, QStringLiteral("Fermer"), QRect(FormSize.width() - 97 - 16, buttonsTop, 97, 33),
                                         QStringLiteral("FERMER"), formFont(13, true), winColor(WinColors::Maroon));
    connect(close, &QToolButton::clicked, this, &LockForm::closeFromButton);
}

void LockForm::openForm()
{
    for (QLineEdit *box : {m_old, m_new, m_again})
        box->clear();
    showState();
    open();
    (m_gate.lock().hasCode() ? m_old : m_new)->setFocus();
}

void LockForm::showState()
{
    // Reloads first so the text and the visible fields follow the code as stored now, not as it
    // was when the form opened.
    m_gate.reload();
    const bool kept = m_gate.lock().hasCode();
    m_state->setText(kept ? QStringLiteral("Un code protège QUITTER, CREER et le menu de l'enseignant.")
                          : QStringLiteral("Aucun code ne protège les fonctions de l'enseignant."));
    // Without a code there is nothing to type first, and nothing to remove.
    m_oldLabel->setVisible(kept);
    m_old->setVisible(kept);
    m_remove->setVisible(kept);

    const bool readOnly = m_store.isReadOnly();
    m_save->setEnabled(!readOnly);
    m_remove->setEnabled(kept && !readOnly);
    QString notice;
    // On a read-only store, its message replaces the gate's problem.
    if (readOnly)
        notice = PuzzleStore::readOnlyMessage(m_store.directory());
    else
        notice = m_gate.problem();
    m_notice->setText(notice);
}

bool LockForm::keptCodeTyped()
{
    const std::optional<LockCode> &kept = m_gate.lock().code();
    // With no code kept there is nothing to match, so any text in the hidden field passes.
    if (!kept || matchesCode(*kept, m_old->text()))
        return true;
    showError(this, QStringLiteral("Le code actuel n'est pas le bon."));
    m_old->clear();
    return false;
}

void LockForm::saveCode()
{
    // Reloading before the check means the current code must match any code changed since the form
    // opened.
    m_gate.reload();
    if (!keptCodeTyped())
        return;
    const QString code = m_new->text();
    if (const std::optional<QString> problem = codeProblem(code)) {
        showError(this, *problem);
        return;
    }
    // Compared only after codeProblem has accepted the new code.
    if (m_again->text() != code) {
        showError(this, QStringLiteral("Les deux nouveaux codes tapés ne sont pas les mêmes."));
        m_again->clear();
        return;
    }
    m_retry->run([this, code] { saveLockCode(m_store, code); }, [this](bool succeeded) {
        if (succeeded)
            saved(QStringLiteral("Le code est enregistré : il sera demandé pour QUITTER, CREER et le menu de "
                                 "l'enseignant."));
    });
}

void LockForm::removeCode()
{
    m_gate.reload();
    // Without a kept code there is nothing to remove, and the call just returns.
    if (!m_gate.lock().hasCode() || !keptCodeTyped())
        return;
    m_retry->run([this] { saveLockCode(m_store, std::nullopt); }, [this](bool succeeded) {
        if (succeeded)
            saved(QStringLiteral("Le code est retiré : plus rien n'est demandé."));
    });
}

void LockForm::saved(const QString &message)
{
    for (QLineEdit *box : {m_old, m_new, m_again})
        box->clear();
    // showState reloads the gate, so the form shows the code just written.
    showState();
    // The teacher is here: the functions stay open.
    m_gate.lock().used();
    showMessage(this, message);
}

} // namespace tivane
