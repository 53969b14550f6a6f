/*
 * Decides who plays each game and writes each ended game of the class into the record.
 * beforeChoosing either goes straight to readyToChoose or opens "Qui joue ?", whose close goes
 * through whoPlaysClosed to choose. gameStarted fixes m_childOfGame for the game on the board, and
 * gameEnded appends its line through m_writer. pupilRenamed and pupilRemoved keep m_child,
 * m_childOfGame and the writer's waiting lines in step with the class list.
 */
#include "classroom/PlayerSession.h"

#include "classroom/ClassList.h"
#include "classroom/RecordFormat.h"
#include "classroom/WhoPlaysDialog.h"
#include "core/Error.h"
#include "widgets/Messages.h"

namespace tivane {

PlayerSession::PlayerSession(PuzzleStore &store, float scale, QWidget *dialogParent)
    : QObject(dialogParent), m_store(store), m_scale(scale), m_dialogParent(dialogParent), m_writer(store)
{
}

PlayerSession::~PlayerSession() = default;

WhoPlaysDialog *PlayerSession::whoPlaysDialog() const { return m_dialog; }

void PlayerSession::beforeChoosing()
{
    // While "Qui joue ?" is open, another JOUER does nothing.
    if (m_dialog)
        return;
    // A child already chosen plays on without the list being read.
    if (m_child) {
        emit readyToChoose();
        return;
    }
    QList<Pupil> pupils;
    try {
        pupils = readClassList(m_store).list.pupils;
    } catch (const Error &error) {
        m_classPlays = false;
        // Said once: a child who presses JOUER again goes straight to the puzzles.
        if (std::exchange(m_reportedListProblem, error.message()) != error.message()) {
            showError(m_dialogParent, error.message(), [this] { emit readyToChoose(); });
            return;
        }
        emit readyToChoose();
        return;
    }
    // Cleared after a good read, so a later problem is named again.
    m_reportedListProblem.clear();
    m_classPlays = !pupils.isEmpty();
    if (!m_classPlays) {
        emit readyToChoose();
        return;
    }
    m_dialog = new WhoPlaysDialog(m_store, pupils, m_scale, m_dialogParent);
    connect(m_dialog, &QDialog::finished, this, &PlayerSession::whoPlaysClosed);
    m_dialog->open();
}

void PlayerSession::whoPlaysClosed(int result)
{
    // m_dialog is cleared first so a JOUER during the deferred deletion opens a new question;
    // deleteLater keeps dialog alive long enough to read chosenChild.
    WhoPlaysDialog *dialog = m_dialog;
    m_dialog = nullptr;
    dialog->deleteLater();
    if (result != QDialog::Accepted) {
        emit cancelled();
        return;
    }
    choose(dialog->chosenChild());
    emit readyToChoose();
}

void PlayerSession::forget() { choose(std::nullopt); }

PlayerSession::Access PlayerSession::childAccess() const
{
    const QString name = childName();
    // The guest's empty name and no choice both give the mouse.
    if (name.isEmpty())
        return {};
    try {
        const ClassList list = readClassList(m_store).list;
        if (const std::optional<qsizetype> index = findPupil(list, name))
            return {list.pupils[*index].access, scanStepOf(list.pupils[*index])};
    } catch (const Error &) {
        // JOUER has named the list's problem; the child plays with the mouse meanwhile.
    }
    return {};
}

void PlayerSession::choose(std::optional<QString> child)
{
    m_child = std::move(child);
    emit childNameChanged(shownName());
}

QString PlayerSession::shownName() const
{
    return m_childOfGame ? *m_childOfGame : childName();
}

void PlayerSession::gameStarted()
{
    // The guest gives the empty name, which still has a value, so its game is recorded too;
    // without a class list nothing is kept.
    m_childOfGame = m_classPlays ? std::optional(childName()) : std::nullopt;
    emit childNameChanged(shownName());
}

void PlayerSession::gameEnded(const GameResult &result)
{
    // Cleared at once, so a second end for the same game writes nothing.
    const std::optional<QString> child = std::exchange(m_childOfGame, std::nullopt);
    if (!child)
        return;
    // A line that cannot be written now is kept for the next one: the child is never stopped.
    m_writer.append(recordEntry(result, *child));
    emit childNameChanged(shownName());
}

void PlayerSession::pupilRenamed(const QString &from, const QString &to)
{
    const auto follow = [&](std::optional<QString> &name) {
        // The guest's empty name never follows a rename.
        if (name && !name->isEmpty() && sameFirstName(*name, from))
            name = to;
    };
    follow(m_child);
    follow(m_childOfGame);
    m_writer.renameChild(from, to);
    emit childNameChanged(shownName());
}

void PlayerSession::pupilRemoved(const QString &firstName, bool withRecord)
{
    if (m_child && !m_child->isEmpty() && sameFirstName(*m_child, firstName))
        m_child.reset();
    // Without withRecord the game on the board keeps its child and is still recorded when it ends.
    if (withRecord) {
        if (m_childOfGame && sameFirstName(*m_childOfGame, firstName))
            m_childOfGame.reset();
        m_writer.dropChild(firstName);
    }
    emit childNameChanged(shownName());
}

} // namespace tivane
