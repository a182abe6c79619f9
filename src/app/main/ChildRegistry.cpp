#include "app/main/ChildRegistry.h"

#include "app/data/StoredFilesWindow.h"
#include "app/data/TextExportWindow.h"

// One include and one row per child window.

namespace kt350 {

std::vector<ChildRegistration> ChildWindowTable()
{
    return {
        {WinStoredFiles, &MakeChildView<TfMesswert>},
        {WinTextExport, &MakeChildView<TfExptext>},
    };
}

} // namespace kt350
