#pragma once
// Reads a picture a teacher picked, in whatever format Qt reads here, into the form the
// authoring routines work on: upright (EXIF orientation applied), opaque (transparency laid on
// white), 24 bits per pixel (QImage::Format_RGB888), an animation's first frame.

#include <QImage>
#include <QString>
#include <QStringList>

namespace tivane {

// The largest picture accepted, in pixels, checked on the size the file declares before decoding.
inline constexpr qint64 MaxPicturePixels = 100'000'000;

// Throws Error naming the file ("Impossible de lire le fichier « photo.jpg » : ...") when it is
// missing, not a picture Qt can decode, or larger than MaxPicturePixels.
QImage loadPicture(const QString &path);

// A picture that did not come from a file (a pasted one) brought to the same form: transparency
// laid on white, RGB888. Null when memory runs out.
QImage opaquePicture(QImage picture);

// What a thumbnail needs of a picture: its upright size and a copy that fits `fitIn`, decoded
// small where the format allows, so a photo is glanced at far faster than it is read.
struct PictureGlance
{
    QSize pictureSize;
    QImage thumbnail;
};

// Checks and refuses exactly as loadPicture does, with the same messages.
PictureGlance glancePicture(const QString &path, QSize fitIn);

// The open dialog's filters: one listing every picture format read here, then every file.
QStringList pictureNameFilters();

// The name ends with the extension of a format read here (case ignored).
bool hasPictureSuffix(const QString &fileName);

// Paths in the order a file manager shows their file names: case ignored, numbers counted as
// numbers (IMG_2 before IMG_10).
QStringList sortedByFileName(QStringList paths);

// What a list of dropped or pasted paths brings, in order: each file as it is (one that is no
// picture is told so when it is read), and for each folder the pictures it holds itself, sorted
// by file name.
QStringList picturesAmong(const QStringList &paths);

} // namespace tivane
