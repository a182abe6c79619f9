#include "app/main/ChildRegistry.h"

#include "app/service/TextConfigWindow.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
        {WinTextConfig, &MakeChildView<TextConfigWindow>},
    };
}

} // namespace kt350
