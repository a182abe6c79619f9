#pragma once

#include "core/Clock.h"
#include "service/KtcFile.h"
#include "service/TextConfigRun.h"
#include "service/TextConfigView.h"
#include "world/ChildLogic.h"

#include <QString>

namespace kt350 {

struct ProgramState;
class SysMessageLog;

// The line as it goes to the instrument, or an empty text for a line that is skipped (empty
// after trimming, or a comment beginning with "#"). A line holding the placeholder
// "§DATETIME§" anywhere becomes the set-date-and-time command with the moment `now`.
QString ConfigLineTelegram(const QString &memoLine, TDateTime now);

// The text configuration window: a list of telegrams in a memo, loaded from and saved to
// ".KTC" files, sent line by line, each only after the previous one was answered.
class TextConfigLogic final : public ChildLogic {
public:
    TextConfigLogic(ProgramWorld &world, TextConfigView &view);

    // "Datei laden", "&Speichern", "Liste lös&chen", "Übertragen", "Abbrechen".
    void LoadClick();
    void SaveClick();
    void ClearClick();
    void StartClick();
    void CancelClick();
    // The operator edited the memo.
    void MemoChanged();

    // The main window's 30 ms tick: looks at one memo line at most.
    void Tick() override;
    bool NeedsTick() const override { return run_.TransferRunning; }
    // The dispatcher's call for each of the window's orders; the tag is the memo line's index.
    void HandleReply(int status, const QString &reply, int tag) override;
    void SetOnOffLine(bool online) override;
    void InitFormVC() override;
    void Shown() override;
    // The window closes: a running transfer ends here ("Übertragung abgebrochen"), so that no
    // later window goes on with lines it does not hold.
    void Closing() override;

    const TextConfigRun &run() const { return run_; }
    TextBom fileEncoding() const { return bom_; }

private:
    void finish();
    void updateStart();
    void setProgress(int position, int maximum);

    ProgramState &state_;
    SysMessageLog &messages_;
    const Clock &clock_;
    TextConfigView &view_;
    TextConfigRun run_;
    TextBom bom_ = TextBom::None; // encoding of the last file read
    int progressPos_ = 0;
    int progressMax_ = 0;
};

} // namespace kt350
