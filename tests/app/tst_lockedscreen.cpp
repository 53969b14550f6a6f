// The teacher's lock on the main screen: QUITTER, any other closing, CREER, the chooser's menu
// and pictures dropped on the board or the chooser ask for the code when one is kept and never otherwise; the children's buttons never ask;
// ANNULER gives the game back as it was; a deal closes the teacher's functions again.
#include "DropEvents.h"
#include "MainScreenRig.h"
#include "ModalAnswerer.h"
#include "TestPuzzles.h"
#include "authoring/CreationForm.h"
#include "classroom/CodeDialog.h"
#include "classroom/LockForm.h"
#include "classroom/LockSettings.h"
#include "classroom/TeacherGate.h"
#include "library/PuzzleChooser.h"
#include "play/BoardModes.h"
#include "play/Countdown.h"
#include "play/IdleTimer.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tivane;

// Each test function gets a fresh main screen from MainScreenRig over a new temporary store, built
// in init with one puzzle and destroyed in cleanup, so no kept code, opening or picture carries
// over from one row to the next.
class TestLockedScreen : public QObject
{
    Q_OBJECT
private:
    // Folder of the puzzle store; it is reset after the rig in cleanup, so the screen and store
    // are gone before their folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainScreenRig> m_rig;
    // Points into m_rig, so it is valid only between init and cleanup.
    MainScreen *m_screen = nullptr;
    // Number that TestPuzzles::add gave the one puzzle; the chooser's thumbnail for it is found by
    // the object name VV followed by this number.
    int m_puzzle = -1;
    // A second folder, so the dropped pictures lie outside the store.
    std::unique_ptr<QTemporaryDir> m_pictures;
    // Grows with each picture() call, so every file gets a new name: photo0.png, photo1.png, and
    // so on.
    int m_pictureCount = 0;

    // Fails the running test when saving the code raised an Error, because errorOf returns an
    // empty string only when saveLockCode returned normally.
    void keepCode(const QString &code) { QCOMPARE(errorOf(code), QString()); }
    // Turns the Error that saveLockCode throws into its message, or an empty string when nothing
    // was thrown, so a refused code can be checked as text.
    QString errorOf(const QString &code)
    {
        try {
            saveLockCode(m_rig->store, code);
        } catch (const Error &error) {
            return error.message();
        }
        return {};
    }
    // The gate's current dialog; it can be null before the first question, which is why asking()
    // tests the pointer before isVisible.
    CodeDialog *codeDialog() { return m_screen->teacherGate().dialog(); }
    // True only while a code dialog exists and is shown.
    bool asking() { return codeDialog() && codeDialog()->isVisible(); }
    // The chooser's teacher menu is looked up by its object name PP on each call, so it is always
    // the menu the chooser holds now.
    QMenu *menu() { return m_screen->chooser()->findChild<QMenu *>(QStringLiteral("PP")); }
    // Clicks the main screen's tool button with this object name, as the user would.
    void press(const char *name)
    {
        QTest::mouseClick(m_screen->findChild<QToolButton *>(QLatin1String(name)), Qt::LeftButton);
    }
    // Types the code into whichever dialog the gate holds and confirms it with Return, so the
    // dialog judges the code at once.
    void type(const QString &code)
    {
        QTest::keyClicks(codeDialog(), code);
        QTest::keyClick(codeDialog(), Qt::Key_Return);
    }
    // JOUER shows the chooser; this waits for it and returns false if it never appears, which is
    // why every caller wraps it in QVERIFY.
    [[nodiscard]] bool openChooser()
    {
        press("Bjouer");
        return QTest::qWaitFor([this] { return m_screen->chooser()->isVisible(); });
    }
    // Ctrl with the right button, pressed at 50,50 on the puzzle's thumbnail, is the gesture for
    // the teacher's menu.
    void ctrlRightClick()
    {
        QTest::mousePress(m_screen->chooser()->findChild<QWidget *>(QStringLiteral("VV%1").arg(m_puzzle)),
                          Qt::RightButton, Qt::ControlModifier, {50, 50});
    }
    // Rejects the form directly rather than through QUITTER, so no other window takes part.
    void closeCreationForm()
    {
        m_screen->creationForm()->done(QDialog::Rejected);
    }

    // Starts the action; `done` tells whether it took place.
    void start(const QString &action)
    {
        // The names match the rows of guardedActions_data; both drops give the target two fresh
        // pictures at once.
        if (action == QLatin1String("QUITTER"))
            press("bquitter");
        else if (action == QLatin1String("close"))
            m_screen->close();
        else if (action == QLatin1String("CREER"))
            press("Bcreer");
        else if (action == QLatin1String("menu"))
            ctrlRightClick();
        else if (action == QLatin1String("drop"))
            QVERIFY(dropFiles(m_screen->board(), {picture(), picture()}));
        else if (action == QLatin1String("chooser drop"))
            QVERIFY(dropFiles(m_screen->chooser(), {picture(), picture()}));
    }
    // A picture file outside the store, for the drops.
    QString picture()
    {
        // Each call makes a new file in m_pictures, so the two pictures of one drop are two
        // distinct files.
        const QString path = m_pictures->filePath(QStringLiteral("photo%1.png").arg(m_pictureCount++));
        // A small solid 40 x 30 picture is enough, because no check looks at what it shows.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // qFatal ends the whole run, because a drop test has no meaning without its file.
        if (!image.save(path))
            qFatal("the test picture cannot be written");
        return path;
    }
    // Tells from what is visible whether the action went through: quitting or closing hides the
    // screen, CREER and both drops show the creation form, and the only other action, the menu,
    // shows the chooser's menu.
    bool done(const QString &action)
    {
        if (action == QLatin1String("QUITTER") || action == QLatin1String("close"))
            return !m_screen->isVisible();
        if (action == QLatin1String("CREER") || action.contains(QLatin1String("drop")))
            return m_screen->creationForm()->isVisible();
        return menu()->isVisible();
    }

private slots:
    // The rig is built on fresh folders before each test function and each data row.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_pictures = std::make_unique<QTemporaryDir>();
        m_rig = std::make_unique<MainScreenRig>(m_dir->path());
        // One 2 x 2 puzzle named Le chat, so the chooser has a thumbnail to click.
        m_puzzle = TestPuzzles::add(m_rig->store, TestPuzzles::description("Le chat", 2, 2, 1, false, 60));
        m_screen = &m_rig->screen;
        // show() returns whether the screen came up, and the test stops here if it did not.
        QVERIFY(m_rig->show());
    }

    // The rig goes first and the folders after it, so nothing still uses the files when the
    // folders are deleted.
    void cleanup()
    {
        m_rig.reset();
        m_dir.reset();
        m_pictures.reset();
    }

    // Each of the six actions runs twice, once without a kept code and once with one, which makes
    // 12 rows.
    void guardedActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("codeKept");
        for (const char *action : {"QUITTER", "close", "CREER", "menu", "drop", "chooser drop"}) {
            QTest::addRow("%s, no code", action) << QString::fromLatin1(action) << false;
            QTest::addRow("%s, code", action) << QString::fromLatin1(action) << true;
        }
    }
    void guardedActions()
    {
        QFETCH(QString, action);
        QFETCH(bool, codeKept);
        // Every test that keeps a code keeps 1234; the 4321 typed below is the wrong code.
        if (codeKept)
            keepCode(QStringLiteral("1234"));
        // The menu and the chooser drop act on the chooser window, so it is opened first and the
        // dialog must then sit over it.
        const bool inChooser = action == QLatin1String("menu") || action == QLatin1String("chooser drop");
        if (inChooser)
            QVERIFY(openChooser());
        start(action);
        // Without a code the action goes straight through and no dialog ever shows.
        if (!codeKept) {
            QTRY_VERIFY(done(action));
            QVERIFY(!asking());
            return;
        }
        QTRY_VERIFY(asking());  // a drop is taken in once the drop is over
        // As the active modal window, the dialog blocks input to the screen beneath it.
        QCOMPARE(QApplication::activeModalWidget(), codeDialog());
        // Nothing happens behind the question: the screen stays up, and the form or menu stays
        // closed.
        QVERIFY(!done(action));
        QVERIFY(m_screen->isVisible());
        // Over the window it was asked from.
        QCOMPARE(codeDialog()->parentWidget(),
                 inChooser ? static_cast<QWidget *>(m_screen->chooser()) : m_screen);
        // A wrong code keeps the dialog up with its message, and the action still waits.
        type(QStringLiteral("4321"));
        QVERIFY(asking());
        QCOMPARE(codeDialog()->findChild<QLabel *>(QStringLiteral("Lmessage"))->text(), QStringLiteral("Code incorrect."));
        QVERIFY(!done(action));
        // The right code closes the dialog at once; the action itself can follow only after an
        // event turn, which is why QTRY is used.
        type(QStringLiteral("1234"));
        QVERIFY(!asking());
        QTRY_VERIFY(done(action));
    }

    // With a code kept, what the children use never asks for it.
    void childrenAreNotStopped_data()
    {
        // Object names of the buttons the children use during a game.
        QTest::addColumn<QString>("button");
        QTest::newRow("JOUER") << "Bjouer";
        QTest::newRow("sound") << "Bson";
        QTest::newRow("instructions") << "Bins";
        QTest::newRow("about") << "baide";
        QTest::newRow("M") << "bsoluce";
    }
    void childrenAreNotStopped()
    {
        QFETCH(QString, button);
        keepCode(QStringLiteral("1234"));
        // A game is in progress, so each button is pressed during play.
        QVERIFY(m_rig->startGame());
        // The about box and the instructions are closed; the chooser stays for its thumbnail.
        ModalAnswerer answerer([](QWidget *modal) {
            // ModalAnswerer records the name of every modal it sees in names, so a code dialog
            // TFcode would be noticed even if it were closed at once.
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (dialog && modal->objectName() != QLatin1String("TFliste"))
                dialog->done(QDialog::Accepted);
        });
        press(button.toLatin1().constData());
        // A short wait gives any question that comes through a queued event the time to show up
        // before the checks.
        QTest::qWait(50);
        QVERIFY(!asking());
        QVERIFY(!answerer.names.contains(QStringLiteral("TFcode")));
        // ...and a thumbnail plays without a question.
        if (button == QLatin1String("Bjouer")) {
            QVERIFY(m_screen->chooser()->isVisible());
            // A plain left click on the thumbnail starts that puzzle, and the wait holds until a
            // game is in progress with no question shown.
            QTest::mouseClick(m_screen->chooser()->findChild<QWidget *>(QStringLiteral("VV%1").arg(m_puzzle)),
                              Qt::LeftButton, {}, {50, 50});
            QVERIFY(QTest::qWaitFor([this] { return m_screen->session().isInProgress() && !asking(); }));
        }
    }

    // ANNULER, or Escape, gives the child back the game as it was, its clock still running.
    void cancelKeepsTheGame_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("ANNULER") << false;
        QTest::newRow("Échap") << true;
    }
    void cancelKeepsTheGame()
    {
        QFETCH(bool, escape);
        keepCode(QStringLiteral("1234"));
        // The game starts before the code is asked, so there is a game, with its clock, to give
        // back.
        QVERIFY(m_rig->startGame(1, false, 60));
        QCOMPARE(m_screen->modes().mode(), BoardMode::Game);
        // The move count before the question, used to show that cancelling changes nothing in the
        // game.
        const int moves = m_rig->game().moveCount;
        // With a code kept, CREER only asks; QVERIFY rather than QTRY shows the question is up by
        // the time the click returns.
        press("Bcreer");
        QVERIFY(asking());
        // The demonstration waits behind the dialog, the clock does not.
        QCOMPARE(m_screen->modes().mode(), BoardMode::Form);
        QVERIFY(!m_screen->idleTimer().isActive());
        QVERIFY(m_screen->session().countdown().isActive());
        // Escape and ANNULER must leave the game in the same state.
        if (escape)
            QTest::keyClick(codeDialog(), Qt::Key_Escape);
        else
            QTest::mouseClick(codeDialog()->findChild<QToolButton *>(QStringLiteral("Annuler")), Qt::LeftButton);
        // Cancelling closes the dialog and never opens the form.
        QVERIFY(!asking());
        QVERIFY(!m_screen->creationForm()->isVisible());
        // Back in Game mode the idle timer runs again, and the countdown, which never stopped, is
        // still active.
        QCOMPARE(m_screen->modes().mode(), BoardMode::Game);
        QVERIFY(m_screen->idleTimer().isActive());
        QVERIFY(m_screen->session().isInProgress());
        QVERIFY(m_screen->session().countdown().isActive());
        // The move count is unchanged, so the question took no input from the board.
        QCOMPARE(m_rig->game().moveCount, moves);
        // Closing the window any other way is refused the same way.
        QVERIFY(!m_screen->close());
        QVERIFY(asking());
        // Escape leaves the screen up and the game still in progress.
        QTest::keyClick(codeDialog(), Qt::Key_Escape);
        QVERIFY(m_screen->isVisible());
        QVERIFY(m_screen->session().isInProgress());
    }

    void openingEndsWithADeal()
    {
        // One right code opens the teacher's functions: CREER and the menu then go through without
        // a question until a puzzle is played.
        keepCode(QStringLiteral("1234"));
        press("Bcreer");
        type(QStringLiteral("1234"));
        QVERIFY(m_screen->creationForm()->isVisible());
        closeCreationForm();
        // Managing the store does not ask at every step.
        press("Bcreer");
        QVERIFY(!asking());
        QVERIFY(m_screen->creationForm()->isVisible());
        closeCreationForm();
        QVERIFY(openChooser());
        ctrlRightClick();
        QVERIFY(!asking());
        QVERIFY(menu()->isVisible());
        menu()->close();
        QTest::mouseClick(m_screen->chooser()->findChild<QWidget *>(QStringLiteral("VV%1").arg(m_puzzle)),
                          Qt::LeftButton, {}, {50, 50});
        // A thumbnail click starts a deal, and settle waits for the board to finish setting it up;
        // this deal is what closes the opening.
        QVERIFY(QTest::qWaitFor([this] { return m_screen->session().isInProgress(); }));
        QVERIFY(m_rig->settle());
        // The children have the board again.
        press("Bcreer");
        // After the deal CREER asks again and the form stays closed.
        QVERIFY(asking());
        QVERIFY(!m_screen->creationForm()->isVisible());
    }

    // The opening lasts while the teacher works: a form closed starts the 5 minutes again.
    void openingEndsFiveMinutesAfterTheLastUse()
    {
        // A clock the test controls: the lock reads now in milliseconds, so time moves only by the
        // additions below.
        qint64 now = 0;
        m_screen->teacherGate().lock().setClock([&now] { return now; });
        keepCode(QStringLiteral("1234"));
        press("Bcreer");
        type(QStringLiteral("1234"));
        QVERIFY(m_screen->creationForm()->isVisible());
        // Four minutes pass with the form open; closing it starts the opening's time again.
        now += 4 * 60'000;
        closeCreationForm();
        // Another four minutes, eight since the code was typed, and still inside the opening,
        // because the time is counted from the close.
        now += 4 * 60'000;
        press("Bcreer");
        QVERIFY(!asking());
        QVERIFY(m_screen->creationForm()->isVisible());
        closeCreationForm();
        // A full TeacherLock::OpeningMs after the last close the opening is over, and CREER asks
        // again.
        now += TeacherLock::OpeningMs;
        press("Bcreer");
        QVERIFY(asking());
        // Escape closes the dialog, so the test ends with no modal window open.
        QTest::keyClick(codeDialog(), Qt::Key_Escape);
    }

    void menuEntryAndUnreadableLock()
    {
        // Eighteen bytes, ending in two NUL bytes, written over the lock file so that the settings
        // cannot be read.
        QVERIFY(writeBytes(m_rig->store.filePath(LockFile::Name), QByteArray("[verrou]\ncode=12\0\0", 18)));
        QVERIFY(openChooser());
        ModalAnswerer answerer;
        ctrlRightClick();
        // With the lock unreadable, the menu opens without a code question, and one message about
        // the file is shown.
        QVERIFY(!asking());
        QTRY_COMPARE(answerer.count(), 1);
        // Only the start of the message is compared, because the reader's own reason follows it.
        QVERIFY(answerer.texts.constFirst().startsWith(QStringLiteral("Impossible de lire le fichier « reglages.ini » : ")));
        QTRY_VERIFY(menu()->isVisible());
        menu()->close();
        // Said once.
        ctrlRightClick();
        QVERIFY(menu()->isVisible());
        QTest::qWait(50);
        QCOMPARE(answerer.count(), 1);

        // "Verrouillage…" is the last entry, after "Carnet de suivi…", and opens its form.
        const QList<QAction *> entries = menu()->actions();
        QCOMPARE(entries.constLast()->objectName(), QStringLiteral("Verrou1"));
        QCOMPARE(entries.constLast()->text(), QStringLiteral("Verrouillage…"));
        QCOMPARE(entries.at(entries.size() - 2)->objectName(), QStringLiteral("Carnet1"));
        // Triggering the entry shows the lock form, named TFverrou.
        entries.constLast()->trigger();
        QVERIFY(m_screen->lockForm()->isVisible());
        QCOMPARE(m_screen->lockForm()->objectName(), QStringLiteral("TFverrou"));
    }

private:
    // True only when the file opened and every byte was written.
    [[nodiscard]] static bool writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

QTEST_MAIN(TestLockedScreen)
#include "tst_lockedscreen.moc"
