#include "authoring/PictureLoader.h"

#include "core/Error.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <optional>

namespace tivane {

namespace {

// Qt's own cap on what one read may allocate refuses ordinary camera pictures; it is raised
// for a read whose declared size has passed the pixel check, and put back afterwards.
class AllocationLimitRaise
{
public:
    explicit AllocationLimitRaise(QSize declared) : m_previous(QImageReader::allocationLimit())
    {
        // Room for the widest format a reader produces, 8 bytes per pixel (16-bit RGBA).
        const qint64 megabytes = (qint64(declared.width()) * declared.height() * 8 >> 20) + 1;
        if (m_previous != 0 && megabytes > m_previous)
            QImageReader::setAllocationLimit(int(megabytes));
    }
    ~AllocationLimitRaise() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimitRaise(const AllocationLimitRaise &) = delete;
    AllocationLimitRaise &operator=(const AllocationLimitRaise &) = delete;

private:
    int m_previous;
};

QString tooLarge(QSize size)
{
    return QStringLiteral("l'image est trop grande (%1 × %2 pixels ; au plus %3 millions de pixels).")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPicturePixels / 1'000'000);
}

QString readerErrorText(const QImageReader &reader)
{
    switch (reader.error()) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("le fichier n'existe pas.");
    case QImageReader::DeviceError:
        return QStringLiteral("le fichier ne peut pas être lu.");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("ce n'est pas une image dans un format connu.");
    case QImageReader::InvalidDataError:
        return QStringLiteral("l'image est abîmée ou incomplète.");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("l'image ne peut pas être décodée.");
}

bool tooManyPixels(QSize size)
{
    return qint64(size.width()) * size.height() > MaxPicturePixels;
}

} // namespace

namespace {

// The one reader of a teacher's picture: `fitIn`, when valid, asks the decoder for a copy that
// fits it (a JPEG is then decoded at an eighth of its size or less), with every check unchanged.
// `fullSize` receives the picture's upright size.
QImage readPicture(const QString &path, QSize fitIn, QSize *fullSize)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists())
        throw cannotRead(name, QStringLiteral("le fichier n'existe pas."));
    if (!info.isFile())
        throw cannotRead(name, QStringLiteral("ce n'est pas un fichier."));

    QImageReader reader(path);
    // A photo saved under the wrong extension is still read by what it holds.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // A BMP stored top-down declares a negative height.
    const QSize raw = reader.size();
    const QSize declared = raw == QSize(-1, -1) ? QSize() : QSize(qAbs(raw.width()), qAbs(raw.height()));
    if (declared.isValid() && tooManyPixels(declared))
        throw cannotRead(name, tooLarge(declared));
    const bool sideways = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (fitIn.isValid() && declared.isValid()
        && (declared.width() > fitIn.width() || declared.height() > fitIn.height()))
        reader.setScaledSize(declared.scaled(sideways ? fitIn.transposed() : fitIn, Qt::KeepAspectRatio));

    QImage picture;
    {
        // Without a declared size Qt's usual cap stays, which only refuses very large pictures.
        std::optional<AllocationLimitRaise> raise;
        if (declared.isValid())
            raise.emplace(declared);
        if (!reader.read(&picture) || picture.isNull())
            throw cannotRead(name, readerErrorText(reader));
    }
    if (tooManyPixels(picture.size()))
        throw cannotRead(name, tooLarge(picture.size()));
    if (fullSize) {
        const bool scaled = reader.scaledSize().isValid();
        *fullSize = !scaled ? picture.size() : sideways ? declared.transposed() : declared;
    }
    picture = opaquePicture(std::move(picture));
    if (picture.isNull())
        throw cannotRead(name, QStringLiteral("la mémoire manque pour ouvrir cette image."));
    return picture;
}

} // namespace

QImage opaquePicture(QImage picture)
{
    if (picture.isNull())
        return picture;
    if (picture.hasAlphaChannel()) {
        QImage opaque(picture.size(), QImage::Format_RGB32);
        if (opaque.isNull())
            return opaque;
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = std::move(opaque);
    }
    picture.convertTo(QImage::Format_RGB888);
    return picture;
}

QImage loadPicture(const QString &path)
{
    return readPicture(path, QSize(), nullptr);
}

PictureGlance glancePicture(const QString &path, QSize fitIn)
{
    PictureGlance glance;
    QImage small = readPicture(path, fitIn, &glance.pictureSize);
    glance.thumbnail = small.size().boundedTo(fitIn) == small.size()
                           ? small
                           : small.scaled(fitIn, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return glance;
}

namespace {

// Each reader Qt has here, with the extensions its files carry.
QStringList pictureSuffixes()
{
    const struct
    {
        const char *format;
        QStringList suffixes;
    } readers[] = {
        {"bmp", {QStringLiteral("bmp"), QStringLiteral("dib")}},
        {"ico", {QStringLiteral("ico")}},
        {"jpeg", {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jfif")}},
        {"gif", {QStringLiteral("gif")}},
        {"png", {QStringLiteral("png")}},
        {"webp", {QStringLiteral("webp")}},
        {"tiff", {QStringLiteral("tif"), QStringLiteral("tiff")}},
    };
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    QStringList suffixes;
    for (const auto &r : readers)
        if (supported.contains(QByteArray(r.format)))
            suffixes << r.suffixes;
    return suffixes;
}

} // namespace

QStringList pictureNameFilters()
{
    // The dialog matches the patterns without regard to case, so a camera's "IMG_0001.JPG" is
    // listed.
    QStringList patterns;
    for (const QString &suffix : pictureSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return {QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' '))),
            QStringLiteral("Tous les fichiers (*)")};
}

bool hasPictureSuffix(const QString &fileName)
{
    return pictureSuffixes().contains(QFileInfo(fileName).suffix().toLower());
}

QStringList sortedByFileName(QStringList paths)
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(paths.begin(), paths.end(), [&](const QString &a, const QString &b) {
        return collator.compare(QFileInfo(a).fileName(), QFileInfo(b).fileName()) < 0;
    });
    return paths;
}

QStringList picturesAmong(const QStringList &paths)
{
    QStringList pictures;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            pictures << path;
            continue;
        }
        // A folder brings the pictures it holds itself, by name, not its subfolders'.
        const QDir folder(path);
        QStringList own;
        for (const QString &name : folder.entryList(QDir::Files | QDir::Readable))
            if (hasPictureSuffix(name))
                own << folder.filePath(name);
        pictures << sortedByFileName(own);
    }
    return pictures;
}

} // namespace tivane
