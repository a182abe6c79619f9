/*
 * Checks IPv4 text before the settings window sends it. IsDottedQuad checks the form field by
 * field. SuspectNetworkSettings turns address, mask and gateway into 32-bit values to spot a mask
 * with gaps or a gateway outside the address's network.
 */
#include "settings/NetworkCheck.h"

#include "core/Format.h"
#include "core/UiText.h"

namespace kt350 {

namespace {

quint32 AddressValue(const QString &text)
{
    quint32 value = 0;
    for (const QString &part : text.trimmed().split(QLatin1Char('.')))
        value = (value << 8) | (part.trimmed().toUInt() & 0xFF);
    return value;
}

// Ones in front, zeros behind (0.0.0.0 and 255.255.255.255 included).
bool IsContiguousMask(quint32 mask)
{
    const quint32 inverted = ~mask;
    // Inverting turns the trailing zeros into a run of low ones, and adding 1 clears that run.
    // 0xFFFFFF00 passes, while 0xFF00FF00 leaves 0x00FF0000 and fails.
    return (inverted & (inverted + 1)) == 0;
}

} // namespace

bool IsDottedQuad(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        const QString field = part.trimmed();
        bool ok = false;
        const int value = field.toInt(&ok, 10);
        // toInt would accept a leading sign, so '+' and '-' are refused explicitly.
        if (!ok || field.isEmpty() || field.startsWith(QLatin1Char('+')) || field.startsWith(QLatin1Char('-')) || value > 255)
            return false;
    }
    return true;
}

QStringList SuspectNetworkSettings(const QString &address, const QString &mask, const QString &gateway)
{
    QStringList findings;
    const quint32 maskValue = AddressValue(mask);
    if (!IsContiguousMask(maskValue))
        findings << Format(UiText("Die Subnetz-Maske %s ist keine gültige Maske."), {mask.trimmed()});
    const quint32 gatewayValue = AddressValue(gateway);
    if (gatewayValue != 0 && (gatewayValue & maskValue) != (AddressValue(address) & maskValue))
        findings << Format(UiText("Das Gateway %s liegt nicht im Netz der IP-Adresse %s."), {gateway.trimmed(), address.trimmed()});
    return findings;
}

} // namespace kt350
