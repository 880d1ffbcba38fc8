#include "FileQuestion.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QWidget>

namespace vantrel::platform {
namespace {

// The extension a filter names first, "png" for "PNG picture (*.png)"; empty when none.
QString firstExtension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
    return pattern.match(filter).captured(1);
}

}  // namespace

std::optional<std::string> AskFileToWrite(QWidget* parent, const std::string& title, const std::string& filters) {
    QFileDialog dialog(parent, QString::fromStdString(title), QString(), QString::fromStdString(filters));
    dialog.setObjectName(QStringLiteral("FileToWrite"));
    dialog.setAccessibleName(QString::fromStdString(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A name typed bare takes the chosen filter's extension, as desktop save dialogs do.
    dialog.setDefaultSuffix(firstExtension(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(firstExtension(filter)); });
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The window asked over is the active one again, where no window manager says so.
    if (parent) parent->activateWindow();
    if (!chosen) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace vantrel::platform
