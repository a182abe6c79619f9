#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace kt350 {

// Puts series of a finished workbook's line chart on a secondary value axis with its own title.
// The workbook writer has no call for it, so its chart part is rewritten: the chosen series
// move into a second line chart with two new axes, a hidden category axis and a titled value
// axis on the right that crosses it at its maximum. The rewrite knows exactly the chart part
// the writer produces; anything else is refused with a reason, never half changed.
struct SecondaryAxisResult {
    bool ok = false;
    QByteArray xml;  // the rewritten chart part
    QString error;   // why it was refused
};

// `seriesOrder`: the 0-based positions of the series to move (in the order they stand).
SecondaryAxisResult MoveSeriesToSecondaryAxis(const QByteArray &chartXml, const QList<int> &seriesOrder,
                                              const QString &axisTitle);

// Applies the rewrite to the chart part "xl/charts/chart1.xml" of the workbook file in place.
bool MoveSeriesToSecondaryAxisInFile(const QString &workbookPath, const QList<int> &seriesOrder,
                                     const QString &axisTitle, QString &error);

} // namespace kt350
