#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// An IPv4 address as the instrument takes it: exactly four decimal fields 0..255 separated by
// "." (blanks around a field allowed).
bool IsDottedQuad(const QString &text);

// Addresses that are valid one by one but together almost surely a typing error which would
// make the instrument unreachable over the network: a net mask whose one bits are not all in
// front (255.0.255.0), and a gateway outside the network of the address (a gateway 0.0.0.0
// means none). Gives one sentence per finding, empty when the addresses fit together. All
// three must be valid IPv4 addresses.
QStringList SuspectNetworkSettings(const QString &address, const QString &mask, const QString &gateway);

} // namespace kt350
