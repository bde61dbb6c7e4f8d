#pragma once

#include <QString>

class QDialog;
class QVBoxLayout;

namespace tw::ui {

// Gives a dialog its window title, the column layout every dialog uses and the heading on top.
QVBoxLayout *dialogFrame(QDialog *dialog, const QString &title);

} // namespace tw::ui
