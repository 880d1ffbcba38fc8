#include "MessageBox.h"

#include <QMessageBox>

namespace vantrel::platform {

void ShowWarning(QWidget* parent, const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent);
    box.setAccessibleName(QString::fromStdString(title));
    box.exec();
}

}  // namespace vantrel::platform
