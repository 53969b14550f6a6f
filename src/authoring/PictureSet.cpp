/*
 * Keeps a set's items in a list in display order and gives each one an id from a counter that only
 * rises. Calls that take an index act on a place in the list, and calls that take an id act on an
 * item wherever it now sits. This lets a reading result that arrives late find its item, or find
 * nothing once the item has been removed. An added file gets its puzzle name from its file name.
 * Reading results then move the item from Loading to Ready or Unreadable.
 */
#include "authoring/PictureSet.h"

#include "authoring/InputRules.h"

#include <QFileInfo>

#include <algorithm>

namespace tivane {

QRect defaultZone(QSize pictureSize)
{
    // Example: 400 x 300 gives side 300 and the rect (50, 0, 300, 300). A size with a zero or
    // negative side gives a null rect.
    const int side = std::min(pictureSize.width(), pictureSize.height());
    if (side <= 0)
        return {};
    return QRect((pictureSize.width() - side) / 2, (pictureSize.height() - side) / 2, side, side);
}

QString nameFromFileName(const QString &fileName)
{
    // completeBaseName drops only the last extension, so "a.b.jpg" keeps "a.b".
    QString name = QFileInfo(fileName).completeBaseName();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Filtering comes after the '_' replacement, so the spaces made from underscores are judged
    // like typed ones. Trimming comes after filtering, so spaces left at the ends once refused
    // characters are gone are removed too.
    name.removeIf([](QChar c) { return !isPuzzleNameCharacter(c); });
    name = name.trimmed();
    // QLineEdit's own limit, which Edit1 keeps.
    constexpr int MaxNameLength = 32767;
    name.truncate(MaxNameLength);
    return name.isEmpty() ? QStringLiteral("Nom du puzzle") : name;
}

QRect PictureSetItem::zoneIn(QSize size) const
{
    // The framed zone is kept only if it is square, non-empty and lies inside the picture.
    // Example: (50, 0, 300, 300) passes in 400 x 300, but in 200 x 200 it fails and (0, 0, 200,
    // 200) is used instead.
    if (zone && zone->width() == zone->height() && !zone->isEmpty() && QRect(QPoint(), size).contains(*zone))
        return *zone;
    return defaultZone(size);
}

QString PictureSetItem::displayName() const
{
    return path.isEmpty() ? QStringLiteral("Image collée") : QFileInfo(path).fileName();
}

int PictureSet::indexOf(int id) const
{
    const auto found = std::find_if(m_items.cbegin(), m_items.cend(), [id](const auto &item) { return item.id == id; });
    return found == m_items.cend() ? -1 : int(found - m_items.cbegin());
}

int PictureSet::add(PictureSetItem item)
{
    // m_nextId never goes down, not even on remove or clear, so no id is given twice in one set,
    // and a late result for a removed item matches nothing.
    item.id = m_nextId++;
    m_items.append(std::move(item));
    // The item was moved into the list, so the id is read from the stored copy.
    return m_items.constLast().id;
}

int PictureSet::addFile(const QString &path)
{
    PictureSetItem item;
    item.path = path;
    item.name = nameFromFileName(QFileInfo(path).fileName());
    return add(std::move(item));
}

int PictureSet::addPasted(const QImage &picture, const QString &name)
{
    PictureSetItem item;
    item.pasted = picture;
    item.name = name;
    return add(std::move(item));
}

void PictureSet::remove(int index)
{
    // The index must be a current place in the list.
    m_items.removeAt(index);
}

void PictureSet::setRead(int id, QSize pictureSize, const QImage &thumbnail)
{
    const int index = indexOf(id);
    // The item was removed while its picture was being read, so the result is dropped.
    if (index < 0)
        return;
    PictureSetItem &item = m_items[index];
    item.state = SetItemState::Ready;
    item.pictureSize = pictureSize;
    item.thumbnail = thumbnail;
}

void PictureSet::setUnreadable(int id, const QString &reason)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    PictureSetItem &item = m_items[index];
    item.state = SetItemState::Unreadable;
    item.reason = reason;
}

int PictureSet::savableCount() const
{
    // Items still Loading count as savable; only Unreadable ones are left out.
    return int(std::count_if(m_items.cbegin(), m_items.cend(),
                             [](const auto &item) { return item.state != SetItemState::Unreadable; }));
}

} // namespace tivane
