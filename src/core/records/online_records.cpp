/*
 * Turns weather values and sleep minutes into German text. The clothing advice starts with a
 * garment phrase chosen by temperature, then appends rain, wind and heat hints in that order, each
 * under its own condition.
 */
#include "core/records/online_records.h"

#include <QStringList>

namespace tw {

namespace {

// The bounds ascend and are exclusive, so the first match decides: exactly 8 degrees falls into
// the band below 14. From 14 degrees on, bike and run share one text.
QString garment(double t, bool bike) {
    if (t < 2)
        return bike ? QStringLiteral("Winterjacke, lange Tight, Überschuhe, dicke Handschuhe")
                    : QStringLiteral("Lange Tight, Longsleeve + Jacke, Mütze, Handschuhe");
    if (t < 8)
        return bike ? QStringLiteral("Lange Tight, Langarmtrikot + Weste, Handschuhe")
                    : QStringLiteral("Lange Tight, Longsleeve, dünne Handschuhe");
    if (t < 14)
        return bike ? QStringLiteral("Kurz + Beinlinge und Armlinge, Weste einpacken")
                    : QStringLiteral("Shorts + Longsleeve oder T-Shirt mit Armlingen");
    if (t < 20)
        return QStringLiteral("Kurz/kurz — nach 10 Minuten passt es");
    return QStringLiteral("So wenig wie möglich, hell, Sonnencreme");
}

} // namespace

bool WeatherInfo::rainExpected() const { return precipMm > 0.1 || (code >= 51 && code <= 82); }

QString WeatherInfo::clothingAdvice(bool bike) const {
    QStringList phrases{garment(tempC, bike)};
    if (rainExpected())
        phrases << (bike ? QStringLiteral("Regenjacke mit") : QStringLiteral("Schirmmütze gegen Regen"));
    if (windKmh > 25)
        phrases << QStringLiteral("windige Strecke: Windweste");
    // Independent of the garment bands: 22 degrees gets the lightest clothing without this hint,
    // 25 gets both.
    if (tempC >= 25)
        phrases << QStringLiteral("+500 ml/h trinken, früh starten");
    return phrases.join(QStringLiteral(" · "));
}

// 442 minutes give 442 / 60 = 7 and 442 % 60 = 22. Minutes are not padded, so 425 reads "7 h 5
// min".
QString SleepInfo::durationLabel() const {
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

} // namespace tw
