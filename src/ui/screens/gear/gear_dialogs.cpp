/*
 * Three dialogs that create gear, add a wear point to it and change a point's interval. They
 * delete themselves on closing through WA_DeleteOnClose, so whoever opens one with new need not
 * keep the pointer. Input is read and checked in the confirm handler and goes from there to the
 * app state, so closing without confirming changes nothing. Existing items and points are held by
 * id, not by reference, because the list can change while a dialog is open.
 */
#include "ui/screens/gear/gear_dialogs.h"

#include "core/app_state.h"
#include "core/whole_number.h"
#include "core/clock.h"
#include "gear/gear_edits.h"
#include "gear/gear_id.h"
#include "gear/gear_presets.h"
#include "ui/app_context.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/segmented_toggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int dialogWidth = 380;
constexpr int pointDialogWidth = 460;

// Takes the time from the context's clock, not from the system directly, so the stamps follow the
// clock the app was given.
qint64 nowMs(const AppContext &context) { return context.clock.now().toMSecsSinceEpoch(); }

} // namespace

// The order of the toggle labels matters, because the code goes by index: 0 stands for bike and
// oil, 1 for shoes and wax.
AddGearDialog::AddGearDialog(AppContext &context, QWidget *parent)
    : QDialog(parent), context_(context), sport_(new SegmentedToggle({u"Rad"_s, u"Laufschuhe"_s}, 0, 11.5)),
      chain_(new SegmentedToggle({u"Öl (alle ~250 km)"_s, u"Wachs (alle ~400 km)"_s}, 0, 11)),
      name_(dialogTextField(u"Name (z. B. Cube Attain, Pegasus 41)"_s, u"gearNameField"_s, 14)) {
    setObjectName(u"addGearDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, u"Ausrüstung anlegen"_s);
    sport_->setObjectName(u"gearSportToggle"_s);
    layout->addWidget(sport_, 0, Qt::AlignLeft);
    layout->addWidget(name_);

    // Hidden, not dropped, for shoes: the choice is still there when the sport goes back to bike.
    // Its place stays too, so nothing under the pointer moves when the kind switches.
    auto *chainBox = new QWidget;
    chainBox->setObjectName(u"chainCare"_s);
    QSizePolicy keepPlace = chainBox->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    chainBox->setSizePolicy(keepPlace);
    auto *chainLayout = new QVBoxLayout(chainBox);
    chainLayout->setContentsMargins(0, 0, 0, 0);
    chainLayout->setSpacing(8);
    chainLayout->addWidget(formCaptionStyle().in(role::muted).label(u"KETTE GEPFLEGT MIT"_s));
    chain_->setObjectName(u"chainCareToggle"_s);
    chainLayout->addWidget(chain_, 0, Qt::AlignLeft);
    layout->addWidget(chainBox);
    // The starting state needs no call: the toggle begins at index 0, the bike, and the box is not
    // hidden.
    connect(sport_, &SegmentedToggle::chosenChanged, chainBox, [chainBox](int index) { chainBox->setVisible(index == 0); });

    QPushButton *create = addDialogActions(this, layout, u"Anlegen"_s, u"createGear"_s);
    connect(create, &QPushButton::clicked, this, &AddGearDialog::create);
    setMinimumWidth(dialogWidth);
    name_->setFocus();
}

void AddGearDialog::create() {
    const QString name = name_->text().trimmed();
    // A name of nothing but spaces counts as empty; the dialog then stays open and nothing is
    // stored.
    if (name.isEmpty())
        return;
    const QString sport = sport_->chosen() == 0 ? u"rad"_s : u"laufen"_s;
    // Read for shoes as well, although the choice is hidden then; newGearItem() receives the sport
    // beside it.
    const ChainCare chain = chain_->chosen() == 1 ? ChainCare::waxed : ChainCare::oiled;
    GearItem item = newGearItem(name, sport, chain, nowMs(context_));
    addGearItem(context_.state, std::move(item));
    // Comes last, since it closes the dialog and with that leads to its deletion.
    accept();
}

AddPointDialog::AddPointDialog(AppContext &context, const GearItem &item, QWidget *parent)
    : QDialog(parent), context_(context), itemId_(item.id), name_(dialogTextField(u"Bezeichnung"_s, u"pointNameField"_s, 14)),
      interval_(dialogNumberField(u"Intervall in km (Empfehlung anpassbar)"_s, u"pointIntervalField"_s, 14)) {
    setObjectName(u"addPointDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, u"Wartungspunkt für "_s + item.name);

    auto *presets = new QWidget;
    presets->setObjectName(u"presets"_s);
    auto *flow = new FlowLayout(6, presets);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const WearPreset &preset : wearPresets(item.sport)) {
        auto *button = outlinedButton(u"%1 (%2 km)"_s.arg(preset.name).arg(preset.intervalKm));
        button->setObjectName(u"preset"_s);
        button->setFont(interStyle(10.5, std::nullopt, 600).font);
        button->setStyleSheet(u"padding: 5px 10px;"_s);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // field could then press a preset instead of the add button.
        button->setAutoDefault(false);
        // A preset merely fills the two fields, which stay editable; nothing is stored before
        // add() runs.
        connect(button, &QPushButton::clicked, this, [this, preset] {
            name_->setText(preset.name);
            interval_->setText(QString::number(preset.intervalKm));
        });
        flow->addWidget(button);
    }
    layout->addWidget(presets);
    layout->addWidget(name_);
    layout->addWidget(interval_);

    QPushButton *add = addDialogActions(this, layout, u"Hinzufügen"_s, u"addPoint"_s);
    connect(add, &QPushButton::clicked, this, &AddPointDialog::add);
    // A window is sized by its layout's plain size hint, which knows nothing of wrapped
    // lines; a fixed width lets the presets claim the height their lines need.
    setFixedWidth(pointDialogWidth);
    const QMargins margins = layout->contentsMargins();
    // Has to follow the loop, as it measures the finished flow. With side margins of 20 px each,
    // for example, the presets would have 460 - 40 = 420 px to wrap in.
    presets->setMinimumHeight(flow->heightForWidth(pointDialogWidth - margins.left() - margins.right()));
    name_->setFocus();
}

void AddPointDialog::add() {
    const QString name = name_->text().trimmed();
    const std::optional<int> interval = parseWholeNumber(interval_->text());
    // The order of the tests matters: *interval may be read only after it is known to hold a
    // value. An interval equal to the minimum passes; a failed test leaves the dialog open for
    // another try.
    if (name.isEmpty() || !interval || *interval < minWearIntervalKm)
        return;
    // The point gets an id of its own and the current time as its stamp.
    addWearPoint(context_.state, itemId_, {newGearId(), name, *interval, nowMs(context_)});
    accept();
}

IntervalDialog::IntervalDialog(AppContext &context, const QString &itemId, const QString &pointId,
                               const QString &pointName, qint64 interval, QWidget *parent)
    : QDialog(parent), context_(context), itemId_(itemId), pointId_(pointId),
      interval_(dialogNumberField(u"Intervall in km"_s, u"intervalField"_s, 15)) {
    setObjectName(u"intervalDialog"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout *layout = dialogFrame(this, u"Intervall: "_s + pointName);
    interval_->setText(QString::number(interval));
    // With the old number selected, typing replaces it at once.
    interval_->selectAll();
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(interval_, 1);
    row->addWidget(interStyle(15, std::nullopt, 600).in(role::muted).label(u"km"_s));
    layout->addLayout(row);

    QPushButton *take = addDialogActions(this, layout, u"Übernehmen"_s, u"applyInterval"_s);
    connect(take, &QPushButton::clicked, this, &IntervalDialog::apply);
    setMinimumWidth(dialogWidth - 60);
    interval_->setFocus();
}

void IntervalDialog::apply() {
    const std::optional<int> interval = parseWholeNumber(interval_->text());
    // Text that is no whole number, or one below the minimum, leaves the old interval in place.
    // The dialog closes either way, unlike AddPointDialog, which stays open.
    if (interval && *interval >= minWearIntervalKm)
        setWearInterval(context_.state, itemId_, pointId_, *interval);
    accept();
}

} // namespace tw::ui
