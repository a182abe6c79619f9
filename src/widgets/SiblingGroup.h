#pragma once

#include <QWidget>

#include <vector>

namespace kt350 {

// The controls of type T that share the parent of `self` and carry the given group index
// (self included). A control without parent has no siblings.
template <typename T>
std::vector<T *> GroupMembers(const QWidget *self, int groupIndex)
{
    std::vector<T *> members;
    const QWidget *parent = self->parentWidget();
    if (!parent || groupIndex == 0)
        return members;
    for (QObject *child : parent->children()) {
        if (auto *w = qobject_cast<T *>(child); w && w->GroupIndex() == groupIndex)
            members.push_back(w);
    }
    return members;
}

} // namespace kt350
