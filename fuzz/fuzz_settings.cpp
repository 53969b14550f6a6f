// Links: tivane_classroom
// The settings reader, as the teacher's lock reads and rewrites reglages.ini, a file a teacher
// may have edited by hand:
// - whatever the bytes, decoding ends in settings or an Error, never anything else;
// - the code set in them reads back, from the settings and from the bytes written, and is gone
//   once removed, whatever else the file holds;
// - the line that holds no code reads as no code or as a code that writes back the same.

#include "classroom/LockSettings.h"
#include "core/Error.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tivane;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SettingsText settings;
    try {
        settings = decodeSettings(bytes);
    } catch (const Error &) {
        return 0;
    }
    if (const std::optional<QString> value = settings.value(LockFile::Group, LockFile::Key))
        if (const std::optional<LockCode> code = parseLockValue(*value))
            require(parseLockValue(formatLockValue(*code)) == code);

    const QString kept = formatLockValue(makeLockCode(QStringLiteral("1234"), "00112233445566778899aabbccddeeff"));
    SettingsText withCode = settings;
    withCode.setValue(LockFile::Group, LockFile::Key, kept);
    require(withCode.value(LockFile::Group, LockFile::Key) == kept);
    require(decodeSettings(withCode.toBytes()).value(LockFile::Group, LockFile::Key) == kept);

    withCode.remove(LockFile::Group, LockFile::Key);
    require(!withCode.value(LockFile::Group, LockFile::Key));
    require(!decodeSettings(withCode.toBytes()).value(LockFile::Group, LockFile::Key));
    return 0;
}
