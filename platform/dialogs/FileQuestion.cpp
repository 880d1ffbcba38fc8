#include "FileQuestion.h"

#include <QFileDialog>
#include <QWidget>

namespace vantrel::platform {

std::optional<std::string> AskFileToWrite(QWidget* parent, const std::string& title, const std::string& filters) {
    QFileDialog dialog(parent, QString::fromStdString(title), QString(), QString::fromStdString(filters));
    dialog.setObjectName(QStringLiteral("FileToWrite"));
    dialog.setAccessibleName(QString::fromStdString(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The window asked over is the active one again, where no window manager says so.
    if (parent) parent->activateWindow();
    if (!chosen) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace vantrel::platform
