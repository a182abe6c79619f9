#include "app/main/ChildRegistry.h"

#include "app/data/TfAnzeige.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
        {WinLiveDisplay, &MakeChildView<TfAnzeige>},
    };
}

} // namespace kt350
