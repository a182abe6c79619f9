#include "core/Control.h"

namespace kt350 {

Control::~Control() = default;

} // namespace kt350
