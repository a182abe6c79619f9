#include "app/main/ChildRegistry.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
    };
}

} // namespace kt350
