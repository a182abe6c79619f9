#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace kt350 {

// The two validity flags of a stored record that later columns depend on.
enum class RecordFlag { None, Climate, Pressure };

// One column of a stored record: where it stands in the TDR reply, how it is converted and
// whether (and under which field-selection item) it becomes a column of the output line.
struct TToken {
    bool bOutput = true;
    int iCheck = 0;               // item of the field selection that switches the column on
    int iToken = 0;               // field number in the TDR reply (the command is field 1)
    RecordFlag ptr = RecordFlag::None;      // flag the conversion also sets
    int iCalcTyp = 1;             // 1, 18, 23, 25 or 28
    RecordFlag ptrCheck = RecordFlag::None; // the value is written only while this flag is true
};

// Conversion codes of the token table.
enum TokenCalc : int {
    TokenAsReceived = 1,
    TokenTenths = 18,
    TokenFlag = 23,
    TokenTempUnit = 25,
    TokenPressure = 28,
};

// The token table of a device type (0 KT350, 1 KT350V2, any other: the ten common columns).
std::vector<TToken> BuildTokenTable(int deviceType);

// The items of the field selection "Exportierte Felder" for a device type.
enum class FieldNames { Exported, Shown };
QStringList FieldSelectionItems(int deviceType, FieldNames names = FieldNames::Exported);

// The captions (field-selection items) of the columns an output line carries, in their order.
QStringList OutputColumnCaptions(const std::vector<TToken> &table, const QStringList &items,
                                 const std::function<bool(int item)> &checked);

// What the conversions need besides the text.
struct RecordContext {
    bool commaDecimal = false;  // PDecSep > 0
    bool sheetAppOpen = false;  // the spreadsheet application is held by the spreadsheet export
    bool climateValid = false;  // RecordClimateValid, kept from record to record
    bool pressureValid = false; // RecordPressureValid
    bool &flag(RecordFlag f) { return f == RecordFlag::Pressure ? pressureValid : climateValid; }
};

// Converts one field of a data record; sets the flag named by the token through the context.
QString ConvertRecordField(const TToken &token, const QString &text, RecordContext &context);

// A reply is a header record when it carries the column name "Date" anywhere.
bool IsHeaderRecord(const QString &reply);

// Builds the output line of one TDR reply: the checked columns in table order, separated by
// ";". A header record is copied unchanged and leaves the flags alone; a data record is
// converted and a column whose validity flag is false stays empty but keeps its place.
QString BuildRecordLine(const QString &reply, const std::vector<TToken> &table,
                        const std::function<bool(int item)> &checked, RecordContext &context);

} // namespace kt350
