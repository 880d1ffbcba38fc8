/*
 * Polls every 5 ms for an active modal message box, records what it shows, then closes it with OK,
 * else the button set by AnswerQuestions, else a rejection.
 */
#include "ErrorBoxWatch.h"

#include <QAbstractButton>
#include <QApplication>

namespace vantrel::testing {

ErrorBoxWatch::ErrorBoxWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(5);
}

void ErrorBoxWatch::Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Other modal widgets make the cast give null and are left alone.
    if (!box || !box->isVisible()) return;
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    else if (QAbstractButton* answer = box->button(answer_)) answer->click();
    else box->reject();
}

}  // namespace vantrel::testing
