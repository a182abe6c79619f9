#pragma once

#include <QString>

namespace kt350 {

bool IsValidIPv4(const QString &s);
bool IsValidMAC(const QString &s);

// Looks the host up; on success address = first IPv4 address in dotted form, host = the
// canonical name, result = the four bytes with the first byte lowest. Otherwise address
// is emptied and the result is 0.
int ResolveHost(QString &address, QString &host);

} // namespace kt350
