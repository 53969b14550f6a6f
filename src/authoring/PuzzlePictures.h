#pragma once
// The one way a puzzle's pictures are made from a framed zone, shared by the creation form and the
// set maker, so a puzzle of a set is byte for byte the one the form would save: the zone
// resampled to 360 x 360, optionally through the contour kernel, toned, and its 100 x 100
// thumbnail. Pure functions of QImage, safe on any thread.

#include "core/PictureRoutines.h"

#include <QImage>

namespace tivane {

// The tone steps of the form: the curve 1..3, TTval 0..100 and the "Contours" button.
struct ToneSettings
{
    int curve = 1;
    int strength = 0;
    bool contours = false;
};

// The zone at 360 x 360, without tone, in RGB888; one already that size is only converted.
QImage framedPuzzlePicture(QImage zone);
// The framed picture through the contour kernel.
QImage contourPuzzlePicture(QImage framed);
// The framed or contour picture with the tone of `curve` at `strength` percent (none at 0).
QImage tonedPuzzlePicture(QImage picture, const ToneCurves &curves, int curve, int strength);
// The 100 x 100 thumbnail of a puzzle picture.
QImage puzzleThumbnail(QImage picture);

struct PuzzlePictures
{
    QImage picture;    // 360 x 360, toned
    QImage thumbnail;  // 100 x 100
};

// Everything above, in the form's order, from a zone cut at full resolution.
PuzzlePictures makePuzzlePictures(const QImage &zone, const ToneSettings &tone, const ToneCurves &curves);

} // namespace tivane
