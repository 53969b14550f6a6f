#pragma once
// LImages: the strip of a set's thumbnails under the creation form's preview, in the set's order,
// each with its zone in true colours on the rest in negative and its puzzle name below; one that cannot be read shows a cross and
// its reason. It scrolls, so a set of hundreds stays usable.

#include "authoring/PictureSet.h"

#include <QImage>
#include <QListWidget>

namespace tivane {

// A strip entry's picture: the thumbnail centred on `side` x `side`, in negative but for its zone
// (as the framing dialog shows it), grey while the picture is read, a cross when it cannot be.
QImage stripPicture(const PictureSetItem &item, int side);

class PictureSetStrip : public QListWidget
{
    Q_OBJECT
public:
    explicit PictureSetStrip(QWidget *parent);

    // Shows `item` at `index`, adding an entry when index is the strip's size.
    void showItem(int index, const PictureSetItem &item);
};

} // namespace tivane
