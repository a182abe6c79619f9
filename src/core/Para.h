#pragma once

#include "core/Clock.h"
#include "core/WindowIds.h"

#include <QString>

#include <array>

namespace kt350 {

// One window's layout as stored in section CLIENT_n of the settings file.
struct TClientPos {
    int Tag1 = 0;
    int Tag2 = 0;
    int WinPosTop = 0;
    int WinPosLeft = 0;
    int WinWidth = 0;
    int WinHeight = 0;
    bool Maximized = false;
    bool Open = false;
};

constexpr int kFieldSelCount = 14;

// The program's own options, the state of a running interval campaign and the layout of
// every window. Defaults are those of a fresh settings file, except the window layouts in
// Client: they stay zero until the settings are loaded (the file's defaults for them come
// from ClientDefaults()).
struct TPara {
    // General
    int PLanguage = 0;
    QString PComPort = QStringLiteral("COM1");
    QString PBaudrate = QStringLiteral("115200");
    int PDecSep = 0;
    bool PSaveConf = false;
    bool PReadAtStart = true;
    bool PPromptly = true;
    bool PDateCycle = false;
    float PRefInter = 2.0f;
    bool PBeep = true;
    bool PDebug = false;
    float PRefMeas = 1.0f;
    bool PService = false;
    bool PTFTP = false;
    bool PFragenbeiEnde = true;
    // FileAndPath
    QString PExcelDat;
    QString PMPath = QStringLiteral(".");
    QString PKTPath = QStringLiteral(".");
    QString PDebugPath = QStringLiteral(".");
    QString PUpdatePath = QStringLiteral(".");
    std::array<bool, kFieldSelCount> PFieldSel{true, true, true, true, true, true, true,
                                               true, true, true, true, true, true, true};
    // CLIENT_0 .. CLIENT_12 (index 13 exists but is never stored)
    std::array<TClientPos, kClientSlots> Client{};
    // Intermittend
    QString PiStartDate = QStringLiteral("10.09.2012");
    QString PiStartTime = QStringLiteral("12:00:00");
    QString PiStopDate = QStringLiteral("11.09.2012");
    QString PiStopTime = QStringLiteral("12:00:00");
    QString PiMeasureInterval = QStringLiteral("00:10:00");
    QString PiStandByInterval = QStringLiteral("01:00:00");
    QString PiDataInterval = QStringLiteral("00:00:05");
    int PiDataDelay = 10;
    bool PiZeroAdjust = false;
    int PiZeroBeforeMeasure = 180;
    QString PiFilename = QStringLiteral("MyData");
    bool PiOnOff = false;
    bool PiDurationFix = true;
    TDateTime PitStartMeasure = 0;
    TDateTime PitMeasureTime = 0;
    TDateTime PitNextData = 0;
    TDateTime PitStartStandBy = 0;
    TDateTime PitStandByTime = 0;
    TDateTime PitStartZeroAdjust = 0;
    int PiSollStatus = 0; // the operating state the run wants (OperatingState); StateNone: waiting for the first measuring phase
    QString PiLogdat;
    QString PiMessdat;
};

} // namespace kt350
