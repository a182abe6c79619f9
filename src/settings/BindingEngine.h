#pragma once

#include "core/Color.h"
#include "core/InputRules.h"
#include "core/Records.h"
#include "core/StatusLineModel.h"

#include <QString>

#include <utility>
#include <vector>

namespace kt350 {

class Control;

// Calculation types of a binding row: how a telegram field and a control convert.
enum CalcType : int {
    CalcText = 1,          // label, panel or edit: the text as is
    CalcDate = 2,          // date picker: "dd.mm.yyyy"
    CalcTimeOfDay = 3,     // interval spin edit, time of day: "hh:nn:ss"
    CalcSpinPosition = 4,  // text spin: position index
    CalcSpinValue = 5,     // text spin: integer value of the item
    CalcCheck = 6,         // check box: 0 off, other integers on
    CalcDuration = 9,      // interval spin edit, duration mode: "hhhh:mm[:ss]"
    CalcIPv4 = 11,         // edit: IPv4 address as is
    CalcVolts = 12,        // edit: 400 counts per volt
    CalcMilliamps = 13,    // edit: 200 counts per mA
    CalcBattery = 14,      // edit: 64 counts per volt
    CalcVisibleFlag = 15,  // any control: visible when the flag differs from its Tag
    CalcInterval = 17,     // interval spin edit, interval: "hh:mm:ss"
    CalcTenths = 18,       // edit: 10 counts per unit
    CalcHundredths = 19,   // edit: 100 counts per unit
    CalcMAC = 27,          // edit: MAC address; sent as the decimals of its last three bytes
};

// Format codes of the system-information rows.
enum SysInfoType : int {
    InfoText = 1,      // trimmed field
    InfoBattery = 14,  // count * 16 / 1024, "%.2fV"
    InfoConverter = 20,// the row's converter
    InfoHex = 21,      // "0x" + upper-case hexadecimal
    InfoPercent = 22,  // field + "%"
};

// Tag of the system-information requests.
constexpr int kSysInfoTag = 200;

// What the binding engine needs of the window that owns it.
class BindingHost {
public:
    virtual ~BindingHost() = default;
    // Queues a command with the window's id as sender (AddOrder).
    virtual void SendOrder(const QString &text, int tag) = 0;
    // Fewer than two orders (of any window) are in the queue.
    virtual bool QueueDrained() const = 0;
    // The message log (AddSysMessage).
    virtual void AddSysMessage(const QString &text, TColor colour, bool quiet) = 0;
    // A modal message about an inconsistent table ("Programmfehler: ...").
    virtual void ShowProgramError(const QString &text) = 0;
    // The status line changed (repaint it).
    virtual void StatusChanged() {}
    // A duration (calculation type 9) was shown: when valid the window recomputes what depends
    // on it; `colour` is the marking for the controls shown with the duration.
    virtual void DurationShown(int /*index*/, bool /*valid*/, TColor /*colour*/) {}
    // The system-information list was cleared / got a line.
    virtual void SysInfoCleared() {}
    virtual void SysInfoLineAdded(const QString & /*name*/, const QString & /*value*/) {}
};

// The table-driven transfer between a window's controls and the instrument: a binding table
// (which control shows which telegram field, converted how), an order table (which telegrams
// carry and fill which bindings) and the system-information table. A window fills the tables
// and decides which order rows go when; everything else is done here, the same for every row.
//
// Colour marking of a bound control: button face = not read yet (the window's design),
// silver = as read, window colour = changed by the user, red = not convertible. A text spin
// is marked on its text background.
class BindingEngine {
public:
    explicit BindingEngine(BindingHost &host);

    // ---- tables
    void ClearBindings() { bindings_.clear(); }
    int AddBinding(Control *control, int calcType, const QString &iniKey, int rxToken);
    void ClearOrderRows() { orders_.clear(); }
    int AddOrderRow(const QString &tx, const QString &rx, std::vector<int> txvc, std::vector<int> rxvc);
    void ClearSysInfoRows() { sysInfo_.clear(); }
    void AddSysInfoRow(const QString &tx, const QString &rx, int token, const QString &name,
                       std::function<QString(const QString &)> converter, int calcType);

    const std::vector<TVComp> &bindings() const { return bindings_; }
    TVComp &binding(int index) { return bindings_.at(static_cast<size_t>(index)); }
    const std::vector<TOrderTab> &orderRows() const { return orders_; }
    const std::vector<TSysInfo> &sysInfoRows() const { return sysInfo_; }

    // ---- transfers
    // Queues the order row's telegram: TX, then ";" and the converted value of each TXVC
    // binding; the tag is the row index. A date binding followed by a time-of-day binding
    // goes out as one instant (InstantTexts). A row with a time field whose text is ambiguous
    // (TimeTextError) is not sent: the field is refused as on leaving it.
    void SendOrderRow(int row);
    // CKTBuffer -> control, with the colour marking; control -> CKTBuffer.
    void Dat2Form(int index);
    void Form2Dat(int index);
    // The reply handler's order-row branch (the tag is the row index).
    void HandleOrderReply(const QString &reply, int tag);

    // Reading all / writing all: status text, running flag, the rows in the given order.
    // `announce`: with the status "Konfiguration von KT350 wird ausgelesen".
    void ReadAll(const std::vector<int> &rows, bool announce = true);
    void WriteAll(const std::vector<int> &rows);
    bool readAllRunning() const { return readAll_; }
    bool writeAllRunning() const { return writeAll_; }
    // The window's tick: the end messages once the queue is drained.
    void Tick();

    // ---- system information
    // Clears the list and requests each distinct command of the table once, in table order.
    void RequestSysInfo();
    // A reply with the system-information tag: one list line per matching row.
    void HandleSysInfoReply(const QString &reply);
    const std::vector<std::pair<QString, QString>> &sysInfoLines() const { return sysInfoLines_; }
    // The display text of one row's field (empty when the field is missing, "?" when it does not
    // convert).
    static QString SysInfoText(const TSysInfo &row, const QString &reply);

    // ---- status line
    // Stores the text and flag; a non-empty text also goes to the message log (errors red and
    // popping up the message window, other texts black and quiet).
    void ShowStatus(const QString &text, bool error);
    QString statusText() const { return status_.text(); }
    bool statusError() const { return status_.isError(); }
    StatusLineModel &statusLine() { return status_; }

    // ---- the input rules (core/InputRules) applied to the settings windows' fields
    // A typed key: false when the filter refuses it (with its message on the status line); a
    // taken key (possibly replaced) clears the line and, for the number filters, flags the
    // user's change in the control's tag.
    bool KeyTyped(Control &control, KeyFilter filter, QChar &key);
    // Leaving a number field: an empty field passes unchanged (if the rule lets it); a refusal
    // shows its message and puts the focus back; an accepted value is written back into the
    // field and given in `value`.
    bool FieldLeft(Control &control, const RangeRule &rule, double &value);
    // Leaving a time or duration field: an ambiguous text (TimeTextError) is refused with its
    // message, marked red and keeps the focus.
    bool TimeFieldLeft(Control &control);

private:
    bool validIndex(int index, const char *routine) const;
    // Both rows exist and bind a date and a time of day.
    bool isInstant(int dateIndex, int timeIndex) const;

    BindingHost &host_;
    std::vector<TVComp> bindings_;
    std::vector<TOrderTab> orders_;
    std::vector<TSysInfo> sysInfo_;
    std::vector<std::pair<QString, QString>> sysInfoLines_;
    StatusLineModel status_;
    bool readAll_ = false;
    bool writeAll_ = false;
    bool timeRefused_ = false; // the status line shows the refusal of a typed time
    QString timeRefusal_;
};

// Marks a control as changed by the user (window colour; a text spin on its text background).
void MarkUserChange(Control &control);

} // namespace kt350
