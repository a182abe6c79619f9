#pragma once

#include <QString>

namespace kt350 {

// Why a file could not be written, in the operator's words: the system error number `err`
// (errno right after the failing call) and the state of the file's folder.
QString WriteFailureReason(const QString &path, int err);

// Why a file could not be read: the system error number `err` and what the name stands for.
QString ReadFailureReason(const QString &path, int err);

// The reason for a system error number alone ("Datenträger ist voll", ...).
QString SystemErrorReason(int err);

} // namespace kt350
