// The settings file reader: any bytes as a file. What was read is written and read again and
// must come back the same: the sections, their keys and the value every key reads.
#include "FuzzSupport.h"

#include "core/IniFile.h"

using namespace kt350;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const IniFile ini = IniFile::fromBytes(fuzz::Bytes(data, size));
    const IniFile again = IniFile::fromBytes(ini.toBytes());
    const QStringList sections = ini.sections();
    fuzz::Require(again.sections() == sections);
    for (const QString &section : sections) {
        const QStringList keys = ini.keys(section);
        fuzz::Require(again.keys(section) == keys);
        for (const QString &key : keys) {
            fuzz::Require(again.readString(section, key) == ini.readString(section, key));
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            ini.readFloat(section, key, 0.0);
        }
    }
    return 0;
}
