#include "app/main/ChildRegistry.h"

#include "app/interval/IntervalWindow.h"
#include "app/data/TfAnzeige.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
        {WinInterval, &MakeChildView<IntervalWindow>},
        {WinLiveDisplay, &MakeChildView<TfAnzeige>},
    };
}

} // namespace kt350
