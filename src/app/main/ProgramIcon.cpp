#include "app/main/ProgramIcon.h"

static void LoadProgramResources()
{
    Q_INIT_RESOURCE(kt350); // the resources live in a static library
}

namespace kt350 {

QIcon ProgramIcon()
{
    LoadProgramResources();
    return QIcon(QStringLiteral(":/kt350/kt350.svg"));
}

} // namespace kt350
