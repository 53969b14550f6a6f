/*
 * Tests the game's four frameless dialogs with Qt Test data-driven slots: fixed layout and fonts,
 * the move-count text, the scramble and descramble functions, the about box's scrolling credits,
 * which keys or clicks close each dialog, and sampled screen colours. makeDialog builds a dialog
 * from its form name. textOf reads whichever text a label, button or plain-text editor holds, so
 * one controls test covers all three kinds. The modal tests call open(), which returns at once,
 * then wait in QTRY_VERIFY; a zero-delay single-shot timer queued before open() fires inside that
 * wait and drives the shown dialog. Each check that needs a clean state builds a new dialog.
 */
#include "app/dialogs/Descramble.h"
#include "app/dialogs/InstructionsDialog.h"
#include "app/dialogs/AboutBox.h"
#include "app/dialogs/WinDialog.h"
#include "app/dialogs/TimeOutDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

using namespace tivane;

namespace {

// Any name other than the three tested ones yields an AboutBox, so the "TFap" rows rely on this
// fallback, and a misspelt name in a data row would quietly test the about box.
std::unique_ptr<FramelessDialog> makeDialog(const QString &name, QWidget *parent = nullptr)
{
    if (name == QLatin1String("TFbravo"))
        return std::make_unique<WinDialog>(parent);
    if (name == QLatin1String("TFperdu"))
        return std::make_unique<TimeOutDialog>(parent);
    if (name == QLatin1String("TFaide"))
        return std::make_unique<InstructionsDialog>(parent);
    return std::make_unique<AboutBox>(parent);
}

// Other widget types give "<no text>", so a control of an unexpected class fails the text
// comparison instead of crashing the test.
QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return edit->toPlainText();
    return QStringLiteral("<no text>");
}

// findChild returns null when no QLabel is named Gen, and callers use the result without checking,
// so every caller needs the about box to have that label.
QLabel *genOf(const AboutBox &ap)
{
    return ap.findChild<QLabel *>(QStringLiteral("Gen"));
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void moveCount_data();
    void moveCount();
    void instructionsKeepWhatIsTyped();
    void descramble_data();
    void descramble();
    void scrambleRoundTripsEveryCode();
    void contactLinkOpensTheDescrambledAddress();
    void creditsCycle();
    void creditsRunOnlyWhileShown();
    void keysCloseTheMessages_data();
    void keysCloseTheMessages();
    void onlyTheButtonCloses_data();
    void onlyTheButtonCloses();
    void colours_data();
    void colours();
    void aboutBoxFramesTheBlackPanel();
};

// Each row names a dialog, a child by object name, and that child's expected geometry relative to
// its parent, pixel font size, boldness and text.
void TestDialogs::controls_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");

    const QString retour = QStringLiteral("RETOUR AU JEU");
    const QString bravo = QStringLiteral("BRAVO !");
    QTest::newRow("bravo Label1") << "TFbravo" << "Label1" << QRect(6, 8, 273, 49) << 45 << true << bravo;
    QTest::newRow("bravo Label2") << "TFbravo" << "Label2" << QRect(8, 10, 275, 49) << 45 << true << bravo;
    QTest::newRow("bravo SpeedButton1") << "TFbravo" << "SpeedButton1" << QRect(56, 112, 177, 25) << 16 << true << retour;
    QTest::newRow("perdu Label1") << "TFperdu" << "Label1" << QRect(6, 8, 273, 49) << 37 << true << "PERDU";
    QTest::newRow("perdu Label3") << "TFperdu" << "Label3" << QRect(8, 64, 273, 25) << 16 << true
                                  << QStringLiteral("Tu as dépassé le temps imparti");
    QTest::newRow("perdu Lp") << "TFperdu" << "Lp" << QRect(56, 112, 177, 25) << 16 << true << retour;
    QTest::newRow("aide Label1") << "TFaide" << "Label1" << QRect(8, 8, 401, 30) << 24 << true << "INSTRUCTIONS";
    QTest::newRow("aide Memo1") << "TFaide" << "Memo1" << QRect(16, 48, 385, 177) << 16 << true
                                << QStringLiteral("- Pour prendre une pièce, faites un clic gauche \n"
                                                  "puis relachez le bouton.\n"
                                                  "\n"
                                                  "- Pour faire pivoter un pièce après l'avoir prise, \n"
                                                  "utilisez le bouton de droite de la souris.\n"
                                                  "\n"
                                                  "- Pour déposer la pièce, cliquez de nouveau à \n"
                                                  "gauche.");
    QTest::newRow("aide Lp") << "TFaide" << "Lp" << QRect(120, 232, 177, 25) << 16 << true << retour;
    // Gen sits at y 0 while the box has never been shown; showing moves it to 161, as
    // creditsRunOnlyWhileShown checks, so this row holds only because controls never shows the
    // dialog.
    QTest::newRow("ap Gen") << "TFap" << "Gen" << QRect(0, 0, 289, 161) << 16 << false
                            << QStringLiteral("TIVANE\n\nCréation de puzzles \npour l'école primaire\n ");
    QTest::newRow("ap SpeedButton1") << "TFap" << "SpeedButton1" << QRect(232, 186, 73, 17) << 11 << false << "FERMER";
    QTest::newRow("ap SpeedButton2") << "TFap" << "SpeedButton2" << QRect(16, 186, 97, 17) << 11 << false
                                     << QStringLiteral("Ecrire à l'auteur");
}

void TestDialogs::controls()
{
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QString, text);

    // The dialog is only built, never shown, so each value checked is the one set at construction.
    const auto form = makeDialog(dialog);
    const auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(textOf(widget), text);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->font().pixelSize(), pixelSize);
    QCOMPARE(widget->font().bold(), bold);
    // Buttons must also show a pointing-hand cursor and never take keyboard focus.
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

void TestDialogs::moveCount_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("text");
    // The text keeps "coups" for a single move, so no singular form is expected.
    QTest::newRow("one keeps the plural") << 1 << QStringLiteral("Puzzle complété en 1 coups.");
    QTest::newRow("four") << 4 << QStringLiteral("Puzzle complété en 4 coups.");
    QTest::newRow("three digits") << 125 << QStringLiteral("Puzzle complété en 125 coups.");
}

void TestDialogs::moveCount()
{
    QFETCH(int, moves);
    QFETCH(QString, text);
    WinDialog bravo;
    // Setting 99 first shows that a later call replaces the text instead of keeping or appending
    // to it.
    bravo.setMoveCount(99);
    bravo.setMoveCount(moves);
    const auto *label = bravo.findChild<QLabel *>(QStringLiteral("Label3"));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // The label's geometry stays fixed whatever the number's width.
    QCOMPARE(label->geometry(), QRect(8, 64, 273, 25));
}

// The lines are written once at creation: what a child types survives closing and showing again.
void TestDialogs::instructionsKeepWhatIsTyped()
{
    InstructionsDialog aide;
    auto *memo = aide.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The eight blocks are the eight lines of the Memo1 text in controls_data, the two empty lines
    // included.
    QCOMPARE(memo->document()->blockCount(), 8);

    aide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aide));
    memo->setFocus();
    // The cursor goes to the very end, so "Lou" follows "gauche." with no line break between them.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("Lou"));
    const QString typed = memo->toPlainText();
    QVERIFY(typed.endsWith(QStringLiteral("gauche.Lou")));

    // returnToGame hides the dialog; the second show must bring back the typed text unchanged.
    aide.returnToGame();
    QVERIFY(!aide.isVisible());
    aide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aide));
    QCOMPARE(memo->toPlainText(), typed);
    aide.returnToGame();
}

void TestDialogs::descramble_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("expected");

    const auto latin1 = [](const char *s) { return QString::fromLatin1(s); };
    // Empty data gives an empty result for any key, and an empty key returns the data unchanged.
    QTest::newRow("empty data") << "clef" << QString() << QString();
    QTest::newRow("empty key leaves data") << QString() << "Bonjour" << "Bonjour";
    // 0xC2 - 'a' = 'a', 0xC4 - 'b' = 'b', then the key starts again: 0xC4 - 'a' = 'c'.
    QTest::newRow("worked example") << "ab" << latin1("\xC2\xC4\xC4") << "abc";
    // 'B' is 66; subtracting key codes 1, 2 and 3 gives 65 'A', 64 '@' and 63 '?', and the seventh
    // character uses key index 0 again, giving 'A'.
    QTest::newRow("key index wraps") << latin1("\x01\x02\x03") << "BBBBBBB" << "A@?A@?A";
    // Only the first key character is used: 0xDB is 219, and 219 minus 'z' (122) is 97, 'a'.
    QTest::newRow("key longer than data") << "zzzzzz" << latin1("\xDB") << "a";
    // Codes below the key code wrap modulo 256.
    QTest::newRow("1 - 'b' wraps to 159") << "b" << latin1("\x01") << latin1("\x9F");
    // 65 minus 255 is -190, and -190 plus 256 is 66, 'B'.
    QTest::newRow("'A' - 255 wraps to 'B'") << latin1("\xFF") << "A" << "B";
    // The result is a one-character string holding code 0, not an empty string.
    QTest::newRow("equal codes give 0") << "k" << "k" << QString(QChar(0));
}

void TestDialogs::descramble()
{
    QFETCH(QString, key);
    QFETCH(QString, data);
    QFETCH(QString, expected);
    QCOMPARE(tivane::descramble(key, data), expected);
}

void TestDialogs::scrambleRoundTripsEveryCode()
{
    // Every code from 0 to 255 is included, so both ends of the modulo-256 wrap are exercised.
    QString all;
    for (int code = 0; code < 256; ++code)
        all += QChar(code);
    // The key holds the non-ASCII letter é, which is still one Latin-1 code.
    const QString key = QStringLiteral("Zébulon");
    const QString scrambled = tivane::scramble(key, all);
    // Scrambling gives exactly one character for each input character.
    QCOMPARE(scrambled.size(), all.size());
    QVERIFY(scrambled != all);
    QCOMPARE(tivane::descramble(key, scrambled), all);
}

void TestDialogs::contactLinkOpensTheDescrambledAddress()
{
    const QString expected = QStringLiteral("mailto:contact@tivane.example.org");
    // Passing the size explicitly keeps any zero bytes inside the array, and minus 1 drops only
    // the terminating NUL of the char array.
    const QString stored = QString::fromLatin1(AboutBox::ScrambledContact, sizeof(AboutBox::ScrambledContact) - 1);
    // The stored bytes must not show the plain domain name.
    QVERIFY(!stored.contains(QStringLiteral("tivane")));
    QCOMPARE(tivane::descramble(QString::fromLatin1(AboutBox::ContactKey), stored), expected);

    AboutBox ap;
    QList<QUrl> opened;
    // The opener becomes a lambda that records each URL, so the click is seen without a mail
    // program being launched.
    ap.setUrlOpener([&opened](const QUrl &url) { opened << url; });
    auto *link = ap.findChild<QAbstractButton *>(QStringLiteral("SpeedButton2"));
    QVERIFY(link);
    link->click();
    // One click must open exactly one URL, the descrambled address.
    QCOMPARE(opened, QList<QUrl>{QUrl(expected)});
}

// 2 pixels up a step; once past -161 the text comes in again from the bottom: 162 steps a cycle.
void TestDialogs::creditsCycle()
{
    AboutBox ap;
    ap.show();
    // Showing starts the pacer; stopping it lets the test call scrollCredits step by step with no
    // timer steps in between.
    QVERIFY(ap.creditsPacer()->isRunning());
    ap.creditsPacer()->stop();
    QLabel *gen = genOf(ap);
    QCOMPARE(gen->y(), 161);
    // After step 161, y is 161 - 322 = -161; the next step would go past -161, so it brings the
    // label back to 161.
    for (int step = 1; step <= 161; ++step) {
        ap.scrollCredits();
        QCOMPARE(gen->y(), 161 - 2 * step);
        // Scrolling is vertical only: x stays 0.
        QCOMPARE(gen->x(), 0);
    }
    QCOMPARE(gen->y(), -161);
    ap.scrollCredits();
    QCOMPARE(gen->y(), 161);
    ap.closeBox();
}

void TestDialogs::creditsRunOnlyWhileShown()
{
    AboutBox ap;
    StepPacer *pacer = ap.creditsPacer();
    // The pacer is stopped from construction until the box is first shown.
    QCOMPARE(pacer->objectName(), QStringLiteral("MoveTimer"));
    QVERIFY(!pacer->isRunning());
    QLabel *gen = genOf(ap);

    // Two rounds check that each show puts Gen back at 161 and restarts the pacer, after either
    // way of closing.
    for (int showing = 0; showing < 2; ++showing) {
        ap.show();
        // Each showing starts at the panel's bottom edge with a new running pacer.
        QCOMPARE(gen->y(), 161);
        QVERIFY(pacer->isRunning());
        QElapsedTimer clock;
        clock.start();

        // QTRY_VERIFY polls, for up to its default timeout, until at least three 2-pixel steps
        // have run, that is y at most 155.
        QTRY_VERIFY(gen->y() <= 161 - 3 * 2);
        // The label only ever moves by whole steps of 2 pixels.
        QCOMPARE((161 - gen->y()) % 2, 0);
        // A step every 50 ms: three steps take at least 150 ms.
        QVERIFY(clock.elapsed() >= 3 * AboutBox::CreditsStepMs - 10);

        // The first showing closes through the button, the second by a plain hide.
        if (showing == 0)
            ap.closeBox();
        else
            ap.hide();
        // Both ways of closing must hide the box and stop the pacer.
        QVERIFY(!ap.isVisible());
        QVERIFY(!pacer->isRunning());
        const int stoppedAt = gen->y();
        // qWaitFor returns false when y stays put for the whole 200 ms, four steps' time, which
        // proves no step ran after closing.
        QVERIFY(!QTest::qWaitFor([&] { return gen->y() != stoppedAt; }, 200));
    }
}

void TestDialogs::keysCloseTheMessages_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Only the win and time-out dialogs get rows; for each, Space, Return, keypad Enter and Escape
    // close it, and R is the control key that must not.
    for (const char *dialog : {"TFbravo", "TFperdu"}) {
        const QByteArray name(dialog);
        QTest::newRow(name + ", space") << QString(dialog) << int(Qt::Key_Space) << true;
        QTest::newRow(name + ", return") << QString(dialog) << int(Qt::Key_Return) << true;
        QTest::newRow(name + ", keypad enter") << QString(dialog) << int(Qt::Key_Enter) << true;
        QTest::newRow(name + ", escape") << QString(dialog) << int(Qt::Key_Escape) << true;
        QTest::newRow(name + ", R") << QString(dialog) << int(Qt::Key_R) << false;
    }
}

void TestDialogs::keysCloseTheMessages()
{
    QFETCH(QString, dialog);
    QFETCH(int, key);
    QFETCH(bool, closes);
    const auto form = makeDialog(dialog, nullptr);
    bool sawModal = false;
    bool stillOpen = true;
    // The timer is queued before open() and fires inside QTRY_VERIFY's event processing, while the
    // dialog is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto *modal = QApplication::activeModalWidget();
        sawModal = modal == form.get();
        if (!sawModal)
            return;
        // The key goes to the widget holding focus, or to the dialog itself when none does.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
        QTest::keyClick(target, Qt::Key(key));
        stillOpen = modal->isVisible();
        // A key that did not close the dialog is followed by a reject from the test, so the wait
        // ends and the Rejected result tells this case from a close by key.
        if (stillOpen)
            form->done(QDialog::Rejected);
    });
    form->open();
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(sawModal);
    QCOMPARE(stillOpen, !closes);
    // Closing by key must accept the dialog, not reject it.
    QCOMPARE(form->result(), int(closes ? QDialog::Accepted : QDialog::Rejected));
}

void TestDialogs::onlyTheButtonCloses_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    // keysClose is false for the instructions and about dialogs: neither Escape nor a window close
    // may end them.
    QTest::addColumn<bool>("keysClose");
    // The win and time-out messages also close with Space, Enter or Escape, for a child who
    // plays without a mouse.
    QTest::newRow("bravo") << "TFbravo" << "SpeedButton1" << true;
    QTest::newRow("perdu") << "TFperdu" << "Lp" << true;
    QTest::newRow("aide") << "TFaide" << "Lp" << false;
    QTest::newRow("ap") << "TFap" << "SpeedButton1" << false;
}

void TestDialogs::onlyTheButtonCloses()
{
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(bool, keysClose);
    // A small owner in a corner: the dialog still centres on the screen, not on its owner.
    QWidget owner;
    owner.setGeometry(10, 10, 200, 150);
    owner.show();
    const auto form = makeDialog(dialog, &owner);
    // Each dialog is frameless and of fixed size, its minimum and maximum sizes being equal.
    QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(form->minimumSize(), form->maximumSize());

    bool sawModal = false;
    bool survivedEscape = false;
    bool survivedClose = false;
    QPoint centre;
    QTimer::singleShot(0, this, [&] {
        auto *modal = QApplication::activeModalWidget();
        sawModal = modal == form.get();
        if (!sawModal)
            return;
        // The centre is read while the dialog is open, before any close attempt.
        centre = modal->geometry().center();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
        QTest::keyClick(target, Qt::Key_Escape);
        survivedEscape = modal->isVisible();
        if (!survivedEscape)
            return;
        // close() is the window-close path; a dialog that ignored Escape must survive this too, so
        // only its button can end it.
        modal->close();
        survivedClose = modal->isVisible();
        // When no button has that name nothing closes the dialog, and QTRY_VERIFY fails after its
        // timeout.
        if (auto *b = modal->findChild<QAbstractButton *>(button))
            QTest::mouseClick(b, Qt::LeftButton);
    });
    form->open();
    QTRY_VERIFY(!form->isVisible());
    const int result = form->result();

    QVERIFY(sawModal);
    QCOMPARE(survivedEscape, !keysClose);
    QCOMPARE(survivedClose, !keysClose);
    // Every row must end Accepted, including those where Escape closed the dialog, so closing by
    // key accepts just as the button does.
    QCOMPARE(result, int(QDialog::Accepted));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of slack covers halving an odd size, e.g. a screen or dialog width of 1921.
    QVERIFY2((centre - screen.center()).manhattanLength() <= 1,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
}

void TestDialogs::colours_data()
{
    QTest::addColumn<QString>("dialog");
    // Points are in dialog coordinates, matching the grabbed image.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("bravo border") << "TFbravo" << QPoint(1, 1) << QColor(Qt::black);
    QTest::newRow("bravo ground") << "TFbravo" << QPoint(2, 150) << QColor(0, 191, 0);
    QTest::newRow("perdu border") << "TFperdu" << QPoint(289, 152) << QColor(Qt::black);
    QTest::newRow("perdu ground") << "TFperdu" << QPoint(2, 2) << QColor(192, 220, 192);
    QTest::newRow("aide frame") << "TFaide" << QPoint(2, 100) << QColor(Qt::black);
    QTest::newRow("aide ground") << "TFaide" << QPoint(3, 100) << QColor(193, 234, 255);
    QTest::newRow("aide memo ground") << "TFaide" << QPoint(398, 220) << QColor(193, 234, 255);
    QTest::newRow("aide title ground") << "TFaide" << QPoint(9, 9) << QColor(166, 202, 240);
    // The credits start below the panel, so the panel is all black at first.
    QTest::newRow("ap panel") << "TFap" << QPoint(18 + 144, 19 + 80) << QColor(Qt::black);
    QTest::newRow("ap panel corner") << "TFap" << QPoint(18, 19) << QColor(Qt::black);
}

void TestDialogs::colours()
{
    QFETCH(QString, dialog);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    const auto form = makeDialog(dialog);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // grab renders the widget at its own size; comparing sizes makes sure no device pixel ratio
    // scales the image and shifts the sampled points.
    const QImage image = form->grab().toImage();
    QCOMPARE(image.size(), form->size());
    QCOMPARE(image.pixelColor(at), colour);
}

// The background picture sets the box's size and rings the panel with a light frame.
void TestDialogs::aboutBoxFramesTheBlackPanel()
{
    AboutBox ap;
    // The box has the same size as Image1, which covers it from 0,0.
    QCOMPARE(ap.size(), QSize(325, 211));
    const auto *image = ap.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(0, 0, 325, 211));
    const auto *panel = ap.findChild<QWidget *>(QStringLiteral("P1"));
    QVERIFY(panel);
    // P1 is as large as Gen, so Gen at y 161 starts just below the panel's visible area.
    QCOMPARE(panel->geometry(), QRect(18, 19, 289, 161));
    // Gen is a child of the panel, so its y is measured from the panel's top edge.
    QCOMPARE(genOf(ap)->parentWidget(), panel);

    ap.show();
    const QImage shot = ap.grab().toImage();
    // Each point lies between the box edge and the panel: x 9 left of 18, x 315 right of 307 (18 +
    // 289), y 8 above 19, and y 195 below 180 (19 + 161).
    const QPoint frame[] = {{9, 100}, {315, 100}, {160, 8}, {125, 195}, {220, 195}};
    for (const QPoint at : frame)
        QVERIFY2(shot.pixelColor(at).lightness() > 170, qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    ap.closeBox();
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
