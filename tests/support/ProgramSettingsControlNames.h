#pragma once

#include "support/FakeControl.h"

#include <utility>

namespace kt350::test {

// The controls of the program settings window that the settings binding table names, with
// their kinds.
inline constexpr std::pair<const char *, ControlKind> kProgramSettingsBoundControls[] = {
    {"tsProgLang", ControlKind::TextSpin},   {"tsComPort", ControlKind::TextSpin},
    {"tsBaud", ControlKind::TextSpin},       {"tsDecimalSep", ControlKind::TextSpin},
    {"cbSaveConfig", ControlKind::CheckBox}, {"cbReadAtStart", ControlKind::CheckBox},
    {"cbPrompt", ControlKind::CheckBox},     {"cbKTTime", ControlKind::CheckBox},
    {"txtRefInter", ControlKind::Edit},      {"cbBeep", ControlKind::CheckBox},
    {"cbDebug", ControlKind::CheckBox},      {"txtMeasRefInter", ControlKind::Edit},
    {"cbService", ControlKind::CheckBox},    {"cbTFTPServer", ControlKind::CheckBox},
    {"cbAskAtClose", ControlKind::CheckBox}, {"eExcelDat", ControlKind::Edit},
    {"eMPath", ControlKind::Edit},           {"eKTPath", ControlKind::Edit},
    {"eDebugPath", ControlKind::Edit},       {"eUpdatePfad", ControlKind::Edit},
};

} // namespace kt350::test
