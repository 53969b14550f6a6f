// The code dialog with a finger, the mouse and the keyboard, its refusal countdown on a test
// clock, and "Verrouillage…" setting, changing and removing the code.
#include "ErrorOf.h"
#include "ModalAnswerer.h"
#include "TestFiles.h"
#include "classroom/CodeDialog.h"
#include "classroom/LockForm.h"
#include "classroom/LockSettings.h"
#include "classroom/TeacherGate.h"
#include "store/PuzzleStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QScopeGuard>

#include <sys/mount.h>
#include <unistd.h>

using namespace tivane;

namespace {

QToolButton *button(QWidget *form, const QString &name)
{
    return form->findChild<QToolButton *>(name);
}

// click fails the test with the button's name when the button is missing, then returns without
// clicking.
void click(QWidget *form, const QString &name)
{
    QToolButton *b = button(form, name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Lmessage holds the dialog's refusal or error text. Lcode shows one dot per digit typed, so tests
// count digits without seeing the code.
QString message(QWidget *form) { return form->findChild<QLabel *>(QStringLiteral("Lmessage"))->text(); }
QString dots(QWidget *form) { return form->findChild<QLabel *>(QStringLiteral("Lcode"))->text(); }

void fill(QWidget *form, const char *name, const QString &text)
{
    auto *box = form->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(box, name);
    box->setText(text);
}

} // namespace

class TestLockForms : public QObject
{
    Q_OBJECT

    qint64 m_now = 0;

private slots:
    // How the code is typed, and the dialog's answer: accepted, or still open saying why.
    void typing_data()
    {
        // how chooses the input path. "keys" uses the on-screen Chiffre buttons and OK, "keyboard"
        // uses character keys and Return, and "keypad" uses digit keys with KeypadModifier and
        // Enter. "erase" types two digits, erases them, then uses the buttons. The wrong codes are
        // two digits swapped and one digit too many.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("keys, right") << "keys" << "1234" << true;
        QTest::newRow("keyboard and Entrée, right") << "keyboard" << "1234" << true;
        QTest::newRow("keypad and Enter, right") << "keypad" << "1234" << true;
        QTest::newRow("keys, wrong") << "keys" << "1243" << false;
        QTest::newRow("keyboard, wrong") << "keyboard" << "12345" << false;
        QTest::newRow("erased and typed again") << "erase" << "1234" << true;
    }
    void typing()
    {
        QFETCH(QString, how);
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        // The lock reads time only from m_now through this lambda, so time moves only when a test
        // adds to m_now.
        TeacherLock lock([this] { return m_now; });
        lock.setCode(makeLockCode(QStringLiteral("1234")));
        QWidget window;
        window.show();
        CodeDialog dialog(lock, &window);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.openOver(&window);
        // The dialog must be exposed before key clicks are sent, or they would not reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Effacer and Backspace together take the display from two dots back to none.
        if (how == QLatin1String("erase")) {
            click(&dialog, QStringLiteral("Chiffre9"));
            click(&dialog, QStringLiteral("Chiffre9"));
            QCOMPARE(dots(&dialog), QStringLiteral("●●"));
            click(&dialog, QStringLiteral("Effacer"));
            QTest::keyClick(&dialog, Qt::Key_Backspace);
            QCOMPARE(dots(&dialog), QString());
        }
        // Keypad digits are sent as Qt::Key_0 plus the digit's value, since Qt numbers the digit
        // keys consecutively; for example '7' becomes Key_0 + 7.
        for (const QChar digit : code) {
            if (how == QLatin1String("keyboard"))
                QTest::keyClick(&dialog, digit.toLatin1());
            else if (how == QLatin1String("keypad"))
                QTest::keyClick(&dialog, Qt::Key(Qt::Key_0 + digit.digitValue()), Qt::KeypadModifier);
            else
                click(&dialog, QStringLiteral("Chiffre") + digit);
        }
        // Every path must show one dot per digit typed before confirming, using the same dot
        // character as in the erase row.
        QCOMPARE(dots(&dialog), QString(code.size(), QChar(0x25CF)));
        if (how == QLatin1String("keyboard"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (how == QLatin1String("keypad"))
            QTest::keyClick(&dialog, Qt::Key_Enter, Qt::KeypadModifier);
        else
            click(&dialog, QStringLiteral("OK"));

        // A right code finishes the dialog once, with Accepted, and leaves the lock open.
        if (accepted) {
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
            QVERIFY(lock.isOpen());
        } else {
            // A wrong code keeps the dialog open and shows "Code incorrect." The typed digits are
            // cleared, and the lock stays closed even after a new digit is typed.
            QCOMPARE(finished.size(), 0);
            QVERIFY(dialog.isVisible());
            QCOMPARE(message(&dialog), QStringLiteral("Code incorrect."));
            // The wrong digits are gone; the next digit clears the message.
            QCOMPARE(dots(&dialog), QString());
            click(&dialog, QStringLiteral("Chiffre1"));
            QCOMPARE(message(&dialog), QString());
            QVERIFY(!lock.isOpen());
        }
    }

    void escapeAndAnnulerCancel_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Échap") << true;
        QTest::newRow("ANNULER") << false;
    }
    void escapeAndAnnulerCancel()
    {
        QFETCH(bool, escape);
        // This lock takes no clock lambda, since no wait is involved here.
        TeacherLock lock;
        lock.setCode(makeLockCode(QStringLiteral("1234")));
        QWidget window;
        window.show();
        CodeDialog dialog(lock, &window);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.openOver(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Two digits are typed before cancelling, so the reopen check shows that they were
        // dropped.
        QTest::keyClicks(&dialog, QStringLiteral("12"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            click(&dialog, QStringLiteral("Annuler"));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        // Opened again, it starts empty.
        dialog.openOver(&window);
        QCOMPARE(dots(&dialog), QString());
    }

    // After WrongCodesBeforeRefusal wrong codes, the dialog refuses input for 30 s. The digits and
    // OK are disabled and only Annuler stays usable, and keyboard digits are ignored as well.
    void refusalCountsDown()
    {
        TeacherLock lock([this] { return m_now; });
        lock.setCode(makeLockCode(QStringLiteral("1234")));
        QWidget window;
        window.show();
        CodeDialog dialog(lock, &window);
        dialog.openOver(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int i = 0; i < TeacherLock::WrongCodesBeforeRefusal; ++i) {
            QTest::keyClicks(&dialog, QStringLiteral("0000"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        }
        QCOMPARE(message(&dialog), QStringLiteral("Trop d'essais : attendez 30 s."));
        QVERIFY(!button(&dialog, QStringLiteral("Chiffre1"))->isEnabled());
        QVERIFY(!button(&dialog, QStringLiteral("OK"))->isEnabled());
        QVERIFY(button(&dialog, QStringLiteral("Annuler"))->isEnabled());
        // Typed digits are not even taken.
        QTest::keyClicks(&dialog, QStringLiteral("1234"));
        QCOMPARE(dots(&dialog), QString());

        // Moving the clock by 12 000 ms turns 30 s into 18 s. QTRY_COMPARE spins the event loop
        // until the label changes, so the dialog refreshes it on its own without any input.
        m_now += 12'000;
        QTRY_COMPARE(message(&dialog), QStringLiteral("Trop d'essais : attendez 18 s."));
        // Closed and opened again, the refusal goes on.
        dialog.reject();
        dialog.openOver(&window);
        QCOMPARE(message(&dialog), QStringLiteral("Trop d'essais : attendez 18 s."));
        // Another 18 000 ms makes 30 000 in all and ends the refusal: the message clears and the
        // digits are enabled again.
        m_now += 18'000;
        QTRY_COMPARE(message(&dialog), QString());
        QVERIFY(button(&dialog, QStringLiteral("Chiffre1"))->isEnabled());
        // This spy is made only now, so the earlier reject is not counted and finished.size()
        // counts only the accepted right code.
        QSignalSpy finished(&dialog, &QDialog::finished);
        QTest::keyClicks(&dialog, QStringLiteral("1234"));
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(finished.size(), 1);
    }

    void formSetsChangesAndRemovesTheCode()
    {
        QTemporaryDir dir;
        PuzzleStore store(dir.path());
        TeacherGate gate(store);
        QWidget window;
        window.show();
        LockForm form(store, gate, &window);
        form.openForm();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // With no code set, the form says so and hides both the old-code field and BRetirer.
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LEtat"))->text(),
                 QStringLiteral("Aucun code ne protège les fonctions de l'enseignant."));
        QVERIFY(!form.findChild<QLineEdit *>(QStringLiteral("EAncien"))->isVisible());
        QVERIFY(!button(&form, QStringLiteral("BRetirer"))->isVisible());

        ModalAnswerer answerer;
        // keptCode reads the lock file from disk each time it is called, so every check sees what
        // was really saved.
        const auto keptCode = [&] { return readLockCode(store).code; };
        // Refused: too short, then two different codes. Nothing is written.
        fill(&form, "ENouveau", QStringLiteral("123"));
        fill(&form, "EConfirmation", QStringLiteral("123"));
        click(&form, QStringLiteral("BEnregistrer"));
        QTRY_COMPARE(answerer.count(), 1);
        QVERIFY(answerer.texts.contains(QStringLiteral("Le code doit compter de 4 à 8 chiffres.")));
        fill(&form, "ENouveau", QStringLiteral("1234"));
        fill(&form, "EConfirmation", QStringLiteral("1243"));
        click(&form, QStringLiteral("BEnregistrer"));
        QTRY_COMPARE(answerer.count(), 2);
        QVERIFY(answerer.texts.contains(QStringLiteral("Les deux nouveaux codes tapés ne sont pas les mêmes.")));
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath(LockFile::Name)));

        // Only the confirmation is changed, since ENouveau still holds "1234" from the mismatch
        // attempt. The save succeeds, and the third message counts as its confirmation.
        fill(&form, "EConfirmation", QStringLiteral("1234"));
        click(&form, QStringLiteral("BEnregistrer"));
        QTRY_COMPARE(answerer.count(), 3);
        QVERIFY(keptCode() && matchesCode(*keptCode(), QStringLiteral("1234")));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LEtat"))->text(),
                 QStringLiteral("Un code protège QUITTER, CREER et le menu de l'enseignant."));
        // The gate's in-memory lock is updated too, and the old-code field and BRetirer appear.
        QVERIFY(gate.lock().hasCode());
        QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("EAncien"))->isVisible());
        QVERIFY(button(&form, QStringLiteral("BRetirer"))->isVisible());
        // The teacher who set it is not asked for it at once.
        QVERIFY(gate.letThrough());

        // Changing it needs the code kept.
        fill(&form, "EAncien", QStringLiteral("9999"));
        fill(&form, "ENouveau", QStringLiteral("56789"));
        fill(&form, "EConfirmation", QStringLiteral("56789"));
        click(&form, QStringLiteral("BEnregistrer"));
        QTRY_COMPARE(answerer.count(), 4);
        QVERIFY(answerer.texts.contains(QStringLiteral("Le code actuel n'est pas le bon.")));
        QVERIFY(matchesCode(*keptCode(), QStringLiteral("1234")));
        // Only EAncien is corrected, because the new and confirmation fields still hold 56789.
        fill(&form, "EAncien", QStringLiteral("1234"));
        click(&form, QStringLiteral("BEnregistrer"));
        QTRY_COMPARE(answerer.count(), 5);
        QVERIFY(matchesCode(*keptCode(), QStringLiteral("56789")));

        // So does removing it.
        click(&form, QStringLiteral("BRetirer"));
        QTRY_COMPARE(answerer.count(), 6);
        QVERIFY(keptCode());
        fill(&form, "EAncien", QStringLiteral("56789"));
        click(&form, QStringLiteral("BRetirer"));
        QTRY_COMPARE(answerer.count(), 7);
        QVERIFY(answerer.texts.contains(QStringLiteral("Le code est retiré : plus rien n'est demandé.")));
        QVERIFY(!keptCode());
        QVERIFY(!gate.lock().hasCode());
    }

    // A store mounted read-only: the form says why nothing can be saved, and nothing is.
    void readOnlyStoreSaysWhy()
    {
        // Mounting needs root, so the test is skipped for other users.
        if (::geteuid() != 0)
            QSKIP("mounting a file system needs root");
        QTemporaryDir source;
        QTemporaryDir shared;
        // The lock file holds a section with no code, so the final check can prove its bytes were
        // left exactly as they were.
        QVERIFY(writeBytes(source.path(), LockFile::Name, QByteArray("[autre]\r\nclé=1\r\n")));
        // shared becomes a bind mount of source, remounted read-only. Writes then fail even for
        // root, whom file permissions alone would not stop.
        const QByteArray target = QFile::encodeName(shared.path());
        if (::mount(QFile::encodeName(source.path()).constData(), target.constData(), nullptr, MS_BIND, nullptr) != 0)
            QSKIP("a folder cannot be mounted here");
        // The guard is declared after both temporary folders, so it unmounts before they are
        // removed, even when a check returns early. MNT_DETACH lets the unmount go ahead while the
        // path is still in use.
        const auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });
        QCOMPARE(::mount(nullptr, target.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);

        PuzzleStore store(shared.path());
        TeacherGate gate(store);
        LockForm form(store, gate);
        form.openForm();
        // The form shows the store's read-only message and disables BEnregistrer before anything
        // is tried.
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("LMessage"))->text(), PuzzleStore::readOnlyMessage(shared.path()));
        QVERIFY(!button(&form, QStringLiteral("BEnregistrer"))->isEnabled());
        // Calling saveLockCode directly throws the same message, and the file keeps its bytes.
        QCOMPARE(errorOf([&] { saveLockCode(store, QStringLiteral("1234")); }), PuzzleStore::readOnlyMessage(shared.path()));
        QCOMPARE(fileBytes(shared.path(), LockFile::Name), QByteArray("[autre]\r\nclé=1\r\n"));
        form.done(0);
    }

    void formSaysWhatDidNotRead()
    {
        QTemporaryDir dir;
        // The explicit length of 16 keeps the two NUL bytes; built from the plain string, the
        // QByteArray would stop at the first NUL. The form's message starts by naming the file it
        // could not read.
        QVERIFY(writeBytes(dir.path(), LockFile::Name, QByteArray("[verrou]\ncode=\0\0", 16)));
        PuzzleStore store(dir.path());
        TeacherGate gate(store);
        LockForm form(store, gate);
        form.openForm();
        QVERIFY(form.findChild<QLabel *>(QStringLiteral("LMessage"))->text().startsWith(
            QStringLiteral("Impossible de lire le fichier « reglages.ini » : ")));
        // Saving over it is refused, and the file stays as it was.
        ModalAnswerer answerer;
        fill(&form, "ENouveau", QStringLiteral("1234"));
        fill(&form, "EConfirmation", QStringLiteral("1234"));
        // The save over the unreadable file is refused with one message, and the file keeps all 16
        // bytes.
        click(&form, QStringLiteral("BEnregistrer"));
        QTRY_COMPARE(answerer.count(), 1);
        QCOMPARE(fileBytes(dir.path(), LockFile::Name), QByteArray("[verrou]\ncode=\0\0", 16));
        form.done(0);
    }
};

QTEST_MAIN(TestLockForms)
#include "tst_lockforms.moc"
