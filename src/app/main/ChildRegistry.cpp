#include "app/main/ChildRegistry.h"

#include "app/interval/IntervalWindow.h"
#include "app/data/TfAnzeige.h"
#include "app/service/TextConfigWindow.h"
#include "app/data/StoredFilesWindow.h"
#include "app/data/TextExportWindow.h"
#include "app/settings/DeviceSettingsWindow.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
        {WinInterval, &MakeChildView<IntervalWindow>},
        {WinLiveDisplay, &MakeChildView<TfAnzeige>},
        {WinTextConfig, &MakeChildView<TextConfigWindow>},
        {WinStoredFiles, &MakeChildView<TfMesswert>},
        {WinTextExport, &MakeChildView<TfExptext>},
        {WinDeviceSettings, &MakeChildView<DeviceSettingsWindow>},
    };
}

} // namespace kt350
