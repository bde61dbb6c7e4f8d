#pragma once

#include "ui/screens/onboarding/onboarding_answers.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace tw::ui {

struct AppContext;
class PageSlider;
class StepBar;

// The first-run questionnaire: name, gender, sport, distance, watch and consents, goal with
// its start score, training days and products at home. The last page writes it all at once.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    enum class Page { welcome, gender, sport, distance, device, goal, week };

    explicit OnboardingScreen(AppContext &context, QWidget *parent = nullptr);

    int pageIndex() const { return index_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    Page currentPage() const { return pages_[index_]; }
    const OnboardingAnswers &answers() const { return answers_; }

    void next();
    void back();

Q_SIGNALS:
    // Everything is written and onboardingDone is set; the main window follows.
    void finished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void finish();
    void showPage(int index, bool animate);
    // Rebuilds the page shown after an answer on it changed.
    void refresh();
    void fillPage(Page page, QVBoxLayout *content);
    void fillWelcome(QVBoxLayout *content);
    void fillGender(QVBoxLayout *content);
    void fillSport(QVBoxLayout *content);
    void fillDistance(QVBoxLayout *content);
    void fillDevice(QVBoxLayout *content);
    void fillGoal(QVBoxLayout *content);
    void fillWeek(QVBoxLayout *content);
    void openDistanceDialog();

    AppContext &context_;
    OnboardingAnswers answers_;
    QList<Page> pages_;
    int index_ = 0;
    QList<QVBoxLayout *> holders_; // where each page's content stands
    QList<QWidget *> contents_;    // the rebuilt part of each page
    PageSlider *slider_;
    QLabel *step_;
    StepBar *bar_;
    QPushButton *back_;
    QPushButton *next_;
    QLineEdit *nameField_;
    QLineEdit *weightField_;
    QLineEdit *hrField_;
    QLineEdit *goalTimeField_;
    std::optional<QString> refusedFigure_; // said under the optional fields until they are plausible
    QLabel *distanceLabel_ = nullptr;
};

} // namespace tw::ui
