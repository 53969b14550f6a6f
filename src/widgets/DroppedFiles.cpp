/*
 * Collects local file paths from drop or clipboard data; other URLs are skipped, and null data
 * gives none.
 */
#include "widgets/DroppedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace tivane {

QStringList localPathsIn(const QMimeData *data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    return paths;
}

} // namespace tivane
