/*
 * Holds the settings as text fields keyed by reply name plus key, built from the SettingRows
 * table. handle finds the row whose get or set command and leading key fields match a telegram for
 * this device kind. It validates the settable fields into a copy, runs the row's derive hook, and
 * only then commits. The reply lists the key and the shown fields. value, intValue and setValue
 * give the model direct access by the same keys.
 */
#include "sim/SettingsStore.h"

#include <array>

namespace kt350::sim {

namespace {

unsigned DeviceBit(DeviceKind kind)
{
    // Each device kind is one bit, so a row's devices mask can list several kinds.
    return 1u << unsigned(kind);
}

QStringList KeyParts(const SettingRow &row)
{
    const QString key = QString::fromLatin1(row.key);
    // An empty key gives no parts, so such a row matches any field list.
    return key.isEmpty() ? QStringList() : key.split(QLatin1Char(';'));
}

bool KeyMatches(const QStringList &key, const QStringList &fields)
{
    // The key parts must equal the first telegram fields after trimming. Any further fields are
    // values.
    if (fields.size() < key.size())
        return false;
    for (int i = 0; i < key.size(); ++i)
        if (fields[i].trimmed() != key[i])
            return false;
    return true;
}

} // namespace

std::optional<QString> NormaliseField(const FieldSpec &rule, const QString &text)
{
    switch (rule.kind) {
    case FieldKind::Int: {
        const auto v = ParseInteger(text);
        if (!v || *v < rule.min || *v > rule.max)
            return std::nullopt;
        // The stored text is the parsed number, not the text as sent.
        return QString::number(*v);
    }
    case FieldKind::Date: {
        const auto d = ParseDate(text);
        return d ? std::optional<QString>(FormatDate(*d)) : std::nullopt;
    }
    case FieldKind::Time: {
        // Hours are limited to 23 for a time of day, 99 for intervals and 9999 for durations.
        // Durations are written with four-digit hours.
        const auto s = ParseHms(text, 23);
        return s ? std::optional<QString>(FormatHms(*s, 2)) : std::nullopt;
    }
    case FieldKind::Interval: {
        const auto s = ParseHms(text, 99);
        return s ? std::optional<QString>(FormatHms(*s, 2)) : std::nullopt;
    }
    case FieldKind::Duration: {
        const auto s = ParseHms(text, 9999);
        return s ? std::optional<QString>(FormatHms(*s, 4)) : std::nullopt;
    }
    case FieldKind::IPv4: {
        const QStringList p = text.trimmed().split(QLatin1Char('.'));
        if (p.size() != 4)
            return std::nullopt;
        QStringList out;
        for (const QString &part : p) {
            const auto v = ParseInteger(part);
            if (!v || *v < 0 || *v > 255)
                return std::nullopt;
            out << QString::number(*v);
        }
        return out.join(QLatin1Char('.'));
    }
    case FieldKind::Text: {
        const QString t = text.trimmed();
        // For text, max is the character limit.
        if (t.isEmpty() || t.size() > rule.max)
            return std::nullopt;
        return t;
    }
    case FieldKind::Baud: {
        static constexpr std::array<int, 8> kRates{115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200};
        const auto v = ParseInteger(text);
        // Only these eight rates are accepted.
        for (int rate : kRates)
            if (v && *v == rate)
                return QString::number(rate);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

SettingsStore::SettingsStore(DeviceKind kind)
    : kind_(kind)
{
    for (const SettingRow &row : SettingRows()) {
        QStringList v;
        for (int i = 0; i < row.count; ++i)
            v << QString::fromLatin1(row.fields[i].initial);
        // Every row gets an entry, including rows this device kind cannot reach.
        values_[replyKeyOf(row)] = v;
    }
}

QString SettingsStore::replyKeyOf(const SettingRow &row)
{
    QString k = QString::fromLatin1(row.reply);
    // A TCM row keyed 0;1 is stored as TCM;0;1, the key onCalibration reads back.
    if (row.key[0] != '\0')
        k += QLatin1Char(';') + QString::fromLatin1(row.key);
    return k;
}

const SettingRow *SettingsStore::find(const Request &request, bool &isSet) const
{
    // The first matching row in table order wins.
    for (const SettingRow &row : SettingRows()) {
        if (!(row.devices & DeviceBit(kind_)))
            continue;
        const bool get = request.command == QLatin1String(row.get);
        const bool set = row.set && request.command == QLatin1String(row.set);
        if ((get || set) && KeyMatches(KeyParts(row), request.fields)) {
            isSet = set;
            return &row;
        }
    }
    return nullptr;
}

QString SettingsStore::handle(const Request &request, const DeriveContext &context)
{
    bool isSet = false;
    const SettingRow *row = find(request, isSet);
    // An empty reply means no row handles this telegram for this device.
    if (!row)
        return {};
    const QStringList key = KeyParts(*row);
    QStringList &current = values_[replyKeyOf(*row)];
    if (isSet) {
        QStringList next = current;
        // Values start right after the key fields and are consumed only by settable fields, in row
        // order.
        int arg = int(key.size());
        bool ok = true;
        for (int i = 0; i < row->count && ok; ++i) {
            if (!(row->fields[i].flags & field::Settable))
                continue;
            // A missing value fails the set just like an invalid one, leaving all fields
            // unchanged.
            const auto v = arg < request.fields.size() ? NormaliseField(row->fields[i], request.fields[arg])
                                                       : std::nullopt;
            ++arg;
            ok = v.has_value();
            if (ok)
                next[i] = *v;
        }
        if (ok) {
            // derive sees the candidate list before it is committed, so it can fill dependent
            // fields from the context.
            if (row->derive)
                row->derive(next, context);
            current = next;
        }
    }
    QStringList reply = key;
    for (int i = 0; i < row->count; ++i)
        if (row->fields[i].flags & field::Shown)
            reply << current[i];
    return ReplyBody(QString::fromLatin1(row->reply), reply);
}

QString SettingsStore::value(const QString &replyKey, int i) const
{
    const auto it = values_.find(replyKey);
    // An unknown key or an index past the end gives an empty string, and intValue then returns its
    // fallback.
    return it != values_.end() && i < it->second.size() ? it->second[i] : QString();
}

int SettingsStore::intValue(const QString &replyKey, int i, int fallback) const
{
    const auto v = ParseInteger(value(replyKey, i));
    return v ? int(*v) : fallback;
}

void SettingsStore::setValue(const QString &replyKey, int i, const QString &text)
{
    auto it = values_.find(replyKey);
    // An unknown key or index is ignored, and no new entry is created.
    if (it != values_.end() && i < it->second.size())
        it->second[i] = text;
}

} // namespace kt350::sim
