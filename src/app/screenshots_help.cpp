/*
 * Grabs the data-upload guide once for each sample brand, then the four text pages. The guide is
 * opened after the brand is set in the shared state, and the brand found at the start is put back
 * after the loop. Dialogs and pages are opened over an empty host, made anew each time, so nothing
 * from an earlier pass can be found or seen in a later one.
 */
#include "app/screenshots_help.h"

#include "app/screenshot_support.h"
#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/screens/help/data_guide_dialog.h"
#include "ui/screens/help/help_texts.h"
#include "ui/screens/help/legal_page.h"

using namespace Qt::StringLiterals;

namespace tw::app {

void shootHelp(Shot &shot, ui::AppContext &context, const QSize &size, const QString &suffix) {
    AppState &state = context.state;
    const auto brand = state.deviceBrand.get();
    for (const auto &[name, value] : {std::pair{u"all"_s, std::optional<QString>()},
                                      std::pair{u"garmin"_s, std::optional(u"Garmin"_s)},
                                      std::pair{u"polar"_s, std::optional(u"Polar"_s)},
                                      std::pair{u"keine-uhr"_s, std::optional(u"Keine Uhr"_s)}}) {
        // The first entry has no brand at all, which differs from "Keine Uhr", a brand value like
        // the others.
        state.deviceBrand.set(value);
        const auto host = onPaper(new QWidget, size);
        ui::showDataUploadGuide(host.get(), context);
        settle(150);
        // The guide is grabbed as a dialog of its own, the pages below through their host.
        if (auto *dialog = host->findChild<ui::DataGuideDialog *>()) {
            shot.save(dialog, u"guide-"_s + name + suffix);
            dialog->close();
        }
    }
    state.deviceBrand.set(brand);
    const struct {
        QString file;
        QString title;
        QString text;
    } pages[] = {{u"glossary"_s, u"Begriffe erklärt"_s, ui::glossaryText()},
                 {u"medical"_s, u"Kein Medizinprodukt"_s, ui::medicalNoticeText()},
                 {u"imprint"_s, u"Impressum"_s, ui::imprintText()},
                 {u"privacy"_s, u"Datenschutz"_s, ui::privacyText()}};
    for (const auto &page : pages) {
        const auto host = onPaper(new QWidget, size);
        ui::openLegalPage(host.get(), page.title, page.text);
        settle(400); // the page fades in
        shot.save(host.get(), u"legal-"_s + page.file + suffix);
    }
}

} // namespace tw::app
