/*
 * Gives each settings test its own temporary folder as the program folder, so the settings file is
 * created, read and written there. The constructor sets ProgDir first and only then builds the
 * ProgramSettings on the state. Tests reach the file through iniPath and read or plant raw bytes
 * with the two static helpers.
 */
#pragma once

#include "core/ProgramSettings.h"
#include "core/ProgramState.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kt350::test {

// A program world whose working directory is a fresh temporary directory.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture()
    {
        // ProgDir is set before ProgramSettings is made from the state. iniPath then names the
        // default settings file inside this folder, where the tests expect it.
        state.ProgDir = dir.path() + QLatin1Char('/');
        settings = std::make_unique<ProgramSettings>(state);
    }

    QString iniPath() const { return dir.path() + QStringLiteral("/KT350.INI"); }

    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        // A missing or unreadable file reads as empty bytes, the same as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // An ASSERT in a void helper ends only the helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // Members are built in this order, so the folder exists before state and settings use it and
    // is removed after them.
    QTemporaryDir dir;
    ProgramState state;
    std::unique_ptr<ProgramSettings> settings;
};

} // namespace kt350::test
