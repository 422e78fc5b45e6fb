#pragma once
// The chart mode of vantrel-decoder: charts to PNG images without a window.
#include <QImage>
#include <QString>
#include <optional>
#include <utility>

#include "app/app_options.h"
#include "state/chart_state.h"

namespace vantrel::app {

// Loads the files through the command layer, chooses the slot's channel as a
// click on its selector button does, and writes the chosen charts, drawn by
// the window's chart widget. Messages go to standard error. Needs a
// QApplication; returns the exit status: 0 written, 1 a file could not be
// read or an image not written (or the set named is not loaded).
int WriteChartImages(const ChartOptions& options);

// A chart as the window's images show it, width x height pixels, with its
// caption as the title above the plot; the keys from..to in view where given.
QImage ChartImage(const Chart& chart, int width, int height, std::optional<std::pair<double, double>> keys = {});

}  // namespace vantrel::app
