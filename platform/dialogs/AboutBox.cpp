#include "AboutBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel::platform {

void ShowAboutBox(QWidget* parent, const AboutText& text) {
    QDialog box(parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setWindowTitle(QString::fromStdString(text.title));
    box.setAccessibleName(QString::fromStdString(text.title));
    auto* layout = new QVBoxLayout(&box);
    for (const std::string& line : text.lines) {
        auto* label = new QLabel(QString::fromStdString(line), &box);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    auto* licence = new QPlainTextEdit(QString::fromStdString(text.licence), &box);
    licence->setObjectName(QStringLiteral("Licence"));
    licence->setAccessibleName(QStringLiteral("Licence"));
    licence->setReadOnly(true);
    licence->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    licence->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    licence->setMinimumSize(520, 260);
    layout->addWidget(licence);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    licence->setFocus();
    box.exec();
    // The window it was opened over is the active one again, where no window manager says so.
    if (parent) parent->activateWindow();
}

}  // namespace vantrel::platform
