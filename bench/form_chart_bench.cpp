// The form chart over ten years of daily training: the first frame of a chart that shows
// "Alles", that is 3,650 days in a 700-pixel plot.
#include "ui/screens/progress/form_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tw;

QList<FormDay> tenYears() {
    QList<DayLoad> loads;
    const QDate first(2016, 12, 17);
    for (int day = 0; day < 3650; ++day)
        loads.append({first.addDays(day), 60 + 40 * std::sin(day / 9.0) + 30 * std::sin(day / 97.0)});
    return formSeries(loads, first.addDays(3649));
}

void BM_FormChartFirstFrameTenYears(benchmark::State &bench) {
    const QList<FormDay> days = tenYears();
    QImage canvas(720, ui::FormChart::chartHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ui::FormChartPainter(days, {Qt::black, Qt::gray, Qt::lightGray}).paint(painter, canvas.size(), std::nullopt);
    }
}
BENCHMARK(BM_FormChartFirstFrameTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
