// The teacher's code in reglages.ini and the lock's state: the digest written and checked, the
// file's other lines kept, files that do not read, the refusal after five wrong codes and the
// opening after a right one, on a test clock.
#include "ErrorOf.h"
#include "TestFiles.h"
#include "classroom/LockSettings.h"
#include "classroom/TeacherGate.h"
#include "classroom/TeacherLock.h"
#include "store/PuzzleStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tivane;

namespace {

// The value of `code`, for a settings text that holds it once.
QString keptValue(const QByteArray &bytes)
{
    // decodeSettings gives back the group-and-key lookup as an optional, so a text with no lock
    // group or no code key comes out as an empty string here, and the comparisons with
    // formatLockValue that follow then fail instead of dereferencing nothing.
    return decodeSettings(bytes).value(LockFile::Group, LockFile::Key).value_or(QString());
}

} // namespace

// Every slot works in a fresh temporary directory, and m_now stands in for the clock. TeacherLock
// and TeacherGate get a lambda that reads m_now at each call, so moving it forward by hand moves
// their time.
class TestTeacherLock : public QObject
{
    Q_OBJECT

private:
    QByteArray settingsBytes() const { return fileBytes(m_dir->path(), LockFile::Name); }
    // QVERIFY inside this helper records the failure but returns only from the helper, not from
    // the slot that called it.
    void writeSettings(const QByteArray &bytes) const { QVERIFY(writeBytes(QDir(m_dir->path()).filePath(LockFile::Name), bytes)); }

    // Held through a pointer so that init can put a new directory in place. The QTemporaryDir it
    // replaces removes its own directory when destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Milliseconds: the refusal test below adds 29'001 and then 999 to cover 30 seconds.
    qint64 m_now = 0;

private slots:
    void init()
    {
        // init runs before every test function and before each data row, so no row sees the
        // settings file of another.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_now = 1'000'000;
    }

    // A fixed salt and code must give this fixed digest, so a change to codeDigest shows up here
    // before codes already written in files stop matching.
    void knownVector()
    {
        const QByteArray salt("00112233445566778899aabbccddeeff");
        QCOMPARE(codeDigest(salt, QStringLiteral("1234")),
                 QByteArray("f377124b2c2ffeb096001d94cb0e3df86fbe20ad9981335bc624b960d4d80924"));
        const LockCode code = makeLockCode(QStringLiteral("1234"), salt);
        // The kept value is the salt, a colon, then the digest, both in lower-case hexadecimal.
        QCOMPARE(formatLockValue(code), QStringLiteral("00112233445566778899aabbccddeeff:"
                                                       "f377124b2c2ffeb096001d94cb0e3df86fbe20ad9981335bc624b960d4d80924"));
        QVERIFY(matchesCode(code, QStringLiteral("1234")));
        // A code that only begins with the right one is still wrong.
        QVERIFY(!matchesCode(code, QStringLiteral("12340")));
        // Hexadecimal in capitals, as a hand may copy it, reads as the same code.
        QCOMPARE(parseLockValue(formatLockValue(code).toUpper()), code);
    }

    void saltsAreDrawn()
    {
        // Without a salt given, makeLockCode draws a new one each time.
        const LockCode a = makeLockCode(QStringLiteral("1234"));
        const LockCode b = makeLockCode(QStringLiteral("1234"));
        QCOMPARE(a.salt.size(), LockFile::SaltHexDigits);
        QVERIFY(a.salt != b.salt);
        // With different salts the same code gives different digests, so two equal codes do not
        // look alike in the file.
        QVERIFY(a.digest != b.digest);
        QVERIFY(matchesCode(a, QStringLiteral("1234")) && matchesCode(b, QStringLiteral("1234")));
    }

    // A code saved first, then a second code or "-" for its removal; what is right and wrong after.
    void savedCode_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("secondRefused");
        QTest::addColumn<QString>("right");  // empty: no code kept
        QTest::addColumn<QString>("wrong");
        QTest::newRow("right and wrong code") << "1234" << "" << false << "1234" << "4321";
        // Eight digits with a leading zero are kept as written. "0123456" has an allowed length of
        // seven digits but is a different code.
        QTest::newRow("eight digits") << "" << "01234567" << false << "01234567" << "0123456";
        QTest::newRow("changed") << "1234" << "98765" << false << "98765" << "1234";
        // "-" becomes std::nullopt in savedCode, which removes the code.
        QTest::newRow("removed") << "1234" << "-" << false << "" << "";
        QTest::newRow("removed when none") << "" << "-" << false << "" << "";
        // A refused second code leaves the first one in force.
        QTest::newRow("3 digits refused") << "1234" << "123" << true << "1234" << "123";
        QTest::newRow("9 digits refused") << "1234" << "123456789" << true << "1234" << "123456789";
        // Four characters, but not all digits, so the code is refused like a wrong length.
        QTest::newRow("letters refused") << "" << "12a4" << true << "" << "";
        QTest::newRow("3 digits, none kept") << "" << "123" << true << "" << "";
    }
    void savedCode()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, secondRefused);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        PuzzleStore store(m_dir->path());
        if (!first.isEmpty())
            QCOMPARE(errorOf([&] { saveLockCode(store, first); }), QString());
        // Taken before the second save, so a refused save can be shown to have left the file byte
        // for byte.
        const QByteArray before = settingsBytes();
        if (!second.isEmpty()) {
            const std::optional<QString> next = second == QLatin1String("-") ? std::nullopt : std::optional(second);
            // errorOf gives an empty string when the call succeeds, which is what these
            // comparisons expect.
            const QString error = errorOf([&] { saveLockCode(store, next); });
            QCOMPARE(error.isEmpty(), !secondRefused);
            if (secondRefused) {
                // The same message covers both a wrong length and a code with letters in it.
                QCOMPARE(error, QStringLiteral("Le code doit compter de 4 à 8 chiffres."));
                QCOMPARE(settingsBytes(), before);
            }
        }
        const LockReading reading = readLockCode(store);
        // Removing the code, or never having one, is not a problem with the file.
        QCOMPARE(reading.problem, QString());
        QCOMPARE(reading.code.has_value(), !right.isEmpty());
        if (!reading.code)
            return;
        QVERIFY(matchesCode(*reading.code, right));
        QVERIFY(!matchesCode(*reading.code, wrong));
        // The file holds the salt and digest, never the code.
        const QString value = keptValue(settingsBytes());
        QVERIFY(!value.contains(right));
        QCOMPARE(value, formatLockValue(*reading.code));
        // Recomputing the digest from the kept salt ties the file's value to codeDigest itself,
        // not only to matchesCode.
        QCOMPARE(codeDigest(reading.code->salt, right), reading.code->digest);
    }

    // What the teacher or another program wrote in the file stays, in its place and its bytes;
    // `expected` is the file after the code is set, VALUE standing for the kept value.
    void otherLinesKept_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("withCode");
        QTest::addColumn<QByteArray>("withoutCode");
        // With no file, setting a code writes only the lock group, and removing it leaves nothing.
        QTest::newRow("no file") << QByteArray() << QByteArray("[verrou]\r\ncode=VALUE\r\n") << QByteArray();
        // The new group goes at the end after a blank line, using the file's own CR LF line ends.
        QTest::newRow("groups around, comments, CR LF")
            << QByteArray("; réglages de la classe\r\n[affichage]\r\nthème=clair\r\n\r\n[autre]\r\nclé = valeur ; gardée\r\n")
            << QByteArray("; réglages de la classe\r\n[affichage]\r\nthème=clair\r\n\r\n[autre]\r\nclé = valeur ; gardée\r\n"
                          "\r\n[verrou]\r\ncode=VALUE\r\n")
            << QByteArray("; réglages de la classe\r\n[affichage]\r\nthème=clair\r\n\r\n[autre]\r\nclé = valeur ; gardée\r\n");
        // The group and key are found whatever their letter case, and the old key's line is
        // replaced where it stands, written as lower-case code=. Removing the code then drops only
        // that line. The old value here does not parse, yet it is still replaced.
        QTest::newRow("old code replaced in place, LF")
            << QByteArray("[Verrou]\n# le code\nCODE = 0123456789abcdef0123456789abcdef:00\nautre=1\n[fin]\nx=2\n")
            << QByteArray("[Verrou]\n# le code\ncode=VALUE\nautre=1\n[fin]\nx=2\n")
            << QByteArray("[Verrou]\n# le code\nautre=1\n[fin]\nx=2\n");
        // In an existing group the code goes after that group's last line, before the next group.
        // On removal the group stays because it still holds délai.
        QTest::newRow("group with another key")
            << QByteArray("[verrou]\r\ndélai=5\r\n[après]\r\ny=3\r\n")
            << QByteArray("[verrou]\r\ndélai=5\r\ncode=VALUE\r\n[après]\r\ny=3\r\n")
            << QByteArray("[verrou]\r\ndélai=5\r\n[après]\r\ny=3\r\n");
        // The value sits in the second lock group and is replaced there. Removal drops both lock
        // headers, since neither holds anything else.
        QTest::newRow("group written twice")
            << QByteArray("global=1\r\n[verrou]\r\n[autre]\r\nz=0\r\n[verrou]\r\ncode=abc\r\n")
            << QByteArray("global=1\r\n[verrou]\r\n[autre]\r\nz=0\r\n[verrou]\r\ncode=VALUE\r\n")
            << QByteArray("global=1\r\n[autre]\r\nz=0\r\n");
        // The byte-order mark stays, and the added lines keep the file's missing final line end.
        QTest::newRow("byte-order mark, no last line end")
            << QByteArray("\xEF\xBB\xBFglobal=1\r\n[a]\r\nb=2")
            << QByteArray("\xEF\xBB\xBFglobal=1\r\n[a]\r\nb=2\r\n\r\n[verrou]\r\ncode=VALUE")
            << QByteArray("\xEF\xBB\xBFglobal=1\r\n[a]\r\nb=2");
    }
    void otherLinesKept()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, withCode);
        QFETCH(QByteArray, withoutCode);
        // An empty before means no file exists at all, not an empty one.
        if (!before.isEmpty())
            writeSettings(before);
        PuzzleStore store(m_dir->path());
        QCOMPARE(errorOf([&] { saveLockCode(store, QStringLiteral("2468")); }), QString());
        const QByteArray written = settingsBytes();
        // The salt is drawn at random, so VALUE is replaced with whatever value was actually kept
        // before comparing.
        QCOMPARE(written, QByteArray(withCode).replace("VALUE", keptValue(written).toLatin1()));
        QVERIFY(matchesCode(*readLockCode(store).code, QStringLiteral("2468")));
        QCOMPARE(errorOf([&] { saveLockCode(store, std::nullopt); }), QString());
        QCOMPARE(settingsBytes(), withoutCode);
        QVERIFY(!readLockCode(store).code);
    }

    // Such a file locks nothing and says why; a new code is refused over it, which stays as it was.
    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("saveRefused");
        const QByteArray good("00112233445566778899aabbccddeeff:f377124b2c2ffeb096001d94cb0e3df86fbe20ad9981335bc624b960d4d80924");
        // The length 18 is needed because the text holds a NUL byte, where a plain C string would
        // stop.
        QTest::newRow("binary") << QByteArray("[verrou]\ncode=1\0\x01\x02", 18) << true;
        // \xE9 on its own is not valid UTF-8.
        QTest::newRow("not UTF-8") << QByteArray("[verrou]\ncode=\xE9t\xE9\n") << true;
        // The code value itself is good, so only the size makes this file fail to read.
        QTest::newRow("too large") << QByteArray("[verrou]\ncode=" + good + "\n" + QByteArray(70 * 1024, 'x')) << true;
        // In the rows with false the file reads as settings and only the value is bad, so a new
        // code may replace it. In the rows above it, a save is refused and the bytes stay.
        QTest::newRow("the code itself") << QByteArray("[verrou]\ncode=1234\n") << false;
        // mid(1) drops the salt's first digit, and chopped(1) drops the digest's last.
        QTest::newRow("short salt") << QByteArray("[verrou]\ncode=" + good.mid(1) + "\n") << false;
        QTest::newRow("short digest") << QByteArray("[verrou]\ncode=" + good.chopped(1) + "\n") << false;
        QTest::newRow("not hexadecimal") << QByteArray("[verrou]\ncode=" + good.chopped(1) + "g\n") << false;
    }
    void unreadable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, saveRefused);
        writeSettings(bytes);
        PuzzleStore store(m_dir->path());
        const LockReading reading = readLockCode(store);
        QVERIFY(!reading.code);
        // QVERIFY2 prints the problem actually given when the prefix does not match.
        QVERIFY2(reading.problem.startsWith(QStringLiteral("Impossible de lire le fichier « reglages.ini » : ")),
                 qPrintable(reading.problem));

        const QString error = errorOf([&] { saveLockCode(store, QStringLiteral("1357")); });
        QCOMPARE(error.isEmpty(), !saveRefused);
        if (saveRefused)
            QCOMPARE(settingsBytes(), bytes);
        else
            QVERIFY(matchesCode(*readLockCode(store).code, QStringLiteral("1357")));
    }

    void noCode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("no group") << QByteArray("[autre]\ncode=1234\n");
        QTest::newRow("empty value") << QByteArray("[verrou]\ncode=\n");
        // A key before any group header belongs to no group, so it is not the lock's code.
        QTest::newRow("key outside the group") << QByteArray("code=1234\n[verrou]\n");
    }
    void noCode()
    {
        QFETCH(QByteArray, bytes);
        writeSettings(bytes);
        const LockReading reading = readLockCode(PuzzleStore(m_dir->path()));
        QVERIFY(!reading.code);
        QCOMPARE(reading.problem, QString());
    }

    void failedWriteLeavesTheFile()
    {
        PuzzleStore store(m_dir->path());
        QCOMPARE(errorOf([&] { saveLockCode(store, QStringLiteral("1234")); }), QString());
        const QByteArray before = settingsBytes();
        // The hook answers true for the settings file, and both saves below then report an error
        // naming it.
        store.setFaultHook([](const QString &name) { return name == LockFile::Name; });
        QVERIFY(errorOf([&] { saveLockCode(store, QStringLiteral("5678")); }).contains(QStringLiteral("reglages.ini")));
        QVERIFY(errorOf([&] { saveLockCode(store, std::nullopt); }).contains(QStringLiteral("reglages.ini")));
        QCOMPARE(settingsBytes(), before);
        // No temporary or backup file is left beside it, hidden ones included.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{LockFile::Name});
    }

    void refusalAfterFiveWrongCodes()
    {
        TeacherLock lock([this] { return m_now; });
        lock.setCode(makeLockCode(QStringLiteral("1234")));
        // Four wrong codes, then the right one: the count starts again.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lock.check(QStringLiteral("0000")), TeacherLock::Answer::Wrong);
        QCOMPARE(lock.check(QStringLiteral("1234")), TeacherLock::Answer::Right);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lock.check(QStringLiteral("0000")), TeacherLock::Answer::Wrong);
        // Four wrong codes in a row do not start a refusal yet.
        QCOMPARE(lock.refusalSecondsLeft(), 0);
        QCOMPARE(lock.check(QStringLiteral("0000")), TeacherLock::Answer::Wrong);
        // The fifth wrong code in a row starts a refusal of 30 seconds.
        QCOMPARE(lock.refusalSecondsLeft(), 30);
        // Even the right code is refused for 30 seconds.
        m_now += 29'001;
        // 29'001 ms in, 999 ms are left, and the count rounds them up to 1 second.
        QCOMPARE(lock.refusalSecondsLeft(), 1);
        QCOMPARE(lock.check(QStringLiteral("1234")), TeacherLock::Answer::Refused);
        // At exactly 30'000 ms the refusal is over.
        m_now += 999;
        QCOMPARE(lock.refusalSecondsLeft(), 0);
        // After the refusal a wrong code is one wrong code, not a new refusal.
        QCOMPARE(lock.check(QStringLiteral("0000")), TeacherLock::Answer::Wrong);
        // The count of wrong codes started again after the refusal, so one wrong code does not
        // refuse again.
        QCOMPARE(lock.refusalSecondsLeft(), 0);
        QCOMPARE(lock.check(QStringLiteral("1234")), TeacherLock::Answer::Right);
    }

    void openingLastsFiveMinutesOrUntilADeal()
    {
        TeacherLock lock([this] { return m_now; });
        // With no code set, nothing is asked.
        QVERIFY(!lock.needsCode());
        lock.setCode(makeLockCode(QStringLiteral("1234")));
        QVERIFY(lock.needsCode());
        QCOMPARE(lock.check(QStringLiteral("1234")), TeacherLock::Answer::Right);
        QVERIFY(lock.isOpen());
        // One millisecond before OpeningMs the lock is still open, and at OpeningMs it closes.
        m_now += TeacherLock::OpeningMs - 1;
        QVERIFY(!lock.needsCode());
        m_now += 1;
        QVERIFY(lock.needsCode());

        // Each use starts the five minutes again.
        QCOMPARE(lock.check(QStringLiteral("1234")), TeacherLock::Answer::Right);
        m_now += 4 * 60'000;
        lock.used();
        m_now += 4 * 60'000;
        // Opened at t and used at t plus four minutes, it is still open at t plus eight, because
        // used restarted the count.
        QVERIFY(lock.isOpen());
        // A deal ends it at once.
        lock.gameDealt();
        QVERIFY(lock.needsCode());
    }

    // The gate reads the store at each request: a code removed by hand counts at once, and a file
    // that does not read locks nothing and is told once.
    void gateFollowsTheFile()
    {
        PuzzleStore store(m_dir->path());
        // The gate reads the store at each letThrough, so a code saved after the gate was built
        // counts at once.
        TeacherGate gate(store, [this] { return m_now; });
        QVERIFY(gate.letThrough());
        QCOMPARE(errorOf([&] { saveLockCode(store, QStringLiteral("1234")); }), QString());
        QVERIFY(!gate.letThrough());
        QCOMPARE(gate.lock().check(QStringLiteral("1234")), TeacherLock::Answer::Right);
        QVERIFY(gate.letThrough());
        gate.lock().gameDealt();
        QVERIFY(!gate.letThrough());

        // A value that does not parse locks nothing.
        writeSettings("[verrou]\ncode=abc\n");
        QVERIFY(gate.letThrough());
        // The problem is handed out once. The next untoldProblem gives an empty string.
        QVERIFY(gate.untoldProblem().contains(QStringLiteral("reglages.ini")));
        QVERIFY(gate.letThrough());
        QCOMPARE(gate.untoldProblem(), QString());
        // With the file gone there is no code and no problem left to tell.
        QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(LockFile::Name)));
        QVERIFY(gate.letThrough());
        QCOMPARE(gate.untoldProblem(), QString());
    }
};

// The test runs without a GUI application, since none of its objects needs one.
QTEST_GUILESS_MAIN(TestTeacherLock)
#include "tst_teacherlock.moc"
