/*
 * Stores a German key as a dynamic property on a widget and shows its UiText translation as the
 * caption of a label, button or group box. Reloading walks a widget tree and translates every
 * keyed widget again.
 */
#include "widgets/WidgetTexts.h"

#include "core/UiText.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

namespace kt350 {

namespace {

constexpr char kTextKey[] = "kt350UiTextKey";

// Other widget types keep the key but show no caption.
void ShowCaption(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(text);
}

void Reload(QWidget *widget)
{
    const QVariant key = widget->property(kTextKey);
    // A widget never given a key by SetUiText has no valid property and is left untouched.
    if (key.isValid())
        ShowCaption(widget, UiText(key.toByteArray().constData()));
}

} // namespace

void SetUiText(QWidget *widget, const char *german)
{
    widget->setProperty(kTextKey, QByteArray(german));
    Reload(widget);
}

void ReloadUiTexts(QWidget *root)
{
    Reload(root);
    // findChildren searches recursively, so descendants at every depth are reloaded, not only
    // direct children.
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        Reload(child);
}

} // namespace kt350
