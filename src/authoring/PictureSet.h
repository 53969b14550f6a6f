#pragma once
// The pictures of a set of puzzles made in one pass, in the order the teacher sees them: each
// with its file (or a pasted picture), its square zone, its puzzle name and whether it could be
// read. No widget here: the creation form shows the set and the set maker saves it.

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace tivane {

// The centred square: side = min(w, h), left = (w - side) div 2, top = (h - side) div 2.
QRect defaultZone(QSize pictureSize);

// A puzzle name from a file name: without its extension, '_' made spaces, and only what the name
// box Edit1 accepts (characters it refuses are left out). "Nom du puzzle" when nothing is left.
QString nameFromFileName(const QString &fileName);

enum class SetItemState { Loading, Ready, Unreadable };

struct PictureSetItem
{
    int id = 0;             // stays the same while the item lives, whatever its place
    QString path;           // empty for a pasted picture
    QImage pasted;          // the pasted picture, as the picture reader would give it
    QString name;           // the puzzle's name
    std::optional<QRect> zone;  // as the teacher framed it; else the centred square
    SetItemState state = SetItemState::Loading;
    QSize pictureSize;      // once read
    QImage thumbnail;       // a small copy for the strip, once read
    QString reason;         // why it cannot be read, in French, when Unreadable

    // The zone the puzzle is cut from: the framed one when it lies inside the picture, else the
    // centred square.
    QRect zoneIn(QSize size) const;
    // The file's name, or "Image collée".
    QString displayName() const;
};

class PictureSet
{
public:
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const PictureSetItem &at(int index) const { return m_items.at(index); }
    const QList<PictureSetItem> &items() const { return m_items; }
    // -1 when no item has that id (it was taken out).
    int indexOf(int id) const;

    // Adds at the end and returns the new item's id; the name comes from the file name.
    int addFile(const QString &path);
    int addPasted(const QImage &picture, const QString &name);
    // Adds an item made elsewhere (its id is given here).
    int add(PictureSetItem item);
    void remove(int index);
    void clear() { m_items.clear(); }

    void setName(int index, const QString &name) { m_items[index].name = name; }
    void setZone(int index, const QRect &zone) { m_items[index].zone = zone; }
    // What reading the item's picture gave; an item already taken out is ignored.
    void setRead(int id, QSize pictureSize, const QImage &thumbnail);
    void setUnreadable(int id, const QString &reason);

    // Items that are not Unreadable.
    int savableCount() const;

private:
    QList<PictureSetItem> m_items;
    int m_nextId = 1;
};

} // namespace tivane
