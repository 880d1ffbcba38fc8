#include "AboutBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vantrel::platform {
namespace {

// The width that shows the view's longest line whole beside its vertical
// scroll bar, within the screen's.
int lineWidth(const QPlainTextEdit& view) {
    int widest = 0;
    for (const QString& line : view.toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, view.fontMetrics().horizontalAdvance(line));
    const int margins = 2 * (view.frameWidth() + static_cast<int>(std::ceil(view.document()->documentMargin())));
    const int width = widest + margins + view.verticalScrollBar()->sizeHint().width() + 1;  // the cursor's pixel
    const QScreen* screen = view.screen();
    return screen ? std::min(width, screen->availableGeometry().width() * 9 / 10) : width;
}

}  // namespace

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
    // The licence is wrapped as written; wrapped again to the box, its lines would come out ragged.
    licence->setLineWrapMode(QPlainTextEdit::NoWrap);
    licence->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    licence->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    licence->setMinimumSize(std::max(520, lineWidth(*licence)), 260);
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
