// Who plays, as the main screen asks and keeps it, and the line each game leaves in the record.
#include "MainScreenRig.h"
#include "ModalAnswerer.h"
#include "TestPuzzles.h"
#include "classroom/ClassFiles.h"
#include "classroom/PlayerSession.h"
#include "classroom/RecordFile.h"
#include "classroom/WhoPlaysDialog.h"
#include "library/PuzzleChooser.h"
#include "play/AccessPlay.h"
#include "play/BoardModes.h"
#include "play/PlayBoard.h"
#include "play/IdleDemo.h"
#include "play/IdleTimer.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tivane;

// Each test gets a fresh temporary directory and main screen from init, with two 2 × 2 puzzles
// added. cleanup destroys the rig before the directory that holds its store.
class TestClassPlay : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainScreenRig> m_rig;
    MainScreen *m_screen = nullptr;
    int m_flat = -1;   // 2 x 2, no rotation
    int m_timed = -1;  // 2 x 2, 2 seconds

    void writeClassList(const QStringList &firstNames)
    {
        // The class list is written as UTF-8 with a byte-order mark, a header row and CRLF line
        // ends; each child gets an empty image field.
        QByteArray text = "\xEF\xBB\xBFpr\xC3\xA9nom;image\r\n";
        for (const QString &name : firstNames)
            text += name.toUtf8() + ";\r\n";
        QFile file(m_rig->store.filePath(ClassFiles::ClassList));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    PuzzleChooser *chooser() { return m_screen->chooser(); }
    WhoPlaysDialog *whoPlays() { return m_screen->players().whoPlaysDialog(); }
    QLabel *childLabel() { return m_screen->findChild<QLabel *>(QStringLiteral("Leleve")); }
    QLabel *titleLabel() { return m_screen->findChild<QLabel *>(QStringLiteral("Ltitre")); }

    enum class After { Chooser, WhoPlays };
    // Returns a result instead of failing, and the caller checks it. After::Chooser needs the
    // chooser visible and no who-plays dialog at all; After::WhoPlays needs that dialog visible
    // and the chooser hidden.
    [[nodiscard]] bool pressJouer(After expected)
    {
        QTest::mouseClick(m_screen->findChild<QToolButton *>(QStringLiteral("Bjouer")), Qt::LeftButton);
        return QTest::qWaitFor([&] {
            return expected == After::Chooser ? chooser()->isVisible() && !whoPlays()
                                              : whoPlays() && whoPlays()->isVisible() && !chooser()->isVisible();
        });
    }
    [[nodiscard]] bool pickTile(const QString &caption)
    {
        // Only a tile whose caption matches exactly is clicked; an unknown caption gives false.
        for (QToolButton *tile : whoPlays()->tiles())
            if (tile->text() == caption) {
                QTest::mouseClick(tile, Qt::LeftButton);
                return QTest::qWaitFor([this] { return chooser()->isVisible(); });
            }
        return false;
    }
    [[nodiscard]] bool clickThumbnail(int n)
    {
        // Thumbnails are found by the name VV followed by the puzzle number. Success needs the
        // chooser to close and then the rig to settle.
        auto *thumbnail = chooser()->findChild<QWidget *>(QStringLiteral("VV%1").arg(n));
        if (!thumbnail)
            return false;
        QTest::mouseClick(thumbnail, Qt::LeftButton, {}, QPoint(50, 50));
        return QTest::qWaitFor([this] { return !chooser()->isVisible(); }) && m_rig->settle();
    }
    [[nodiscard]] bool cancelChooser()
    {
        QTest::mouseClick(chooser()->findChild<QWidget *>(QStringLiteral("Annuler")), Qt::LeftButton);
        return QTest::qWaitFor([this] { return !chooser()->isVisible(); });
    }
    [[nodiscard]] bool clickAt(QPoint p)
    {
        // The move comes first so that the board records the pointer place the click then acts on.
        QTest::mouseMove(m_screen->board(), p);
        QTest::mouseClick(m_screen->board(), Qt::LeftButton, {}, p);
        return m_rig->settle();
    }
    // Every piece taken and put down in its own cell: four moves.
    [[nodiscard]] bool solve()
    {
        // Piece k is taken at centreOf(k) and put down in cell k, so four moves fill a 2 × 2
        // board. The first failing click stops the loop.
        for (int k = 0; k < 4; ++k)
            if (!clickAt(m_rig->centreOf(k)) || !clickAt(m_rig->cellCentre(k)))
                return false;
        return true;
    }
    // Reads the record file afresh on each call, so it shows lines written since the last read.
    QList<RecordEntry> record() { return readRecord(m_rig->store).entries; }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_rig = std::make_unique<MainScreenRig>(m_dir->path());
        m_flat = TestPuzzles::add(m_rig->store, TestPuzzles::description("Le chat", 2, 2, 1));
        m_timed = TestPuzzles::add(m_rig->store, TestPuzzles::description("Vite", 2, 2, 1, false, 2));
        // m_screen points into the rig and stays valid until cleanup resets the rig.
        m_screen = &m_rig->screen;
        QVERIFY(m_rig->show());
    }

    void cleanup()
    {
        m_rig.reset();
        m_dir.reset();
    }

    // With no class list, Jouer goes straight to the chooser, and two games, one of them given up,
    // still leave no record file and no child label.
    void withoutAClassNothingIsAskedOrWritten()
    {
        QVERIFY(pressJouer(After::Chooser));
        QVERIFY(clickThumbnail(m_flat));
        QVERIFY(pressJouer(After::Chooser));
        QVERIFY(clickThumbnail(m_timed));  // the first game given up
        m_screen->close();
        QVERIFY(!QFile::exists(m_rig->store.filePath(ClassFiles::Record)));
        QVERIFY(childLabel()->isHidden());
    }

    // The child picks a tile, plays under its name across games, and each game is a line.
    void aChildPlaysUnderItsName()
    {
        writeClassList({"Zoé", "adam"});
        const QRect titleBefore = titleLabel()->geometry();
        QVERIFY(pressJouer(After::WhoPlays));
        QStringList captions;
        for (const QToolButton *tile : whoPlays()->tiles())
            captions << tile->text();
        // Tiles are sorted without regard to case, whatever the file's order, and the guest tile
        // comes last.
        QCOMPARE(captions, (QStringList{"adam", "Zoé", "Invité"}));
        QVERIFY(pickTile("Zoé"));
        QVERIFY(clickThumbnail(m_flat));

        // The name sits right of the title's text, which has not moved.
        QVERIFY(childLabel()->isVisible());
        QCOMPARE(childLabel()->text(), QStringLiteral("Zoé"));
        QCOMPARE(titleLabel()->geometry(), titleBefore);
        QCOMPARE(titleLabel()->text(), QStringLiteral("Le chat"));
        // The right end of the title's text is taken as the label's centre plus half the text's
        // width, which holds for centred text.
        const int titleTextRight = titleBefore.center().x()
                                   + titleLabel()->fontMetrics().horizontalAdvance(titleLabel()->text()) / 2;
        QVERIFY(childLabel()->geometry().left() > titleTextRight);
        QVERIFY(childLabel()->geometry().right()
                < m_screen->findChild<QWidget *>(QStringLiteral("bsoluce"))->geometry().left());

        // A win: the chooser comes back for the same child, without asking.
        ModalAnswerer closer([](QWidget *modal) {
            if (modal->objectName() == QLatin1String("TFbravo"))
                ModalAnswerer::clickButton(modal, "SpeedButton1");
        });
        QVERIFY(solve());
        QTRY_VERIFY(chooser()->isVisible());
        // After a win, no who-plays dialog is created, because the child is kept.
        QVERIFY(!whoPlays());
        QVERIFY(clickThumbnail(m_flat));
        QCOMPARE(childLabel()->text(), QStringLiteral("Zoé"));

        // A new first name given in the class list follows the child who plays.
        m_screen->players().pupilRenamed(QStringLiteral("zoé"), QStringLiteral("Zoë"));
        QCOMPARE(childLabel()->text(), QStringLiteral("Zoë"));
        m_screen->close();

        // There are two lines: the win, and the second game, abandoned when the screen closed and
        // written under the new name.
        const QList<RecordEntry> lines = record();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].child, QStringLiteral("Zoé"));
        QCOMPARE(lines[0].outcome, GameOutcome::Completed);
        QCOMPARE(lines[0].moves, 4);
        QCOMPARE(lines[0].puzzle, m_flat);
        QCOMPARE(lines[0].puzzleName, QStringLiteral("Le chat"));
        QCOMPARE(lines[1].child, QStringLiteral("Zoë"));
        QCOMPARE(lines[1].outcome, GameOutcome::Abandoned);
    }

    // Each game is played the way its child plays, as the class list says when it is dealt:
    // a child with one switch gets the highlight at its own step, the guest the mouse.
    void eachGameIsPlayedTheWayItsChildPlays()
    {
        QFile file(m_rig->store.filePath(ClassFiles::ClassList));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBFpr\xC3\xA9nom;image;acc\xC3\xA8s;d\xC3\xA9lai\r\nZo\xC3\xA9;;un contacteur;0,5\r\nadam;;;\r\n");
        file.close();
        AccessPlay &access = m_screen->modes().access();

        QVERIFY(pressJouer(After::WhoPlays));
        QVERIFY(pickTile("Zoé"));
        QVERIFY(clickThumbnail(m_flat));
        // The class list's delay 0,5 becomes 500 ms, and its access column becomes one switch.
        QCOMPARE(access.settings(), (AccessSettings{AccessMode::OneSwitch, 500}));
        QVERIFY(access.isScanning());
        QCOMPARE(access.scanPacer().pendingDelayMs(), 500);
        // The board has the keys: Space is her switch.
        QCOMPARE(m_screen->focusWidget(), m_screen->board());
        // With one switch, Space selects the framed item, which is a takeable piece with the hand
        // empty, so a piece is then held.
        QTest::keyClick(m_screen->board(), Qt::Key_Space);
        QVERIFY(m_screen->play()->game().heldPiece >= 0);

        // forget drops the chosen child, so the next Jouer asks who plays again.
        m_screen->players().forget();
        QVERIFY(pressJouer(After::WhoPlays));
        QVERIFY(pickTile("Invité"));
        QVERIFY(clickThumbnail(m_flat));
        QCOMPARE(access.settings().mode, AccessMode::Pointer);
        QVERIFY(!access.isScanning());
        // The guest plays with the pointer: no scanning, and no marks drawn over the board.
        QVERIFY(m_screen->play()->marks().isEmpty());
    }

    void whatEachGameWrites_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("outcome");
        QTest::newRow("a win") << "Léo" << "win" << int(GameOutcome::Completed);
        QTest::newRow("a time-out") << "Léo" << "time-out" << int(GameOutcome::TimedOut);
        QTest::newRow("another puzzle chosen") << "Léo" << "another puzzle" << int(GameOutcome::Abandoned);
        QTest::newRow("QUITTER") << "Léo" << "quitter" << int(GameOutcome::Abandoned);
        QTest::newRow("a guest's game") << "Invité" << "quitter" << int(GameOutcome::Abandoned);
    }

    void whatEachGameWrites()
    {
        QFETCH(QString, tile);
        QFETCH(QString, end);
        QFETCH(int, outcome);
        writeClassList({"Léo"});
        // The answerer records the name of each modal it sees; the checks below rely on that list.
        ModalAnswerer closer([](QWidget *modal) {
            // The win and time-out messages only: the test answers the chooser itself.
            if (modal->objectName() == QLatin1String("TFbravo"))
                ModalAnswerer::clickButton(modal, "SpeedButton1");
            if (modal->objectName() == QLatin1String("TFperdu"))
                ModalAnswerer::clickButton(modal, "Lp");
        });
        QVERIFY(pressJouer(After::WhoPlays));
        QVERIFY(pickTile(tile));
        // Only the timed puzzle can run out, so the time-out row plays that one.
        QVERIFY(clickThumbnail(end == "time-out" ? m_timed : m_flat));
        if (end == "win") {
            QVERIFY(solve());
        } else if (end == "time-out") {
            // The countdown is stopped and ticked by hand, twice for the 2-second limit, so the
            // test does not wait in real time.
            m_screen->session().countdown().stop();
            m_screen->session().countdown().tick();
            m_screen->session().countdown().tick();
            // The lost message must be the only modal seen.
            QTRY_COMPARE(closer.names, QStringList{"TFperdu"});
        } else if (end == "another puzzle") {
            QVERIFY(pressJouer(After::Chooser));
            QVERIFY(clickThumbnail(m_timed));
        } else {
            // QUITTER closes the main screen, which ends the game and writes its line.
            QTest::mouseClick(m_screen->findChild<QToolButton *>(QStringLiteral("bquitter")), Qt::LeftButton);
            QTRY_VERIFY(!m_screen->isVisible());
        }
        // QTRY_COMPARE keeps retrying until the single line has been written.
        QTRY_COMPARE(record().size(), 1);
        const RecordEntry line = record().constFirst();
        // A guest's line has an empty child. Moves count 4 only for the solved game, and the time
        // limit is recorded only for the timed puzzle.
        QCOMPARE(line.child, tile == "Invité" ? QString() : tile);
        QCOMPARE(int(line.outcome), outcome);
        QCOMPARE(line.moves, end == "win" ? 4 : 0);
        QCOMPARE(line.columns, 2);
        QCOMPARE(line.timeLimit, end == "time-out" ? 2 : 0);
    }

    void whenTheNextChildIsAsked_data()
    {
        // "then" names what follows the tile pick; askedAgain says whether the next Jouer shows
        // "Qui joue ?" rather than the chooser.
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("chooser cancelled, no game behind") << "cancel before a game" << true;
        QTest::newRow("chooser cancelled over a game") << "cancel over a game" << false;
        QTest::newRow("the demonstration started") << "demonstration" << true;
    }

    void whenTheNextChildIsAsked()
    {
        QFETCH(QString, then);
        QFETCH(bool, askedAgain);
        writeClassList({"Léo", "Mia"});
        QVERIFY(pressJouer(After::WhoPlays));
        QVERIFY(pickTile("Mia"));
        if (then == "cancel before a game") {
            QVERIFY(cancelChooser());
            QVERIFY(childLabel()->isHidden());
        } else {
            QVERIFY(clickThumbnail(m_flat));
            if (then == "cancel over a game") {
                QVERIFY(pressJouer(After::Chooser));
                QVERIFY(cancelChooser());
            } else {
                // Thirty idle ticks are enough to start the demonstration.
                for (int i = 0; i < 30; ++i)
                    m_screen->idleTimer().tick();
                QVERIFY(m_screen->demo()->isRunning());
                // The game under the demonstration is still Mia's.
                QCOMPARE(childLabel()->text(), QStringLiteral("Mia"));
                // Two moves to different places count as real pointer movement, and that stops the
                // demonstration.
                QTest::mouseMove(m_screen->board(), QPoint(300, 300));
                QTest::mouseMove(m_screen->board(), QPoint(320, 310));
                QTRY_VERIFY(!m_screen->demo()->isRunning());
            }
        }
        // Cancelling with no game behind, or a demonstration, forgets the child; cancelling over a
        // game keeps the child.
        QVERIFY(pressJouer(askedAgain ? After::WhoPlays : After::Chooser));
        if (askedAgain && then == "demonstration") {
            // Léo takes over: the game Mia left is hers in the record.
            QVERIFY(pickTile("Léo"));
            QVERIFY(clickThumbnail(m_timed));
            QCOMPARE(childLabel()->text(), QStringLiteral("Léo"));
            // Only Mia's game is written so far; Léo's game has just started and has no line yet.
            QCOMPARE(record().size(), 1);
            QCOMPARE(record().constFirst().child, QStringLiteral("Mia"));
            QCOMPARE(record().constFirst().outcome, GameOutcome::Abandoned);
        }
    }

    // ANNULER of "Qui joue ?" leaves the board as it was: the game goes on, nobody is chosen.
    void cancellingWhoPlaysKeepsTheGame()
    {
        writeClassList({"Léo"});
        QVERIFY(pressJouer(After::WhoPlays));
        QVERIFY(pickTile("Léo"));
        QVERIFY(clickThumbnail(m_flat));
        m_screen->players().forget();
        QVERIFY(pressJouer(After::WhoPlays));
        // Cancelling "Qui joue ?" closes it without opening the chooser. No line is written,
        // because no game ended.
        QTest::mouseClick(whoPlays()->findChild<QWidget *>(QStringLiteral("Annuler")), Qt::LeftButton);
        QTRY_VERIFY(!whoPlays());
        QVERIFY(!chooser()->isVisible());
        QCOMPARE(m_screen->modes().mode(), BoardMode::Game);
        QVERIFY(m_screen->isGameActive());
        QVERIFY(record().isEmpty());
    }
};

QTEST_MAIN(TestClassPlay)
#include "tst_classplay.moc"
