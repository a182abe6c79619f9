/*
 * Table test for PortOpenErrorText. A refused permission on a port that is not accessible becomes
 * a hint naming the group to join, or a generic group wording when the group is empty. If the port
 * is accessible, the refusal means another program holds it. Any other error passes the platform's
 * text through unchanged.
 */
#include "link/QtSerialPort.h"

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

TEST(PortErrorText, RefusedPermissionInPlainWords)
{
    const struct {
        QSerialPort::SerialPortError error;
        bool accessible;
        const char *group;
        const char *expected;
    } rows[] = {
        {QSerialPort::PermissionError, false, "dialout",
         "Keine Berechtigung für die serielle Schnittstelle ttyUSB0: Der Benutzer muss Mitglied der Gruppe \"dialout\" sein (danach neu anmelden)."},
        {QSerialPort::PermissionError, false, "",
         "Keine Berechtigung für die serielle Schnittstelle ttyUSB0: Der Benutzer muss Mitglied der Gruppe für serielle Schnittstellen sein (danach neu anmelden)."},
        {QSerialPort::PermissionError, true, "dialout", "Die serielle Schnittstelle ttyUSB0 wird bereits von einem anderen Programm benutzt."},
        {QSerialPort::DeviceNotFoundError, false, "dialout", "No such file or directory"},
    };
    // Every row uses the same port and platform text, so only the error, the accessibility and the
    // group vary.
    for (const auto &row : rows)
        EXPECT_EQ(PortOpenErrorText(row.error, QStringLiteral("ttyUSB0"), QStringLiteral("No such file or directory"), row.accessible,
                                    QString::fromUtf8(row.group)),
                  QString::fromUtf8(row.expected));
}

} // namespace
} // namespace kt350::test
