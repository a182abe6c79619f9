#pragma once

#include "app/frame/ChildView.h"

#include <functional>
#include <vector>

namespace kt350 {

// Makes the view (and with it the logic) of one child window.
using ChildViewMaker = std::function<ChildView *(const ChildContext &context)>;

struct ChildRegistration {
    WindowId id;
    ChildViewMaker make;
};

template <typename View>
ChildView *MakeChildView(const ChildContext &context)
{
    return new View(context);
}

// The child windows of the program, one row each.
std::vector<ChildRegistration> ChildWindowTable();

} // namespace kt350
