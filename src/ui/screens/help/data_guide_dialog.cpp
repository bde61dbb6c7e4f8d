/*
 * Shows the upload guide for the chosen watch brand in a scrolling dialog and can open the import
 * folder from it. The text is fetched once while the dialog is built, so a later change of brand
 * does not alter a dialog that is already open.
 */
#include "ui/screens/help/data_guide_dialog.h"

#include "core/app_state.h"
#include "ui/app_context.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/screens/help/help_texts.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {
constexpr int textWidth = 460;
} // namespace

DataGuideDialog::DataGuideDialog(AppContext &context, QWidget *parent)
    : QDialog(parent) {
    setObjectName(u"dataGuideDialog"_s);
    // showDataUploadGuide creates the dialog with new and returns while it is still open, so the
    // dialog has to delete itself on closing.
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, u"Deine Trainings in TIDEWREN"_s);
    QLabel *text = interStyle(12.5, std::nullopt, std::nullopt, 1.65)
                       .in(role::ink)
                       .label(dataGuideText(context.state.deviceBrand.get()), u"guideText"_s);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The width is fixed before sizeHint is asked for below, because the height of wrapped text
    // depends on it.
    text->setFixedWidth(textWidth);
    auto *scroll = new QScrollArea;
    scroll->setWidget(text);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(textWidth + 12);
    // A short text gets its own height plus 4, a long one starts at 420 and scrolls.
    scroll->setMinimumHeight(std::min(420, text->sizeHint().height() + 4));
    layout->addWidget(scroll);
    QPushButton *open = addDialogActions(this, layout, u"Import-Ordner öffnen"_s, u"openImportFolder"_s, u"Später"_s);
    // context is captured by reference and used on the click, so it has to outlive the dialog.
    connect(open, &QPushButton::clicked, this, [this, &context] {
        openImportFolder(context);
        accept();
    });
}

void showDataUploadGuide(QWidget *parent, AppContext &context) { (new DataGuideDialog(context, parent))->open(); }

void openImportFolder(AppContext &context) {
    const std::optional<QString> &folder = context.services.importDir;
    // The order matters: the folder must be set before it is dereferenced, and it must exist
    // before it is opened. mkpath also succeeds for a folder that is already there, and a failure
    // ends quietly.
    if (folder && QDir().mkpath(*folder) && context.services.openInShell)
        context.services.openInShell(*folder);
}

} // namespace tw::ui
