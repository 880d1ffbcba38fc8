// Error boxes are real modal message boxes. While a watch lives, a timer looks
// for the active modal box every few milliseconds (it fires inside the box's
// own loop), records it and presses OK, so no test can hang on a box. A box
// with no OK, a question, is answered as the test says, else rejected.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <vector>

namespace vantrel::testing {

class ErrorBoxWatch {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    ErrorBoxWatch();
    const std::vector<Box>& Boxes() const { return boxes_; }
    void Forget() { boxes_.clear(); }
    // The button pressed on a question from now on.
    void AnswerQuestions(QMessageBox::StandardButton answer) { answer_ = answer; }

private:
    void Look();
    QTimer timer_;
    std::vector<Box> boxes_;
    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
};

}  // namespace vantrel::testing
