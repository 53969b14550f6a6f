#pragma once
// Files brought by a drop or the clipboard: the local paths a file manager puts in the data.

#include <QStringList>

class QMimeData;

namespace tivane {

// The local files and folders named by `data`'s URLs, in order; none when it names none.
QStringList localPathsIn(const QMimeData *data);

} // namespace tivane
