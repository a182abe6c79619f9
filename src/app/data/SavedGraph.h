#pragma once

#include "data/LiveDisplayLogic.h"

#include <QFont>
#include <QImage>

namespace kt350 {

// The image saved from the live display: the plot with what the window shows around it, so
// that the file explains itself. Above the plot the series names beside a swatch of their
// curve colour, the unit and the moment of the newest sample; below it the minimum, mean and
// maximum of each channel in its colour. White background, the plot's width.
QImage ComposeSavedGraph(const QImage &plot, const LiveDisplayLogic::GraphLegend &legend, const QFont &font);

} // namespace kt350
