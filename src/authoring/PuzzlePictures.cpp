/*
 * Builds a puzzle's saved picture and its thumbnail from a cut zone by chaining four steps. The
 * zone is resampled to the preview side, optionally passed through the contour convolution, and
 * then toned. The thumbnail is a 100 x 100 resample of that toned result.
 */
#include "authoring/PuzzlePictures.h"

#include "authoring/GridOverlay.h"

namespace tivane {

QImage framedPuzzlePicture(QImage zone)
{
    // At 360 x 360 already (a stored picture), resampling would only copy it.
    if (zone.size() != QSize(PreviewSide, PreviewSide))
        resampleBitmap(zone, PreviewSide, PreviewSide);
    else
        zone.convertTo(QImage::Format_RGB888);
    return zone;
}

QImage contourPuzzlePicture(QImage framed)
{
    convolve3x3(framed, ContourKernel);
    return framed;
}

QImage tonedPuzzlePicture(QImage picture, const ToneCurves &curves, int curve, int strength)
{
    // A null picture skips the filter. The strength is turned from a percent into a factor, so 40
    // becomes 0.4.
    if (!picture.isNull())
        toneFilter(picture, curves, curve, 1, static_cast<float>(strength / 100.0));
    return picture;
}

QImage puzzleThumbnail(QImage picture)
{
    resampleBitmap(picture, 100, 100);
    return picture;
}

PuzzlePictures makePuzzlePictures(const QImage &zone, const ToneSettings &tone, const ToneCurves &curves)
{
    QImage framed = framedPuzzlePicture(zone);
    if (tone.contours)
        framed = contourPuzzlePicture(std::move(framed));
    PuzzlePictures made;
    made.picture = tonedPuzzlePicture(std::move(framed), curves, tone.curve, tone.strength);
    // The thumbnail is taken from the toned picture, so it shows the same tone and contours.
    made.thumbnail = puzzleThumbnail(made.picture);
    return made;
}

} // namespace tivane
