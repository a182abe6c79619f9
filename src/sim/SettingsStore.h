#pragma once

#include "sim/SimOptions.h"
#include "sim/SimText.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <optional>
#include <span>

namespace kt350::sim {

// How a settings field is checked and written back.
enum class FieldKind {
    Int,      // integer in [min, max]
    Date,     // dd.mm.yyyy
    Time,     // hh:nn:ss, a time of day
    Interval, // hh:nn:ss, hours up to 99
    Duration, // hhhh:nn[:ss], hours up to 9999
    IPv4,     // four numbers 0..255
    Text,     // 1..max characters
    Baud,     // one of the serial baud rates
};

namespace field {
constexpr unsigned Settable = 1; // carried by the set telegram
constexpr unsigned Shown = 2;    // carried by the reply
constexpr unsigned Both = Settable | Shown;
} // namespace field

struct FieldSpec {
    constexpr FieldSpec() = default;
    constexpr FieldSpec(FieldKind k, int lo, int hi, const char *init, unsigned f = field::Both)
        : kind(k), min(lo), max(hi), initial(init), flags(f)
    {
    }

    FieldKind kind = FieldKind::Int;
    int min = 0;
    int max = 0;
    const char *initial = "";
    unsigned flags = field::Both;
};

// Which device types know a row.
namespace types {
constexpr unsigned First = 1;  // KT350
constexpr unsigned Second = 6; // KT350V2 and the pre-amplifier tester
constexpr unsigned All = 7;
} // namespace types

// What derived fields are computed from after a set.
struct DeriveContext {
    int batteryRaw = 0;     // battery converter value before the offset
    int pressureTenths = 0; // barometer before the offset
};
using DeriveFn = void (*)(QStringList &values, const DeriveContext &context);

// One setting: its get, set and reply commands, the fixed leading fields that belong to
// its name ("0" of "GSA;0"), and its value fields.
struct SettingRow {
    static constexpr int kMaxFields = 3;

    constexpr SettingRow(const char *g, const char *s, const char *r, const char *k, unsigned d,
                         std::initializer_list<FieldSpec> f, DeriveFn fn = nullptr)
        : get(g), set(s), reply(r), key(k), devices(d), count(int(f.size())), derive(fn)
    {
        int i = 0;
        for (const FieldSpec &rule : f)
            if (i < kMaxFields)
                fields[i++] = rule;
    }

    const char *get;
    const char *set;
    const char *reply;
    const char *key; // "" or fixed leading fields separated by ";"
    unsigned devices;
    FieldSpec fields[kMaxFields];
    int count;
    DeriveFn derive;
};

// The rows of every user and system setting.
std::span<const SettingRow> SettingRows();

// Holds the current values of all setting rows and answers their get and set telegrams.
class SettingsStore {
public:
    explicit SettingsStore(DeviceKind kind);

    // The reply body when the request is a get or set of a known row, else empty.
    // A set whose fields fail their checks changes nothing and is answered with the
    // current values.
    QString handle(const Request &request, const DeriveContext &context);

    // Value field i (0-based, key fields not counted) of the row answered by `replyKey`
    // ("TSA;0", "TSB"); empty when unknown.
    QString value(const QString &replyKey, int i) const;
    int intValue(const QString &replyKey, int i, int fallback = 0) const;
    void setValue(const QString &replyKey, int i, const QString &text);

private:
    const SettingRow *find(const Request &request, bool &isSet) const;
    static QString replyKeyOf(const SettingRow &row);

    DeviceKind kind_;
    std::map<QString, QStringList> values_;
};

// Checks a field and returns its normalised text, or an empty optional.
std::optional<QString> NormaliseField(const FieldSpec &rule, const QString &text);

} // namespace kt350::sim
