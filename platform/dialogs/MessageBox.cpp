#include "MessageBox.h"

#include <QMessageBox>
#include <QWidget>

namespace vantrel::platform {

void ShowWarning(QWidget* parent, const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent);
    box.setAccessibleName(QString::fromStdString(title));
    box.exec();
    // The window it was shown over is the active one again, where no window manager says so.
    if (parent) parent->activateWindow();
}

}  // namespace vantrel::platform
