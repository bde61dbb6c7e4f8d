/*
 * Lists the licences of the bundled packages and opens the full text of the one tapped.
 * builtInLicences() supplies a fixed list, registerStartupLicences() appends the font's entry to
 * the context, and openLicencePage() joins both into a LicencePage. An entry carries only the path
 * of its text; licenceText() reads it when the row is clicked, and openLegalPage() shows the
 * result.
 */
#include "ui/screens/help/licence_page.h"

#include "core/product_build.h"
#include "core/product_info.h"
#include "ui/screens/help/legal_page.h"
#include "ui/shell/page_route.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/tile_row.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int columnWidth = 640;
} // namespace

QList<LicenceEntry> builtInLicences() {
    return {
        {u"Qt 6"_s, u"GNU LGPL 3.0"_s, u":/licences/qt.txt"_s},
        {u"QCoro"_s, u"MIT"_s, u":/licences/qcoro.txt"_s},
        {u"JSON for Modern C++ (nlohmann-json)"_s, u"MIT"_s, u":/licences/nlohmann-json.txt"_s},
        {u"pugixml"_s, u"MIT"_s, u":/licences/pugixml.txt"_s},
        {u"libzip"_s, u"BSD 3-Clause"_s, u":/licences/libzip.txt"_s},
        {u"zlib"_s, u"zlib"_s, u":/licences/zlib.txt"_s},
        {u"QtKeychain"_s, u"BSD 2-Clause"_s, u":/licences/qtkeychain.txt"_s},
        {u"Lucide (Symbole)"_s, u"ISC"_s, u":/licences/lucide.txt"_s},
    };
}

// Appends without looking for an existing entry, so a second call on the same context would list
// the font twice.
void registerStartupLicences(AppContext &context) {
    context.registeredLicences.append(
        {u"Inter (Schrift)"_s, u"SIL Open Font License 1.1"_s, u":/assets/fonts/OFL.txt"_s});
}

QString licenceText(const LicenceEntry &entry) {
    QFile file(entry.textResource);
    // A resource that cannot be opened gives an empty string, so a click still opens the page,
    // just without text.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

LicencePage::LicencePage(const QList<LicenceEntry> &entries, QWidget *parent) : ScreenPage(QString(), parent) {
    setObjectName(u"licencePage"_s);
    setColumnMaxWidth(columnWidth);
    QVBoxLayout *layout = column();
    layout->setSpacing(4);
    layout->addWidget(interStyle(15, std::nullopt, 800).in(role::ink).label(u"TIDEWREN %1 (Build %2)"_s.arg(productVersion()).arg(productBuild()), u"licenceProduct"_s));
    QLabel *intro = bodyStyle().in(role::muted).label(
        u"TIDEWREN baut auf freier Software und freien Schriften auf. Tippe auf einen Eintrag für seinen Lizenztext."_s,
        u"licenceIntro"_s);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(12);
    for (const LicenceEntry &entry : entries) {
        auto *row = new TileRow(u"file-text"_s, entry.package);
        row->setObjectName(u"licenceRow"_s);
        row->setSubtitle(entry.licence);
        // The lambda copies entry because the loop's reference is gone by the time a click
        // arrives; with row as the context, the connection ends when the row does.
        connect(row, &QAbstractButton::clicked, row,
                [row, entry] { openLegalPage(row, entry.package, licenceText(entry)); });
        layout->addWidget(row);
    }
    // Takes up the spare height, so that a short list stays together at the top.
    layout->addStretch(1);
}

PageRoute *openLicencePage(QWidget *anyWidget, const AppContext &context) {
    return PageRoute::push(anyWidget, new LicencePage(builtInLicences() + context.registeredLicences),
                           u"Open-Source-Lizenzen"_s);
}

} // namespace tw::ui
