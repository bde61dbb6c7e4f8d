#pragma once

#include <QScrollArea>

#include <qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw::ui {

struct AppContext;

// "Konto erstellen." / "Willkommen zurück.": registration or login on the account
// server, or on without an account. Ends with `finished` once the athlete goes on.
class AuthScreen : public QScrollArea {
    Q_OBJECT
public:
    explicit AuthScreen(AppContext &context, QWidget *parent = nullptr);

    bool registerMode() const { return registerMode_; }
    bool busy() const { return busy_; }

Q_SIGNALS:
    void finished();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setRegisterMode(bool on);
    void setBusy(bool on);
    void toggleShowPassword();
    QCoro::Task<> submit();
    void goOn();

    AppContext &context_;
    bool registerMode_ = true;
    bool busy_ = false;
    bool showPassword_ = false;
    QLabel *heading_;
    QLabel *subLine_;
    QLineEdit *name_;
    QLineEdit *email_;
    QLineEdit *password_;
    QAction *eye_;
    QPushButton *submit_;
    QPushButton *switchMode_;
    QLabel *forgotNote_;
};

} // namespace tw::ui
