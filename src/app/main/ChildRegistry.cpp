#include "app/main/ChildRegistry.h"

#include "app/settings/DeviceSettingsWindow.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
        {WinDeviceSettings, &MakeChildView<DeviceSettingsWindow>},
    };
}

} // namespace kt350
