#pragma once

#include <QStringList>

class QIODevice;

namespace kt350 {

// The last `count` lines of an open text file (encoded as DecodeTextFile reads it), read from its
// end: only as much of the file as holds them is read, so that the tail of a campaign file of
// many megabytes comes at once and without the whole file in memory. The terminator of the last
// line gives no empty line. `chunkBytes` is how much is read first; each further read takes four
// times as much, up to the whole file.
QStringList ReadTextFileTail(QIODevice &file, int count, qint64 chunkBytes = 64 * 1024);

} // namespace kt350
