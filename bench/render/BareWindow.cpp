// The smallest window to compare Vantrel's start-up with: a Qt window of the
// same place and size with one button, nothing else.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setGeometry(290, 146, 784, 625);
    QPushButton button(QStringLiteral("Clear"), &window);
    button.setGeometry(696, 56, 75, 25);
    window.show();
    return QApplication::exec();
}
