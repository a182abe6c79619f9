/*
 * Keeps the simulated instrument's error memory as a vector of entries, oldest first, and turns it
 * into reply bodies. Each add beyond kCapacity drops the oldest entry. preload appends a jittered
 * history from the fixed kHistory table and sorts it by time. fill replaces everything with an
 * exact number of entries an hour apart, two of which read back unusably. clear leaves only the
 * record of the clearing. countReply and entryReply use the vector index directly as the entry
 * number.
 */
#include "sim/ErrorMemory.h"

#include "sim/SimText.h"

#include <algorithm>
#include <iterator>

namespace kt350::sim {

namespace {

// One row of the built-in history: hours before now, event code, and direction (1 the fault came,
// 0 it went).
struct HistoryRow {
    double hoursAgo;
    int event;
    int direction;
};

// A life of a portable instrument: a manual clearing, zeroing trouble, a flat battery,
// a fan that stuck once, an RTC hiccup.
constexpr HistoryRow kHistory[] = {
    {2200, 2050, 0}, {1900, 124, 1}, {1650, 120, 1}, {1500, 121, 1}, {1210, 13, 1}, {1209.5, 13, 0},
    {800, 14, 1},    {799.9, 14, 0}, {400, 9, 1},    {399.99, 9, 0}, {120, 122, 1}, {30, 123, 1},
};

} // namespace

void ErrorMemory::preload(TDateTime now, qint64 operatingSeconds, std::uint32_t seed)
{
    for (const HistoryRow &row : kHistory) {
        ErrorEntry e;
        // The jitter depends only on the seed, the event and the tenths of hours (row {1209.5, 13,
        // 0} is keyed 13 and 12095), so the same seed always yields the same history.
        const double jitter = Noise(seed, std::uint64_t(row.event), std::uint64_t(row.hoursAgo * 10)) * 0.5;
        // TDateTime counts days, so hours are divided by 24.
        e.when = now - (row.hoursAgo + jitter) / 24.0;
        e.event = row.event;
        e.direction = row.direction;
        // Only a coming fault with an event below 16 sets its own bit: event 13, direction 1 gives
        // 1 << 13 = 8192, while event 124 or any going fault gives 0.
        e.status = (row.event < 16 && row.direction) ? (1 << row.event) : 0;
        // Counts back 0.4 operating second per elapsed second and clamps at 0. Row 2200 h
        // subtracts 2200 × 3600 × 0.4 = 3,168,000 s.
        e.operatingSeconds = std::max<qint64>(0, operatingSeconds - qint64((row.hoursAgo + jitter) * 3600 * 0.4));
        add(e);
    }
    // preload does not clear first, so the rows join any existing entries, and the jitter can
    // shift close rows. The sort restores the oldest-first order that entry numbers rely on.
    std::sort(entries_.begin(), entries_.end(), [](const ErrorEntry &a, const ErrorEntry &b) { return a.when < b.when; });
}

void ErrorMemory::fill(int count, TDateTime now, qint64 operatingSeconds)
{
    entries_.clear();
    // A negative count leaves the memory empty, and anything above 300 is cut to 300.
    const int n = std::clamp(count, 0, kCapacity);
    for (int i = 0; i < n; ++i) {
        // The table repeats for more than 12 entries: i = 12 reuses row 0.
        const HistoryRow &row = kHistory[std::size_t(i) % std::size(kHistory)];
        // The newest entry lands at now: with n = 3 the entries are 2, 1 and 0 hours old.
        const int hoursAgo = n - 1 - i;
        ErrorEntry e;
        e.when = now - hoursAgo / 24.0;
        e.event = row.event;
        e.direction = row.direction;
        e.status = (row.event < 16 && row.direction) ? (1 << row.event) : 0;
        // Unlike preload, a full hour of operating time is subtracted per hour of age.
        e.operatingSeconds = std::max<qint64>(0, operatingSeconds - qint64(hoursAgo) * 3600);
        // Entries 1 and 3 still count in count(); only their read-back changes.
        if (n >= 5 && i == 1)
            e.slot = ErrorEntry::EmptySlot;
        if (n >= 5 && i == 3)
            e.slot = ErrorEntry::Garbled;
        add(e);
    }
}

void ErrorMemory::add(const ErrorEntry &entry)
{
    // Erasing the front keeps the size at kCapacity and drops the oldest entry.
    if (int(entries_.size()) >= kCapacity)
        entries_.erase(entries_.begin());
    entries_.push_back(entry);
}

void ErrorMemory::clear(TDateTime now, qint64 operatingSeconds)
{
    entries_.clear();
    // The fields are when, status 0, event kManualClear, direction 0, operatingSeconds, so count()
    // is 1 afterwards.
    add({now, 0, kManualClear, 0, operatingSeconds});
}

QString ErrorMemory::countReply() const
{
    return ReplyBody(QStringLiteral("TIN"), {QString::number(count())});
}

QString ErrorMemory::entryReply(int n) const
{
    // An index out of range or an empty slot gets the placeholder: 65535 in place of the number, a
    // zero date and time, and zero fields.
    if (n < 0 || n >= count() || entries_[std::size_t(n)].slot == ErrorEntry::EmptySlot)
        return ReplyBody(QStringLiteral("TIE"),
                         {QString::number(n), QStringLiteral("65535"), QStringLiteral("00.00.0000"),
                          QStringLiteral("00:00:00"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                          QStringLiteral("0")});
    const ErrorEntry &e = entries_[std::size_t(n)];
    // A Garbled entry prints "?" where the status number would be.
    return ReplyBody(QStringLiteral("TIE"),
                     {QString::number(n), QString::number(n), FormatDate(e.when), FormatTime(e.when),
                      e.slot == ErrorEntry::Garbled ? QStringLiteral("?") : QString::number(e.status), QString::number(e.event), QString::number(e.direction),
                      QString::number(e.operatingSeconds)});
}

} // namespace kt350::sim
