/*
 * Builds the program's window table: each row pairs a window id with MakeChildView for one view
 * class, which makes that view with new from a ChildContext.
 */
#include "app/frame/ChildRegistry.h"

#include "app/interval/IntervalWindow.h"
#include "app/data/LiveDisplayWindow.h"
#include "app/service/ServiceCountersWindow.h"
#include "app/service/TextConfigWindow.h"
#include "app/data/StoredFilesWindow.h"
#include "app/data/TextExportWindow.h"
#include "app/settings/DeviceSettingsWindow.h"
#include "app/settings/SystemConfigWindow.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    // Returned by value, so each call builds a new vector of eight rows.
    return {
        {WinInterval, &MakeChildView<IntervalWindow>},
        {WinLiveDisplay, &MakeChildView<LiveDisplayWindow>},
        {WinTextConfig, &MakeChildView<TextConfigWindow>},
        {WinServiceCounters, &MakeChildView<ServiceCountersWindow>},
        {WinStoredFiles, &MakeChildView<StoredFilesWindow>},
        {WinTextExport, &MakeChildView<TextExportWindow>},
        {WinDeviceSettings, &MakeChildView<DeviceSettingsWindow>},
        {WinSystemConfig, &MakeChildView<SystemConfigWindow>},
    };
}

} // namespace kt350
