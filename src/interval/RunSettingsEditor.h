#pragma once

#include "core/Clock.h"
#include "core/UiText.h"

#include <QString>

#include <optional>

namespace kt350 {

struct TPara;

// The operator's entries of the interval window as they reach ProgPara: the date and time
// pickers (stored as "dd.mm.yyyy" and "hh:nn:ss"), "Dauer ist fest", "Jetzt", and the two
// seconds fields with their key filter and range check.
class RunSettingsEditor {
public:
    explicit RunSettingsEditor(TPara &para) : para_(para) {}

    // The stop moment after a change of the start, when "Dauer ist fest" moved it.
    struct StopMove {
        TDateTime date = 0; // whole day
        TDateTime time = 0; // time of day
    };

    // A new start date or time from its picker. With "Dauer ist fest" the stop moves by the
    // same amount as the start (a stop time that passes midnight carries into the date).
    std::optional<StopMove> StartDateChanged(TDateTime date);
    std::optional<StopMove> StartTimeChanged(TDateTime time);
    // "Jetzt": today's date and the current time (whole seconds) as the start.
    std::optional<StopMove> StartNow(TDateTime now);
    void StopDateChanged(TDateTime date);
    void StopTimeChanged(TDateTime time);

    enum class Span { Measure, StandBy, Data };
    void SpanChanged(Span which, TDateTime span);

    // The stored pickers' values; nothing when the stored text is invalid.
    std::optional<TDateTime> StartDate() const;
    std::optional<TDateTime> StartTime() const;
    std::optional<TDateTime> StopDate() const;
    std::optional<TDateTime> StopTime() const;
    std::optional<TDateTime> SpanValue(Span which) const;

    // Key filter of the two seconds fields: digits, backspace and Enter pass.
    static bool AcceptsSecondsKey(QChar key);
    static QString RefusedKeyText() { return UiText("Nur Zeichen \"0123456789-\" möglich!"); }
    static constexpr int kSecondsMin = 0;
    static constexpr int kSecondsMax = 9999;
    // The check when a seconds field is left: the value, or the error text.
    struct SecondsCheck {
        std::optional<int> value;
        QString error;
    };
    static SecondsCheck CheckSeconds(const QString &text);
    static QString SecondsText(int value); // "%3d"

private:
    std::optional<StopMove> moveStart(TDateTime newStart);

    TPara &para_;
};

} // namespace kt350
