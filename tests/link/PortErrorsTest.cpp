/*
 * Checks PortErrorText, which turns a serial port error into a German message. It takes the error,
 * the port name, the device path, the platform's text, a group and an accessibility flag. The test
 * also checks that QtSerialPort::open reports a missing device with exactly that message. The
 * table test asserts only fragments of each message, so wording around them can change without
 * failing it.
 */
#include "link/PortErrors.h"
#include "link/QtSerialPort.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// The platform's raw texts never reach the operator: every error becomes a German message that
// names the port, and says what to do where that is known.
TEST(PortErrors, BecomeGermanMessagesThatNameThePort)
{
    // Every fragment in contains must appear in the message. accessible defaults to false, so only
    // the in-use row sets it.
    struct Case {
        QSerialPort::SerialPortError error;
        const char *portName;
        const char *device;
        const char *group;
        std::vector<const char *> contains;
        bool accessible = false;
    };
    const Case cases[] = {
        {QSerialPort::DeviceNotFoundError, "COM3", "/dev/ttyS2", "", {"COM3 (/dev/ttyS2)", "nicht gefunden", "angeschlossen"}},
        {QSerialPort::PermissionError, "/dev/ttyUSB0", "/dev/ttyUSB0", "dialout", {"Kein Zugriff", "/dev/ttyUSB0", "Gruppe \"dialout\"", "belegt"}},
        {QSerialPort::PermissionError, "COM1", "/dev/ttyS0", "uucp", {"Gruppe \"uucp\""}},
        {QSerialPort::PermissionError, "COM1", "/dev/ttyS0", "", {"Gruppe \"dialout\""}},
        {QSerialPort::PermissionError, "COM1", "/dev/ttyS0", "dialout", {"COM1 (/dev/ttyS0) wird bereits von einem anderen Programm benutzt."}, true},
        {QSerialPort::ResourceError, "COM2", "/dev/ttyS1", "", {"COM2", "unterbrochen"}},
        {QSerialPort::ReadError, "COM2", "/dev/ttyS1", "", {"COM2", "unterbrochen"}},
        {QSerialPort::OpenError, "COM2", "/dev/ttyS1", "", {"bereits geöffnet"}},
        {QSerialPort::UnknownError, "COM2", "/dev/ttyS1", "", {"Fehler am COM-Port COM2 (/dev/ttyS1) (Something odd)"}},
    };
    for (const Case &c : cases) {
        const QString text = PortErrorText(c.error, QString::fromLatin1(c.portName), QString::fromLatin1(c.device),
                                           QStringLiteral("Something odd"), QString::fromLatin1(c.group), c.accessible);
        SCOPED_TRACE(text.toStdString());
        for (const char *part : c.contains)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        // Only the message for an unknown error may carry the platform's text.
        if (c.error != QSerialPort::UnknownError) {
            EXPECT_FALSE(text.contains(QStringLiteral("Something odd")));
        }
    }
}

TEST(PortErrors, OpeningAMissingPortGivesTheGermanMessage)
{
    QtSerialPort port;
    QString error;
    ASSERT_FALSE(port.open(QStringLiteral("/dev/kt350-gibt-es-nicht"), error));
    // The name and the device are the same path here. So the error must equal the message built
    // from that path given twice, with no group.
    EXPECT_EQ(error, PortErrorText(QSerialPort::DeviceNotFoundError, QStringLiteral("/dev/kt350-gibt-es-nicht"),
                                   QStringLiteral("/dev/kt350-gibt-es-nicht"), QString()));
    EXPECT_FALSE(error.contains(QStringLiteral("No such file")));
}

} // namespace
} // namespace kt350::test
