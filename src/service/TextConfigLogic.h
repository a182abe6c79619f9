#pragma once

#include "core/Clock.h"
#include "service/KtcFile.h"
#include "service/TextConfigRun.h"
#include "service/TextConfigView.h"
#include "world/ChildLogic.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kt350 {

struct ProgramState;
class SysMessageLog;

// The line as it goes to the instrument, or an empty text for a line that is skipped (empty
// after trimming, or a comment beginning with "#"). A line holding the placeholder
// "§DATETIME§" anywhere becomes the set-date-and-time command with the moment `now`.
QString ConfigLineTelegram(const QString &memoLine, TDateTime now);

// The longest line the instrument's receiver takes; a telegram goes out as its body, ";" and
// five checksum digits, so a longer body cannot be right.
constexpr int kMaxTelegramLine = 124;
constexpr int kMaxConfigLine = kMaxTelegramLine - 6;
// The numbers (from 1) of the lines whose telegram is longer than the receiver takes.
QList<int> OverlongConfigLines(const QStringList &lines);
// The reply command the instrument answers a telegram with: "T" and the command's last two
// letters ("SSA;0;1" gives "TSA"); empty for a text without a command.
QString ExpectedReplyCommand(const QString &telegram);
// The shortest time a transfer of `lines` memo lines takes: each tick of 30 ms looks at one line.
TDateTime ShortestTransferTime(int lines);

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
    // Whether a file's lines may be loaded: overlong lines refuse it, a file that is no text or
    // takes long to transfer is loaded only when the operator confirms.
    bool mayLoad(const QString &path, const QStringList &lines);
    // The memo's lines; the line end of the last line adds no empty line.
    QStringList memoLines() const;
    void showLineText(int line);
    void finish();
    void updateStart();
    void setProgress(int position, int maximum);

    ProgramState &state_;
    SysMessageLog &messages_;
    const Clock &clock_;
    TextConfigView &view_;
    TextConfigRun run_;
    TextBom bom_ = TextBom::None; // encoding of the last file read
    QStringList lines_;           // the memo's lines when the transfer started (it is locked)
    QString sentTelegram_;        // the telegram of the outstanding order
    int rejected_ = 0;            // replies of this transfer with another command than expected
    int progressPos_ = 0;
    int progressMax_ = 0;
};

} // namespace kt350
