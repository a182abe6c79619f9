#pragma once

class QWidget;

namespace kt350 {

// Gives a label, button, check box or group box its German text as the key of its caption and
// shows that caption in the program language in use.
void SetUiText(QWidget *widget, const char *german);

// Shows the caption of every widget at and below `root` that got one by SetUiText again in
// the program language in use.
void ReloadUiTexts(QWidget *root);

} // namespace kt350
