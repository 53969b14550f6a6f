// Picture files and folders dropped on the main screen or on the chooser open the creation form
// with them: one picture goes straight to framing, several make a set, a folder brings its own
// pictures.

#include "DropEvents.h"
#include "MainScreenRig.h"
#include "ModalAnswerer.h"
#include "TestFiles.h"
#include "authoring/CreationForm.h"
#include "authoring/FramingDialog.h"
#include "library/PuzzleChooser.h"

#include <QDragEnterEvent>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

using namespace tivane;

namespace {

// The file is always written as PNG whatever its extension, so chien.jpg holds PNG data; the path
// is returned whether or not writing succeeded.
QString writePicture(const QString &path, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QImageWriter(path, "png").write(picture);
    return path;
}

// Names come back in the set's own order.
QStringList setNames(const CreationForm *form)
{
    QStringList names;
    for (const PictureSetItem &item : form->pictureSet().items())
        names << item.name;
    return names;
}

} // namespace

class TestDrops : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function with a new rig over the store; both temporary directories
    // belong to the test object, so pictures written by earlier test functions remain in
    // m_pictures.
    void init()
    {
        QVERIFY(m_store.isValid() && m_pictures.isValid());
        m_rig = std::make_unique<MainScreenRig>(m_store.path());
        QVERIFY(m_rig->show());
    }
    // Runs after each test function and destroys the rig.
    void cleanup() { m_rig.reset(); }

    void filesDroppedOnTheBoardMakeASet()
    {
        const QString a = writePicture(m_pictures.filePath(QStringLiteral("chat_noir.png")), {400, 300});
        const QString b = writePicture(m_pictures.filePath(QStringLiteral("chien.jpg")), {300, 400});
        QVERIFY(dropFiles(m_rig->screen.board(), {a, b}));
        CreationForm *form = m_rig->screen.creationForm();
        QTRY_VERIFY(form->isVisible());
        QVERIFY(form->inSetMode());
        // The names drop the extension and turn the underscore into a space, and they keep the
        // order in which the files were dropped.
        QCOMPARE(setNames(form), (QStringList{"chat noir", "chien"}));
        // Picture sizes are read only once the set is idle.
        QTRY_VERIFY(form->setIdle());
        // Index 1 is chien, written 300 wide and 400 high.
        QCOMPARE(form->pictureSet().at(1).pictureSize, QSize(300, 400));
    }

    void folderDroppedBringsItsOwnPictures()
    {
        QDir root(m_pictures.path());
        // mkpath creates sortie and the nested plus folder in one call.
        QVERIFY(root.mkpath(QStringLiteral("sortie/plus")));
        writePicture(root.filePath(QStringLiteral("sortie/b.png")), {50, 50});
        writePicture(root.filePath(QStringLiteral("sortie/a.png")), {50, 50});
        writePicture(root.filePath(QStringLiteral("sortie/plus/c.png")), {50, 50});
        QVERIFY(writeBytes(root.filePath(QStringLiteral("sortie/liste.txt")), QByteArray("x")));
        QVERIFY(dropFiles(m_rig->screen.board(), {root.filePath(QStringLiteral("sortie"))}));
        CreationForm *form = m_rig->screen.creationForm();
        QTRY_VERIFY(form->isVisible());
        // Only the folder's own PNG pictures come in, sorted a then b even though b was written
        // first; the nested c.png and liste.txt are left out.
        QCOMPARE(setNames(form), (QStringList{"a", "b"}));
        QTRY_VERIFY(form->setIdle());
    }

    // One picture goes straight into the framing dialog, as if chosen in OP.
    void onePictureIsFramedAtOnce()
    {
        const QString a = writePicture(m_pictures.filePath(QStringLiteral("seule.png")), {400, 300});
        QStringList seen;
        // Every modal's object name is recorded, and the framing dialog is answered by clicking
        // SpeedButton2.
        ModalAnswerer answerer([&](QWidget *modal) {
            seen << modal->objectName();
            if (auto *framing = qobject_cast<FramingDialog *>(modal))
                ModalAnswerer::clickButton(framing, "SpeedButton2");
        });
        QVERIFY(dropFiles(m_rig->screen.board(), {a}));
        QTRY_VERIFY(seen.contains(QStringLiteral("TFchoix")));
        CreationForm *form = m_rig->screen.creationForm();
        // Framing a single picture gives a framed zone, not a set.
        QTRY_VERIFY(form->zoneFramed());
        QVERIFY(!form->inSetMode());
        QVERIFY(form->isVisible());
    }

    // Text or web addresses are not taken.
    void otherDataIsRefused()
    {
        QMimeData data;
        data.setText(QStringLiteral("bonjour"));
        // The data carries text and a web URL but no local file.
        data.setUrls({QUrl(QStringLiteral("https://example.org/chat.png"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_rig->screen.board(), &enter);
        // The drag enter must not be accepted, so the drop never starts.
        QVERIFY(!enter.isAccepted());
    }

    // On the chooser: it closes as with ANNULER and the creation form opens with the pictures.
    void droppedOnTheChooser()
    {
        const QString a = writePicture(m_pictures.filePath(QStringLiteral("un.png")), {100, 80});
        const QString b = writePicture(m_pictures.filePath(QStringLiteral("deux.png")), {80, 100});
        m_rig->screen.playClicked();
        PuzzleChooser *chooser = m_rig->screen.chooser();
        QTRY_VERIFY(chooser->isVisible());
        QVERIFY(dropFiles(chooser, {a, b}));
        CreationForm *form = m_rig->screen.creationForm();
        QTRY_VERIFY(form->isVisible());
        QVERIFY(!chooser->isVisible());
        // -1 means no puzzle was chosen, the same as cancelling.
        QCOMPARE(chooser->selectedPuzzle(), -1);
        // Dropped files keep their drop order, un before deux, unlike a folder's pictures, which
        // come sorted.
        QCOMPARE(setNames(form), (QStringList{"un", "deux"}));
        QTRY_VERIFY(form->setIdle());
    }

private:
    QTemporaryDir m_store;
    QTemporaryDir m_pictures;
    std::unique_ptr<MainScreenRig> m_rig;
};

QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
