#pragma once

#include "app/data/TextExportWidgets.h"
#include "app/frame/ChildView.h"
#include "data/TextExportLogic.h"

namespace kt350 {

// The text export window "Messwerte in Text-Format exportieren" (form TfExptext, window id 9):
// the records read from one stored measurement file, shown and saved as a ";"-separated text file.
class TextExportWindow : public ChildView {
public:
    explicit TextExportWindow(const ChildContext &context);

    ChildLogic &logic() override { return logic_; }
    TextExportLogic &textLogic() { return logic_; }
    TextExportPanel &panel() { return *panel_; }

private:
    TextExportPanel *panel_;
    TextExportLogic logic_;
};

} // namespace kt350
